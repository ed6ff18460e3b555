// Runs in the page before the program: where log lines go, and the hooks a test or a curious player can
// call (window.sceneDump; window.tgPerf and window.tgLoop are the glue's, window.tgStorage storage.js's).
// The page's other parts are pre-scripts of their own: notice.js, storage.js.

// The engine writes "info: ...", "warning: ...", "error: ..." lines to standard error.
Module['print'] = function(text) { console.log(text); };
Module['printErr'] = function(text) {
  if (text.startsWith('error:')) console.error(text);
  else if (text.startsWith('warning:')) console.warn(text);
  else console.log(text);
};

// The scene as the automation's `dump` command gives it, with every rectangle as
// [left, top, width, height] in the page's CSS pixels (from the page's top-left, y down), so that a test
// can touch the middle of any object.
window.sceneDump = function() {
  if (!Module['_tg_scene_dump']) return null;
  var dump = JSON.parse(UTF8ToString(Module['_tg_scene_dump']()));
  var canvas = document.getElementById('canvas');
  var box = canvas.getBoundingClientRect();
  var sx = box.width / canvas.width;
  var sy = box.height / canvas.height;
  dump.objects.forEach(function(o) {
    var r = o.rect;
    if (!r) return;
    o.rect = [box.left + r[0] * sx, box.top + (canvas.height - r[1] - r[3]) * sy, r[2] * sx, r[3] * sy];
  });
  return dump;
};
