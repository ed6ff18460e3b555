// The reader's mirror: a small DOM over the canvas, made from the program's reader view (tg_reader_view)
// whenever it changes, so that a screen reader finds every control of the screen where it is drawn,
// with its role and name, and hears what happens in a live region. Pressing a mirrored element does
// what a tap on it does; the keyboard's focus and the page's focus follow each other.
(function() {
  var mirror = null;
  var live = null;
  var elements = {};  // path -> element
  var lastKeyPress = -1e9;
  var lastFocusedPath = null;

  function hidden(el) {
    el.style.cssText = 'position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;overflow:hidden;' +
                       'clip:rect(0 0 0 0);white-space:nowrap;';
  }

  function setUp() {
    mirror = document.createElement('div');
    mirror.id = 'tg-mirror';
    // Transparent and out of the pointer's way: touches and clicks still reach the canvas beneath.
    mirror.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;pointer-events:none;color:transparent;';
    live = document.createElement('div');
    live.id = 'tg-live';
    live.setAttribute('aria-live', 'polite');
    live.setAttribute('role', 'status');
    hidden(live);
    document.body.appendChild(mirror);
    document.body.appendChild(live);
    // A key the program takes (Enter, Space) must not press the mirrored element a second time.
    window.addEventListener('keydown', function(e) {
      if (e.key === 'Enter' || e.key === ' ') lastKeyPress = performance.now();
    }, true);
  }

  function call(name, path) { Module['ccall'](name, null, ['string'], [path]); }

  function tagFor(role) {
    if (role === 'button' || role === 'textbox') return 'button';
    if (role === 'list') return 'ul';
    if (role === 'listitem') return 'li';
    return 'div';
  }

  function make(item) {
    var el = document.createElement(tagFor(item.role));
    el.dataset.path = item.path;
    el.dataset.role = item.role;
    if (item.role === 'gridcell' || item.role === 'grid' || item.role === 'textbox') el.setAttribute('role', item.role);
    if (item.role === 'button' || item.role === 'gridcell' || item.role === 'textbox') {
      el.tabIndex = -1;
      el.style.cssText = 'background:transparent;border:0;padding:0;margin:0;color:transparent;outline:none;';
      el.addEventListener('click', function() {
        if (performance.now() - lastKeyPress < 400) return;
        call('tg_reader_press', item.path);
      });
      el.addEventListener('focus', function() {
        if (lastFocusedPath !== item.path) call('tg_reader_focus', item.path);
      });
    }
    if (item.role === 'list') el.style.cssText = 'list-style:none;margin:0;padding:0;';
    return el;
  }

  function place(el, rect, box, sx, sy, origin) {
    var left = box.left + rect[0] * sx - origin[0];
    var top = box.top + (box.canvasHeight - rect[1] - rect[3]) * sy - origin[1];
    el.style.position = 'absolute';
    el.style.left = left + 'px';
    el.style.top = top + 'px';
    el.style.width = rect[2] * sx + 'px';
    el.style.height = rect[3] * sy + 'px';
    el.style.pointerEvents = 'none';
    return [left + origin[0], top + origin[1]];
  }

  function update(view) {
    var canvas = document.getElementById('canvas');
    var r = canvas.getBoundingClientRect();
    var box = {left: r.left, top: r.top, canvasHeight: canvas.height};
    var sx = r.width / canvas.width;
    var sy = r.height / canvas.height;
    var seen = {};
    var origins = {};
    var rows = {};  // grid path -> [{top, row element}]
    var counts = new Map();  // parent element -> children placed so far
    view.items.forEach(function(item) {
      var el = elements[item.path];
      if (!el || el.dataset.role !== item.role) {
        if (el) el.remove();
        el = elements[item.path] = make(item);
      }
      seen[item.path] = true;
      var parent = item.parent && elements[item.parent] ? elements[item.parent] : mirror;
      if (item.role === 'gridcell' && parent !== mirror) {
        // A grid's cells sit in rows, a row being the cells at one height.
        var top = Math.round(item.rect[1] + item.rect[3] / 2);
        var list = rows[item.parent] = rows[item.parent] || [];
        var row = list.filter(function(x) { return Math.abs(x.top - top) < item.rect[3] / 2; })[0];
        if (!row) {
          var index = list.length;
          var existing = parent.querySelectorAll(':scope > [role=row]')[index];
          row = {top: top, el: existing || document.createElement('div')};
          if (!existing) {
            row.el.setAttribute('role', 'row');
            parent.appendChild(row.el);
          }
          list.push(row);
        }
        parent = row.el;
      }
      // In visual order, moved only when out of place: moving the focused element would blur it.
      var index = counts.get(parent) || 0;
      counts.set(parent, index + 1);
      if (parent.children[index] !== el) parent.insertBefore(el, parent.children[index] || null);
      var name = item.name;
      if (item.role !== 'text' && el.getAttribute('aria-label') !== name) el.setAttribute('aria-label', name);
      if ((item.role === 'listitem' || item.role === 'text') && el.textContent !== name) el.textContent = name;
      if (item.role === 'text') el.removeAttribute('aria-label');
      if (item.pressed === null) el.removeAttribute('aria-pressed');
      else el.setAttribute('aria-pressed', item.pressed ? 'true' : 'false');
      if (item.role === 'gridcell') el.setAttribute('aria-selected', item.selected ? 'true' : 'false');
      var origin = item.parent && origins[item.parent] ? origins[item.parent] : [0, 0];
      origins[item.path] = place(el, item.rect, box, sx, sy, origin);
      // A row scrolled out of its list stays in the tree (focusing it scrolls it in) but takes no room
      // over whatever the canvas draws where it would be.
      if (item.shown === false) {
        el.style.width = '1px';
        el.style.height = '1px';
      }
    });
    Object.keys(elements).forEach(function(path) {
      if (seen[path]) return;
      elements[path].remove();
      delete elements[path];
    });
    // Rows left empty by this update go.
    mirror.querySelectorAll('[role=row]').forEach(function(row) { if (!row.children.length) row.remove(); });
    var focused = view.items.filter(function(item) { return item.focused; })[0];
    lastFocusedPath = focused ? focused.path : null;
    if (focused && elements[focused.path] && document.activeElement !== elements[focused.path]) {
      elements[focused.path].focus({preventScroll: true});
    }
    if (view.say.length) announce(view.say.join('. '));
  }

  function announce(text) {
    // The same words twice in a row must be heard twice: the region is emptied first.
    live.textContent = '';
    setTimeout(function() { live.textContent = text; }, 30);
  }

  function poll() {
    // The exported function is there before the module has started; calling it then would throw.
    if (!Module['calledRun'] || !Module['_tg_reader_view']) return;
    if (!mirror) setUp();
    var text = UTF8ToString(Module['_tg_reader_view']());
    if (text) update(JSON.parse(text));
  }

  setInterval(poll, 150);
  window.addEventListener('resize', poll);
})();
