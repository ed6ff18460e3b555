// The game's data folder (/data) kept in the browser's IndexedDB: read in while the program starts (it
// builds its scene, the first reader of that folder, only once tgStorage.ready is true), and written back
// after every file the game commits (the program calls tgStorage.request) and after every rename or
// removal in it (a damaged file kept aside). Files are committed atomically (temporary file, then rename)
// and one write-back is one IndexedDB transaction, so the stored copy is a whole file too.
//
// What the browser cannot do is said, never hidden: without IndexedDB, or when it cannot be opened or
// read, the game plays from memory and the player is told once that progress cannot be kept here (and
// nothing is written over what may be stored). A write-back that fails is tried again, later and later;
// after a few failures in a row the player is told once. The store is asked to be persistent, and a
// connection the browser closes (its site data cleared) is opened again at the next write-back, which
// then writes the whole folder.
//
// The database is the one earlier builds kept: "/data", version 21, store "FILE_DATA", keyed by path, each
// entry {timestamp, mode, contents}; its "timestamp" index is kept for them.
var tgStorage = window.tgStorage = {ready: false, mode: 'starting', syncs: 0, failures: 0, closed: 0,
                                    busy: false, persisted: null};

var TgStore = (function() {
  var ROOT = '/data';
  var NAME = '/data';
  var VERSION = 21;
  var STORE = 'FILE_DATA';
  var FAILURES_TOLD = 3;          // write-backs failed in a row before the player is told
  var RETRY_MS = [1000, 3000, 10000, 30000];
  var db = null;
  // What the store holds, as far as this page knows: path -> the file's bytes, or true for a folder.
  // Compared by content: two commits of a file within one millisecond have the same time.
  var stored = {};

  function idb() {
    try { return window.indexedDB || null; } catch (e) { return null; }
  }

  function forget() {
    db = null;
    stored = {};
  }

  function open(callback) {
    if (db) return callback(null, db);
    var factory = idb();
    if (!factory) return callback(new Error('this browser offers no IndexedDB'));
    var request;
    try {
      request = factory.open(NAME, VERSION);
    } catch (e) {
      return callback(e);
    }
    request.onupgradeneeded = function() {
      var store = request.result.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                                  : request.result.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function() {
      var connection = request.result;
      // Closed by the browser (site data cleared) or by a newer page wanting another version: opened
      // again at the next write-back, which then writes everything.
      connection.onclose = function() {
        console.warn('warning: [Storage] The browser closed the storage; it is opened again at the next save');
        tgStorage.closed++;
        if (db === connection) forget();
      };
      connection.onversionchange = function() {
        connection.close();
        if (db === connection) forget();
      };
      db = connection;
      callback(null, db);
    };
    request.onerror = function(event) {
      if (event && event.preventDefault) event.preventDefault();
      callback(request.error || new Error('the storage could not be opened'));
    };
  }

  // One transaction over the store; `work(store)` queues its requests. Calls back once, with the error if
  // the transaction fails or aborts. A connection found closing is opened again once.
  function transact(mode, work, callback, retried) {
    open(function(error, connection) {
      if (error) return callback(error);
      var tx;
      try {
        tx = connection.transaction([STORE], mode);
      } catch (e) {
        if (!retried && e && e.name === 'InvalidStateError') {
          forget();
          return transact(mode, work, callback, true);
        }
        return callback(e);
      }
      var done = false;
      var finish = function(e) {
        if (done) return;
        done = true;
        callback(e);
      };
      tx.oncomplete = function() { finish(null); };
      tx.onerror = function(event) {
        if (event && event.preventDefault) event.preventDefault();
      };
      tx.onabort = function() { finish(tx.error || new Error('the storage refused the write')); };
      try {
        work(tx.objectStore(STORE));
      } catch (e) {
        try { tx.abort(); } catch (ignored) {}
        finish(e);
      }
    });
  }

  function read(callback) {
    var entries = {};
    transact('readonly', function(store) {
      var cursor = store.openCursor();
      cursor.onsuccess = function() {
        var c = cursor.result;
        if (!c) return;
        entries[c.key] = c.value;
        c.continue();
      };
    }, function(error) { callback(error, entries); });
  }

  function inside(path) { return typeof path === 'string' && (path === ROOT || path.startsWith(ROOT + '/')); }

  // The data folder's files (with their bytes) and folders.
  function localSet() {
    var out = {};
    var check = [ROOT];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var st = FS.stat(path);
        var folder = FS.isDir(st.mode);
        if (folder) check.push(path);
        out[path] = {mode: st.mode, mtime: st.mtime.getTime(), bytes: folder ? true : FS.readFile(path)};
      });
    }
    return out;
  }

  function same(a, b) {
    if (a === true || b === true || !a || !b) return a === b;
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) {
      if (a[i] !== b[i]) return false;
    }
    return true;
  }

  function load(entries) {
    Object.keys(entries).sort().forEach(function(path) {
      var entry = entries[path];
      if (!inside(path) || !entry || path === ROOT) return;
      try {
        if (FS.isDir(entry.mode)) {
          FS.mkdirTree(path, entry.mode);
          stored[path] = true;
        } else if (entry.contents) {
          var bytes = new Uint8Array(entry.contents);
          FS.writeFile(path, bytes);
          stored[path] = bytes;
        } else {
          return;
        }
        var time = entry.timestamp instanceof Date ? entry.timestamp : new Date(entry.timestamp || 0);
        FS.utime(path, time.getTime(), time.getTime());
      } catch (e) {
        console.warn('warning: [Storage] A stored file could not be read back: ' + path + ': ' + e);
      }
    });
  }

  // Writes back what changed since the store was last known to hold the folder, and removes what is gone.
  function write(callback) {
    var local = localSet();
    var puts = Object.keys(local).filter(function(p) { return !same(stored[p], local[p].bytes); }).sort();
    var removes = Object.keys(stored).filter(function(p) { return !local[p]; }).sort().reverse();
    if (puts.length === 0 && removes.length === 0) return callback(null);
    transact('readwrite', function(store) {
      puts.forEach(function(path) {
        var entry = {timestamp: new Date(local[path].mtime), mode: local[path].mode};
        if (local[path].bytes !== true) entry.contents = local[path].bytes;
        store.put(entry, path);
      });
      removes.forEach(function(path) { store.delete(path); });
    }, function(error) {
      if (!error) {
        puts.forEach(function(p) { stored[p] = local[p].bytes; });
        removes.forEach(function(p) { delete stored[p]; });
      }
      callback(error);
    });
  }

  function cannotKeep(reason) {
    console.warn('warning: [Storage] Progress cannot be kept in this browser: ' + reason);
    tgNotice.show({id: 'storage-unavailable', title: 'Progress cannot be kept in this browser',
                   text: 'Its storage is off or unavailable here. You can play, but nothing is saved.'});
  }

  function persist() {
    var storage = navigator.storage;
    if (!storage || !storage.persist) return;
    storage.persisted().then(function(already) { return already || storage.persist(); })
      .then(function(granted) { tgStorage.persisted = !!granted; }, function() { tgStorage.persisted = false; });
  }

  function watch() {
    var again = false;
    var timer = null;
    var failedInARow = 0;
    function sync() {
      timer = null;
      if (tgStorage.mode !== 'browser') return;
      if (tgStorage.busy) {
        again = true;
        return;
      }
      tgStorage.busy = true;
      var finished = function(error) {
        tgStorage.busy = false;
        if (error) {
          tgStorage.failures++;
          failedInARow++;
          console.warn('warning: [Storage] The data could not be saved in the browser: ' + error);
          if (failedInARow === FAILURES_TOLD) {
            tgNotice.show({id: 'storage-failing', title: 'Progress could not be saved',
                           text: 'This browser refuses to store it (its storage may be full). The game keeps trying.'});
          }
          // Tried again later and later; a new commit meanwhile tries at once.
          if (timer === null) timer = setTimeout(sync, RETRY_MS[Math.min(failedInARow, RETRY_MS.length) - 1]);
          return;
        }
        if (failedInARow >= FAILURES_TOLD) tgNotice.hide('storage-failing');
        failedInARow = 0;
        tgStorage.syncs++;
        if (again) {
          again = false;
          tgStorage.request();
        }
      };
      try {
        write(finished);
      } catch (e) {
        finished(e);
      }
    }
    // Later in the same task, so that what one frame commits is written back together.
    tgStorage.request = function() {
      if (timer !== null && failedInARow === 0) return;
      clearTimeout(timer);
      timer = setTimeout(sync, 0);
    };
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
    // Another tab plays now: the last write-back, then none.
    tgStorage.flush = function(callback) {
      if (tgStorage.mode !== 'browser') return callback(null);
      if (tgStorage.busy) return setTimeout(function() { tgStorage.flush(callback); }, 20);
      tgStorage.busy = true;
      var done = function(error) {
        tgStorage.busy = false;
        if (error) console.warn('warning: [Storage] The last save before another tab played failed: ' + error);
        callback(error);
      };
      try {
        write(done);
      } catch (e) {
        done(e);
      }
    };
    tgStorage.stop = function() {
      clearTimeout(timer);
      timer = null;
      tgStorage.mode = 'stopped';
    };
  }

  // Mounts the folder and reads it in; the program starts once tgStorage.ready is true, whatever happened.
  function start() {
    var ready = function(mode) {
      if (tgStorage.mode === 'stopped') return;  // another tab took over meanwhile
      tgStorage.mode = mode;
      tgStorage.ready = true;
      performance.mark('tg-storage-ready');
      if (window.tgWake) window.tgWake();
    };
    if (!idb()) {
      cannotKeep('this browser offers no IndexedDB');
      return ready('memory');
    }
    watch();
    read(function(error, entries) {
      if (error) {
        // Nothing read means nothing may be written back over what the store may still hold.
        forget();
        cannotKeep(error);
        return ready('memory');
      }
      load(entries);
      persist();
      ready('browser');
    });
  }

  return {start: start};
})();

// Only the tab that plays reads and writes the folder (tabs.js); the program waits until it does.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  FS.mkdir('/data');
  TgTabs.play(TgStore.start);
});
