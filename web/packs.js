// Content fetched when the game first needs it: the build leaves every category's board files but the
// first's, and the word meanings, out of the data package. Each pack is a JSON file {resource name: text}
// under a name with its content's hash, listed in /Resources/packs.txt as "pack<TAB>url"; the service
// worker caches each one as it comes, so a pack fetched once is there offline too. The program asks
// through tg_pack_state; a fetch's end (in or failed) wakes its loop.
var tgPacks = window.tgPacks = (function() {
  var RESOURCES = '/Resources/';
  var index = null;      // pack -> url
  var states = {};       // pack -> 0 in, 1 fetching, 2 failed
  var packs = {arrivals: 0, fetches: 0, failures: 0};
  // Fetched before the service worker took charge of the page (a first visit): fetched again through
  // it once it has, so that it keeps them for offline.
  var uncached = [];
  var sw = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
  if (sw) {
    sw.addEventListener('controllerchange', function() {
      uncached.splice(0).forEach(function(url) { fetch(url).catch(function() {}); });
    });
  }

  function readIndex() {
    index = {};
    var text = '';
    try {
      text = FS.readFile(RESOURCES + 'packs.txt', {encoding: 'utf8'});
    } catch (e) {
      return;  // a build with everything packaged
    }
    text.split('\n').forEach(function(line) {
      var parts = line.split('\t');
      if (parts.length === 2 && parts[0] && parts[1]) index[parts[0]] = parts[1];
    });
  }

  // A pack writes only its own files: names under its own, never out of the resources.
  function fits(pack, name) {
    return name.indexOf(pack) === 0 && name.charAt(0) !== '/' && name.indexOf('..') < 0 && name.indexOf('\\') < 0;
  }

  function put(pack, files) {
    Object.keys(files).forEach(function(name) {
      if (!fits(pack, name) || typeof files[name] !== 'string') throw new Error('the pack names ' + name);
    });
    Object.keys(files).forEach(function(name) {
      var path = RESOURCES + name;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, files[name]);
    });
  }

  function fetchPack(pack) {
    states[pack] = 1;
    packs.fetches++;
    fetch(index[pack]).then(function(response) {
      if (!response.ok) throw new Error('status ' + response.status);
      return response.json();
    }).then(function(files) {
      put(pack, files);
      if (sw && !sw.controller) uncached.push(index[pack]);
      states[pack] = 0;
      packs.arrivals++;
    }).catch(function(e) {
      states[pack] = 2;
      packs.failures++;
      console.warn('warning: [Packs] ' + pack + ' could not be fetched (' + index[pack] + '): ' + e);
    }).then(function() {
      if (window.tgWake) window.tgWake();
    });
  }

  packs.state = function(pack, start) {
    if (!index) readIndex();
    if (!Object.prototype.hasOwnProperty.call(index, pack)) return 0;
    var state = Object.prototype.hasOwnProperty.call(states, pack) ? states[pack] : 2;
    if (state === 2 && start) {
      fetchPack(pack);
      return 1;
    }
    return state;
  };
  return packs;
})();
