// Runs in the page before the program: where log lines go, the data folder kept in the browser's storage,
// and the hooks a test or a curious player can call (window.sceneDump, window.tgPerf, window.tgStorage).

// The engine writes "info: ...", "warning: ...", "error: ..." lines to standard error.
Module['print'] = function(text) { console.log(text); };
Module['printErr'] = function(text) {
  if (text.startsWith('error:')) console.error(text);
  else if (text.startsWith('warning:')) console.warn(text);
  else console.log(text);
};

var tgStorage = window.tgStorage = {ready: false, syncs: 0, failures: 0, busy: false};

// The private data directory is an IndexedDB-backed folder: read in while the program starts (it builds
// its scene, the first reader of that folder, only once tgStorage.ready is true), and
// written back after every file the game commits (the program calls tgStorage.request) and after every
// rename or removal in it (a damaged file kept aside). Files are committed atomically (temporary file,
// then rename) and one write-back is one IndexedDB transaction, so the stored copy is a whole file too.
function tgMountStorage() {
  var root = '/data';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  FS.syncfs(true, function(error) {
    if (error) console.warn('warning: [Storage] The saved data could not be read: ' + error);
    tgWatchStorage(root);
    tgStorage.ready = true;
    performance.mark('tg-storage-ready');
    if (window.tgWake) window.tgWake();
  });
}

function tgWatchStorage(root) {
  var again = false;
  var timer = null;
  function sync() {
    timer = null;
    if (tgStorage.busy) {
      again = true;
      return;
    }
    tgStorage.busy = true;
    FS.syncfs(false, function(error) {
      tgStorage.busy = false;
      if (error) {
        tgStorage.failures++;
        console.warn('warning: [Storage] The data could not be saved in the browser: ' + error);
      } else {
        tgStorage.syncs++;
      }
      if (again) {
        again = false;
        tgStorage.request();
      }
    });
  }
  // Later in the same task, so that what one frame commits is written back together.
  tgStorage.request = function() {
    if (timer === null) timer = setTimeout(sync, 0);
  };
  function inside(path) { return typeof path === 'string' && (path === root || path.startsWith(root + '/')); }
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename.apply(FS, arguments);
    if (inside(from) || inside(to)) tgStorage.request();
    return result;
  };
  var unlink = FS.unlink;
  FS.unlink = function(path) {
    var result = unlink.apply(FS, arguments);
    if (inside(path)) tgStorage.request();
    return result;
  };
  window.addEventListener('pagehide', function() { if (timer !== null) sync(); });
}

Module['preRun'] = [].concat(Module['preRun'] || [], tgMountStorage);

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
