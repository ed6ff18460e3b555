// Keeps one build of the game in the browser's cache, so that after one visit it starts with no network,
// and brings the next build in whole. The build fills in its version (a hash of its files) and each
// file's own hash. A new build's worker fetches every file past the HTTP cache and checks each against
// its hash, so its cache never holds another build's file; it then waits until the page lets it take
// over (the player taps the update notice, or the game's next start), and drops every older cache.
//
// Content packs are not fetched at install: each is checked and cached the first time the game asks for
// it. A new build brings over the packs a player already has (the same file, or that pack's new one), so
// what worked offline still does after an update.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const PACKS = @PACKS@;
const CACHE = 'tollgrove-words-' + VERSION;
const PREFIX = 'tollgrove-words-';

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

// The packs the older builds' caches hold, by pack: the same file is copied, a changed one fetched.
async function packsKept() {
  const kept = [];
  for (const key of await caches.keys()) {
    if (!key.startsWith(PREFIX) || key === CACHE) continue;
    const old = await caches.open(key);
    for (const request of await old.keys()) {
      const url = new URL(request.url).pathname.split('/').slice(-2).join('/');
      if (!url.startsWith('packs/')) continue;
      const pack = url.slice('packs/'.length).replace(/-[0-9a-f]+\.json$/, '');
      const file = PACKS.find((p) => p.pack === pack);
      if (file && !kept.some((k) => k.file === file)) kept.push({file, same: file.url === url ? old : null});
    }
  }
  return kept;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fetchChecked));
    const kept = await packsKept();
    const packs = await Promise.all(kept.map(async (k) => (k.same && await k.same.match(k.file.url)) || fetchChecked(k.file)));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file.url, responses[i])));
    await Promise.all(kept.map((k, i) => cache.put(k.file.url, packs[i])));
  })());
});

self.addEventListener('message', (event) => {
  // Kept alive until it has: a worker woken only for this message may otherwise be put back to sleep.
  if (event.data === 'take-over') event.waitUntil(self.skipWaiting());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const path = new URL(request.url).pathname;
  const pack = PACKS.find((p) => path.endsWith('/' + p.url));
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => {
      if (hit) return hit;
      // A pack asked for the first time: kept once it proves to be this build's.
      if (pack) return fetchChecked(pack).then((response) => cache.put(pack.url, response.clone()).then(() => response),
                                               () => Response.error());
      return fetch(request).catch(() => request.mode === 'navigate' ? cache.match('./') : Response.error());
    })));
});
