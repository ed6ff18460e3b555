// One writer: only one tab plays at a time, so that two never save over each other. The tab that plays
// holds a Web Lock; a tab opened while another plays says so, over the whole page, with a button to play
// here instead. That asks the playing tab (a BroadcastChannel message) to stop: it writes its last save,
// stops its loop and its saves, says so, and lets go of the lock; the new tab then reads the saved data
// and starts. A tab that does not answer in a few seconds (frozen in the background) has the lock taken
// from it; it stops as soon as it runs again. "Play here" in a stopped tab starts the page again, which
// reads what the other tab saved. Browsers without Web Locks play in every tab as before.
//   tgTabs.state: 'waiting' (for the lock), 'playing', 'elsewhere' (another tab plays), 'stopped'
var tgTabs = window.tgTabs = {state: 'waiting'};

var TgTabs = (function() {
  var LOCK = 'tollgrove-words-play';
  var CLAIM = 'tollgrove-words-play-here';  // set in a stopped tab's session before it starts again
  var ANSWER_MS = 3000;
  var locks = navigator.locks;
  var channel = window.BroadcastChannel ? new BroadcastChannel('tollgrove-words-tabs') : null;
  var release = null;

  function claimed() {
    try {
      var here = sessionStorage.getItem(CLAIM) !== null;
      sessionStorage.removeItem(CLAIM);
      return here;
    } catch (e) {
      return false;
    }
  }

  // The lock is held until `release` is called (or the lock is taken from this tab).
  function hold(start) {
    tgTabs.state = 'playing';
    tgNotice.hide('tab-elsewhere');
    start();
    return new Promise(function(resolve) { release = resolve; });
  }

  function lost(error) {
    if (tgTabs.state === 'playing') stop(false);
    else if (error && error.name !== 'AbortError') console.warn('warning: [Tabs] ' + error);
  }

  // Another tab plays now: no more frames, no more saves here.
  function stop(flush) {
    tgTabs.state = 'stopped';
    if (window.tgLoop && window.tgLoop.stop) window.tgLoop.stop();
    tgNotice.show({id: 'tab-stopped', cover: true, title: 'Tollgrove Words is now open in another tab',
                   text: 'It stopped here, and everything is saved.',
                   button: {label: 'PLAY HERE', action: function() {
                     try { sessionStorage.setItem(CLAIM, '1'); } catch (e) {}
                     location.reload();
                   }}});
    var done = function() {
      if (window.tgStorage && window.tgStorage.stop) window.tgStorage.stop();
      if (release) release();
      release = null;
    };
    if (flush && window.tgStorage && window.tgStorage.flush) window.tgStorage.flush(done);
    else done();
  }

  function takeOver(start) {
    tgTabs.state = 'waiting';
    var granted = false;
    var queued = new AbortController();
    locks.request(LOCK, {signal: queued.signal}, function() {
      granted = true;
      return hold(start);
    }).catch(lost);
    if (channel) channel.postMessage('stop');
    setTimeout(function() {
      if (granted) return;
      queued.abort();
      console.warn('warning: [Tabs] The other tab did not answer; this one plays now');
      locks.request(LOCK, {steal: true}, function() { return hold(start); }).catch(lost);
    }, ANSWER_MS);
  }

  function elsewhere(start) {
    tgTabs.state = 'elsewhere';
    tgNotice.show({id: 'tab-elsewhere', cover: true, again: true, title: 'Tollgrove Words is open in another tab',
                   text: 'Play here, and the other tab stops.',
                   button: {label: 'PLAY HERE', action: function() { takeOver(start); }}});
  }

  // Calls `start` once this tab plays.
  function play(start) {
    if (!locks || !locks.request) {
      tgTabs.state = 'playing';
      return start();
    }
    if (channel) {
      channel.onmessage = function(event) {
        if (event.data === 'stop' && tgTabs.state === 'playing') stop(true);
      };
    }
    if (claimed()) return takeOver(start);
    locks.request(LOCK, {ifAvailable: true}, function(lock) {
      if (!lock) {
        elsewhere(start);
        return null;
      }
      return hold(start);
    }).catch(lost);
  }

  return {play: play};
})();
