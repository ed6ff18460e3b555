// Updates: the service worker (sw.js) keeps this build for offline starts and fetches a newer one whole
// when the server has it. Once the newer build is in, the player is told ("Update ready — tap to
// restart"); a tap, leaving the page, or the game's next start (index.html) lets it take over, and the
// page starts again on it. The server is asked for a newer build at start, whenever the page is shown again, and every
// half hour, so a game kept open all day still hears of one.
(function() {
  var sw = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;
  if (!sw) return;
  var CHECK_MS = 30 * 60 * 1000;
  var restarting = false;
  sw.addEventListener('controllerchange', function() {
    if (!restarting) return;
    location.reload();
  });
  function ready(registration) {
    if (!registration.waiting || !sw.controller) return;
    tgNotice.show({id: 'update-ready', title: 'Update ready \u2014 tap to restart',
                   text: 'A new version of the game is in. It starts the next time you open the game.',
                   button: {label: 'RESTART', action: function() {
                     var waiting = registration.waiting;
                     if (!waiting) return location.reload();
                     restarting = true;
                     waiting.postMessage('take-over');
                   }}});
  }
  function watch(registration) {
    ready(registration);
    registration.addEventListener('updatefound', function() {
      var worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', function() {
        if (worker.state === 'installed') ready(registration);
      });
    });
    // Leaving the page (closed, reloaded, navigated away) lets a waiting build take over, so the next
    // start is already on it.
    window.addEventListener('pagehide', function(event) {
      if (!event.persisted && registration.waiting && sw.controller) registration.waiting.postMessage('take-over');
    });
    var check = function() { registration.update().catch(function() {}); };
    document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'visible') check(); });
    setInterval(check, CHECK_MS);
  }
  // The worker script itself is always fetched past the HTTP cache, so a new build is seen at once.
  sw.register('sw.js', {updateViaCache: 'none'}).then(watch, function(e) {
    console.warn('warning: [Update] The service worker could not be registered: ' + e);
  });
})();
