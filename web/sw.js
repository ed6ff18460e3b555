// Keeps one build of the game in the browser's cache, so that after one visit it starts with no network,
// and brings the next build in whole. The build fills in its version (a hash of its files) and each
// file's own hash. A new build's worker fetches every file past the HTTP cache and checks each against
// its hash, so its cache never holds another build's file; it then waits until the page lets it take
// over (the player taps the update notice, or the game's next start), and drops every older cache.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'tollgrove-words-' + VERSION;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(file) {
  const response = await fetch(new Request(file.url, {cache: 'reload'}));
  if (!response.ok) throw new Error(`${file.url}: ${response.status}`);
  const body = await response.clone().arrayBuffer();
  const hash = await sha256(body);
  // A file of another build (the server changed while this one was fetched): this build is not
  // installed, and the next check tries again.
  if (hash !== file.sha256) throw new Error(`${file.url} is not this build's (${hash.slice(0, 12)})`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchChecked));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file.url, responses[i])));
  })());
});

self.addEventListener('message', (event) => {
  // Kept alive until it has: a worker woken only for this message may otherwise be put back to sleep.
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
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
