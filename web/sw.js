// Keeps the browser build in the browser's cache, so that after one visit the game starts with no network.
// The build fills in the version and the file list; a new build is a new cache, and the old one goes.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'tollgrove-words-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tollgrove-words-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request).catch(() =>
      request.mode === 'navigate' ? cache.match('./') : Response.error()))));
});
