// The browser build in headless Chromium: load the page, drive it with real touch events (CDP touch
// input), check what the game shows through the page's scene dump, reload, go offline, read it as a
// screen reader does and play it by keys (reader.mjs), and print the browser benchmark figures. Usage: node browser-test.mjs SITE_DIR [--screenshot FILE]
import { spawn } from 'node:child_process';
import http, { createServer } from 'node:http';
import { cp, mkdtemp, readFile, readdir, rm, stat, writeFile } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { readerChecks } from './reader.mjs';
import { find, serveBuild, waitFor as waitUntil, waitForStill as waitForStillUsing } from './scene.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

const args = process.argv.slice(2);
const site = path.resolve(args[0] || '../../build/web');
const shotIndex = args.indexOf('--screenshot');
const screenshot = shotIndex >= 0 ? args[shotIndex + 1] : null;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const timeoutMs = 30000;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  process.exit(1);
}

// A test server whose build can change under it (`server.site = {root, old}`): with `old` its files look
// a year old and carry no Cache-Control, so the HTTP cache may keep them for weeks, as a plain static
// server's would. It also serves /blank.html, a page with nothing on it.
function serve(root) {
  const server = createServer(async (request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name === '/blank.html') {
      response.writeHead(200, {'Content-Type': types['.html']}).end('<!doctype html><title>blank</title>');
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const site = server.site;
    const file = path.join(site.root, path.normalize(name));
    if (!file.startsWith(site.root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream'};
      if (site.old) headers['Last-Modified'] = new Date(Date.now() - 365 * 86400e3).toUTCString();
      else headers['Cache-Control'] = 'no-cache';
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.site = {root, old: false};
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What the real server answers for each encoding a browser may ask for: the precompressed copy with its
// Content-Encoding (brotli preferred), or the file itself, always with its type, Vary and no-cache, and
// the bytes decoding to the file's own.
async function servingTest(url, root) {
  const rows = [
    {file: 'tollgrove-words.wasm', accept: 'gzip, deflate, br, zstd', encoding: 'br', type: 'application/wasm'},
    {file: 'tollgrove-words.js', accept: 'gzip', encoding: 'gzip', type: 'text/javascript'},
    {file: 'tollgrove-words.data', accept: 'br;q=0, gzip', encoding: 'gzip', type: 'application/octet-stream'},
    {file: '', accept: 'identity', encoding: undefined, type: 'text/html; charset=utf-8'},
    {file: 'icon-192.png', accept: 'gzip, br', encoding: undefined, type: 'image/png'},
  ];
  for (const row of rows) {
    const answer = await new Promise((resolve, reject) => {
      http.get(url + row.file, {headers: {'Accept-Encoding': row.accept}}, (response) => {
        const chunks = [];
        response.on('data', (c) => chunks.push(c));
        response.on('end', () => resolve({headers: response.headers, body: Buffer.concat(chunks)}));
      }).on('error', reject);
    });
    const h = answer.headers;
    const decoded = h['content-encoding'] === 'br' ? brotliDecompressSync(answer.body)
      : h['content-encoding'] === 'gzip' ? gunzipSync(answer.body) : answer.body;
    const own = await readFile(path.join(root, row.file || 'index.html'));
    if (h['content-encoding'] !== row.encoding || h['content-type'] !== row.type || h['cache-control'] !== 'no-cache' ||
        h.vary !== 'Accept-Encoding' || !decoded.equals(own)) {
      fail(`serving ${row.file || '/'} for "${row.accept}": ${JSON.stringify(h)}, ${decoded.length} bytes against ${own.length}`);
    }
  }
  console.log(`browser test: the server answered ${rows.length} requests with the right encoding and headers`);
}

function centre(object) {
  const [x, y, w, h] = object.rect;
  return {x: x + w / 2, y: y + h / 2};
}

async function dump(page) {
  return page.evaluate(() => window.sceneDump());
}

// Timing out fails the test, naming what it waited for.
async function waitFor(what, probe, ms = timeoutMs) {
  return waitUntil(what, probe, ms, fail);
}

async function waitForObject(page, objectPath) {
  return waitFor(objectPath, () => find(page, objectPath));
}

async function firstFrame(page) {
  return waitFor('the first frame', () => page.evaluate(() => window.tgPerf && window.tgPerf.firstFrameMs));
}

// Real touches through the browser's input pipeline (CDP touch input): start, moves in small steps, end.
function touchInput(page, cdp) {
  const at = (p) => [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  return {
    name: 'touch',
    async press(p) { await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(p)}); },
    async move(p) { await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(p)}); },
    async release() { await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []}); },
  };
}

// The mouse of a desktop browser, where the canvas is a column in the middle of the window.
function mouseInput(page) {
  return {
    name: 'mouse',
    async press(p) { await page.mouse.move(p.x, p.y); await page.mouse.down(); },
    async move(p) { await page.mouse.move(p.x, p.y); },
    async release() { await page.mouse.up(); },
  };
}

async function drag(page, input, points, {stepsBetween = 6, release = true} = {}) {
  await input.press(points[0]);
  await page.waitForTimeout(50);
  for (let i = 1; i < points.length; ++i) {
    for (let s = 1; s <= stepsBetween; ++s) {
      const t = s / stepsBetween;
      await input.move({x: points[i - 1].x + (points[i].x - points[i - 1].x) * t,
                        y: points[i - 1].y + (points[i].y - points[i - 1].y) * t});
      await page.waitForTimeout(16);
    }
  }
  if (release) {
    await page.waitForTimeout(50);
    await input.release();
  }
}

async function waitForStill(page, objectPath) {
  return waitForStillUsing(page, objectPath, waitFor);
}

async function tap(page, input, objectPath) {
  const p = centre(await waitForStill(page, objectPath));
  await input.press(p);
  await page.waitForTimeout(40);
  await input.release();
  await page.waitForTimeout(40);
}

// Pixels of two same-sized PNG screenshots that differ by more than a few levels in a channel, counted
// by a blank page's 2D canvas.
async function differingPixels(context, a, b) {
  const scratch = await context.newPage();
  try {
    return await scratch.evaluate(async ([x, y]) => {
      const load = (data) => new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = reject;
        image.src = 'data:image/png;base64,' + data;
      });
      const pixels = async (data) => {
        const image = await load(data);
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height).data;
      };
      const [p, q] = [await pixels(x), await pixels(y)];
      if (p.length !== q.length) return Infinity;
      let n = 0;
      for (let i = 0; i < p.length; i += 4) {
        if (Math.abs(p[i] - q[i]) > 8 || Math.abs(p[i + 1] - q[i + 1]) > 8 || Math.abs(p[i + 2] - q[i + 2]) > 8) ++n;
      }
      return n;
    }, [a.toString('base64'), b.toString('base64')]);
  } finally {
    await scratch.close();
  }
}

// How soft a line of text on the canvas is: of its inked pixels, the share that are half-tones (neither
// near the background nor near the ink). Its own reference is the same text drawn by the page's 2D canvas
// at the same size on whole pixels, with the game's font: a line sampled between texels is blurred by
// half a pixel every way and has far more half-tones than that.
async function textSoftness(page, objectPath) {
  const object = await waitForStill(page, objectPath);
  const [x, y, w, h] = object.rect;
  const shot = await page.screenshot({clip: {x: Math.floor(x), y: Math.floor(y), width: Math.ceil(w) + 1, height: Math.ceil(h) + 1}});
  return page.evaluate(async ([data, text, size]) => {
    const share = (rgba) => {
      const lum = [];
      for (let i = 0; i < rgba.length; i += 4) lum.push(0.3 * rgba[i] + 0.59 * rgba[i + 1] + 0.11 * rgba[i + 2]);
      const lo = Math.min(...lum);
      const span = Math.max(...lum) - lo || 1;
      let ink = 0;
      let half = 0;
      for (const l of lum) {
        const t = (l - lo) / span;
        if (t > 0.15) { ++ink; if (t < 0.85) ++half; }
      }
      return half / Math.max(1, ink);
    };
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const frame = document.createElement('canvas');
    frame.width = image.width;
    frame.height = image.height;
    const f = frame.getContext('2d');
    f.drawImage(image, 0, 0);
    const own = document.createElement('canvas');
    const g = own.getContext('2d');
    g.font = `bold ${size}px "TollgroveText"`;
    own.width = Math.ceil(g.measureText(text).width) + 4;
    own.height = Math.ceil(size * 1.4);
    g.fillStyle = '#000';
    g.fillRect(0, 0, own.width, own.height);
    g.font = `bold ${size}px "TollgroveText"`;
    g.fillStyle = '#fff';
    g.fillText(text, 2, Math.round(size * 1.1));
    return {frame: share(f.getImageData(0, 0, frame.width, frame.height).data),
            own: share(g.getImageData(0, 0, own.width, own.height).data)};
  }, [shot.toString('base64'), object.text, object.fontPixels]);
}

function median(values) {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// What a first visit downloads, as served: each file's brotli and gzip copy where the build made one.
async function transferSize(root) {
  const files = ['index.html', 'tollgrove-words.js', 'tollgrove-words.wasm', 'tollgrove-words.data', 'sw.js',
                 'manifest.webmanifest', 'icon-192.png'];
  const size = async (name) => (await stat(path.join(root, name)).catch(() => null))?.size;
  const totals = {gzip: 0, br: 0};
  const parts = [];
  for (const name of files) {
    const plain = await size(name);
    const gz = (await size(`${name}.gz`)) ?? plain;
    const br = (await size(`${name}.br`)) ?? plain;
    totals.gzip += gz;
    totals.br += br;
    if (/tollgrove-words/.test(name)) parts.push(`${name.split('.').pop()} ${(gz / 1024).toFixed(1)}/${(br / 1024).toFixed(1)}`);
  }
  return {totals, parts};
}

// The game: accept the privacy policy (first visit only), PLAY, then level 1 of the first category. The
// word is traced on its own tiles: the board's words, from the packaged catalogue, are laid over the
// letters the page shows so that together they use every tile once (a word spelt on other tiles is not
// taken).
const boardPrefix = 'Canvas/game/Board/Grid/grid_object';

function neighbours(cell, size) {
  const out = [];
  const row = Math.floor(cell / size);
  const col = cell % size;
  for (let dr = -1; dr <= 1; ++dr) {
    for (let dc = -1; dc <= 1; ++dc) {
      const r = row + dr;
      const c = col + dc;
      if ((dr || dc) && r >= 0 && r < size && c >= 0 && c < size) out.push(r * size + c);
    }
  }
  return out;
}

function solve(words, letters, free, size) {
  if (words.length === 0) return free.size === 0 ? [] : null;
  const word = words[0];
  const extend = (path) => {
    if (path.length === word.length) {
      const rest = new Set([...free].filter((c) => !path.includes(c)));
      const others = solve(words.slice(1), letters, rest, size);
      return others ? [path, ...others] : null;
    }
    for (const n of neighbours(path[path.length - 1], size)) {
      if (free.has(n) && !path.includes(n) && letters[n] === word[path.length]) {
        const found = extend([...path, n]);
        if (found) return found;
      }
    }
    return null;
  };
  for (const start of [...free].sort((a, b) => a - b)) {
    if (letters[start] !== word[0]) continue;
    const found = extend([start]);
    if (found) return found;
  }
  return null;
}

// The letters of found words: flying to (or resting over) the word grid just after a find, placed in
// the grid's rows when a board is opened with words already found.
async function foundLetters(page) {
  const d = await dump(page);
  return d.objects.filter((o) => o.active && /\/LetterTile(\[\d+\])?\/Letter$/.test(o.path) &&
                                 (o.path.startsWith('Canvas/game/Animation/') || o.path.startsWith('Canvas/game/WordGrid/')))
    .map((o) => o.text).join('');
}

// CONTINUE on the main screen, then the board of the level it opens.
async function openLevel(page, input) {
  await tap(page, input, 'Canvas/main/ContinueButton');
  await pastHowToPlay(page, input);
}

// The first board ever played (a level, a linked board) comes after the how-to-play pages: a tap on
// each, until the board shows.
async function pastHowToPlay(page, input) {
  for (let pages = 0; pages < 8; pages++) {
    const where = await waitFor('the how-to-play pages or the game screen', async () =>
      (await find(page, `${boardPrefix}[0]`)) ? 'game' : (await find(page, 'Canvas/onboarding')) || null);
    if (where === 'game') break;
    await input.press(centre(where));
    await page.waitForTimeout(40);
    await input.release();
    await page.waitForTimeout(700);  // past the page's slide
  }
  await waitForStill(page, `${boardPrefix}[0]`);
}

// The board's letters as the page shows them, in cell order, with the tiles they are on.
async function boardLetters(page) {
  const d = await dump(page);
  const tiles = d.objects.filter((o) => o.active && o.path.startsWith(`${boardPrefix}[`) &&
                                       !o.path.includes('/', boardPrefix.length));
  const letters = tiles.map((t) => (d.objects.find((o) => o.path === `${t.path}/LetterTile/Letter`) || {}).text);
  return {tiles, letters, size: Math.round(Math.sqrt(tiles.length))};
}

// What the first visit leaves out comes when first needed (packs.js): a tap on a found word fetches the
// meanings and its card says what the word means; the next category's boards come as its level list
// opens, and its first level plays them. Starts in a level with `word` found; ends in that category's
// first level.
async function packChecks(page, input, word, category) {
  const packs = () => page.evaluate(() => ({arrivals: window.tgPacks.arrivals, failures: window.tgPacks.failures}));
  const before = await packs();
  const letter = (await dump(page)).objects.find((o) => o.active && /^Canvas\/game\/WordGrid\/.*\/LetterTile(\[\d+\])?$/.test(o.path));
  if (!letter) fail(`no letter of ${word} in the word grid to tap`);
  await input.press(centre(letter));
  await page.waitForTimeout(40);
  await input.release();
  const meaning = await waitFor(`the meaning of ${word}`, async () => {
    const shown = await find(page, 'Canvas/game/MeaningCard/Card/Meaning');
    return shown && shown.text && shown.text !== '\u2026' && shown.text;
  });
  const named = (await find(page, 'Canvas/game/MeaningCard/Card/Word')).text;
  if (named !== word) fail(`the meaning card names ${named}, not the tapped ${word}`);
  console.log(`browser test: a tap on the found ${word} fetched the meanings: "${meaning}"`);
  await tap(page, input, 'Canvas/game/MeaningCard/Card');
  for (let i = 0; i < 4 && !(await find(page, 'Canvas/main/CategoriesButton')); ++i) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(800);  // a screen slides for 350 ms
  }
  await tap(page, input, 'Canvas/main/CategoriesButton');
  await tap(page, input, 'Canvas/categories/List/Viewport/Content/CategoryListItem[1]');
  await tap(page, input, 'Canvas/category_levels/List/Viewport/Content/LevelListItem[0]');
  await waitForStill(page, `${boardPrefix}[0]`);
  const board = await boardLetters(page);
  const free = new Set(board.letters.map((l, i) => (l ? i : -1)).filter((i) => i >= 0));
  if (!solve(category.levels[0], board.letters, free, board.size))
    fail(`${category.name} level 1 shows ${board.letters.join('')}, not a board of ${category.levels[0].join(', ')}`);
  const after = await packs();
  if (after.arrivals !== before.arrivals + 2 || after.failures !== before.failures)
    fail(`packs: ${JSON.stringify(before)} before, ${JSON.stringify(after)} after the meaning and the category`);
  console.log(`browser test: ${category.name}'s boards came when its level list opened, and its level 1 plays them`);
}

function gameDriver(words) {
  let traced = null;
  return {
    name: 'the game, level 1',
    persists: true,
    linkButton: 'Canvas/privacypolicy/PolicyLinkButton',
    homeButton: 'Canvas/main/ContinueButton',
    quitButton: 'Canvas/main/ExitPopup/Card/QuitButton',
    async start(page, input) {
      const screen = await waitFor('the privacy policy or the main screen', async () =>
        (await find(page, 'Canvas/privacypolicy/AcceptButton')) ? 'privacy'
          : (await find(page, 'Canvas/main/ContinueButton')) ? 'main' : null);
      if (screen === 'privacy') await tap(page, input, 'Canvas/privacypolicy/AcceptButton');
      this.acceptedBefore = screen === 'main';
      await openLevel(page, input);
    },
    get traced() { return traced; },
    async traceWord(page) {
      const {tiles, letters, size} = await boardLetters(page);
      const free = new Set(letters.map((l, i) => (l ? i : -1)).filter((i) => i >= 0));
      const chains = solve(words, letters, free, size);
      if (!chains) fail(`the board's letters ${letters.join('')} do not hold the words ${words.join(', ')}`);
      // The shortest word: the fewest moves.
      let best = 0;
      chains.forEach((c, i) => { if (c.length < chains[best].length) best = i; });
      traced = words[best];
      return chains[best].map((cell) => centre(tiles[cell]));
    },
    async found(page) {
      return (await foundLetters(page)).includes(traced);
    },
    // After a reload: no privacy policy again, and level 1 shows the word already found.
    async progressKept(page, input) {
      await this.start(page, input);
      if (!this.acceptedBefore) fail('the privacy policy was asked for again after a reload');
      return waitFor(`${traced} still found after the reload`, () => this.found(page));
    },
  };
}

// The board a link opens, cell for cell, against tests/e2e/game/linked_board.json (the desktop run of
// the same code checks the same file). A first visit at "#b=" with a mistyped code: past the privacy
// policy the create screen says the code is not valid; the fragment then changed to the right code opens
// its board (after the how-to-play pages: the receiver never played), title and code shown.
async function linkedBoardTest(browser, url, phone, watch) {
  const linked = JSON.parse(await readFile(path.join(here, '..', '..', 'tests', 'e2e', 'game', 'linked_board.json'), 'utf8'));
  const mistyped = linked.code.slice(0, 5) + (linked.code[5] === 'x' ? 'y' : 'x') + linked.code.slice(6);
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    watch(page);
    await page.goto(`${url}#b=${mistyped}`);
    await firstFrame(page);
    const touch = touchInput(page, await context.newCDPSession(page));
    await tap(page, touch, 'Canvas/privacypolicy/AcceptButton');
    const refused = 'That board code is not valid';
    await waitFor(`"${refused}" for a mistyped code`, async () => (await find(page, 'Canvas/create/CreateMessage'))?.text === refused);
    // The words field in use is the page's <input> over it (a phone's own keyboard), with the field's
    // own letters: their size and where they start, so nothing jumps as it takes the focus.
    const field = await waitForStill(page, 'Canvas/create/WordsInput');
    const fieldText = (await find(page, 'Canvas/create/WordsInput/Text')) || (await find(page, 'Canvas/create/WordsInput/Placeholder'));
    await tap(page, touch, 'Canvas/create/WordsInput');
    const entry = await waitFor('the page\'s text entry over the words field', () => page.evaluate(() => {
      const el = document.getElementById('tg-text-input');
      if (!el || el.style.display === 'none' || document.activeElement !== el) return null;
      const css = getComputedStyle(el);
      const canvas = document.getElementById('canvas');
      return {size: parseFloat(css.fontSize), inset: parseFloat(css.paddingLeft), scale: canvas.getBoundingClientRect().height / canvas.height};
    }));
    const want = {size: fieldText.fontPixels * entry.scale, inset: fieldText.rect[0] - field.rect[0]};
    if (Math.abs(entry.size - want.size) > 0.5 || Math.abs(entry.inset - want.inset) > 0.5)
      fail(`the words field's text entry has ${entry.size} px letters from ${entry.inset} px, the field's own are ${want.size.toFixed(1)} px from ${want.inset.toFixed(1)} px`);
    await page.evaluate((code) => { location.hash = `b=${code}`; }, linked.code);
    await pastHowToPlay(page, touch);
    const d = await dump(page);
    const objects = new Map(d.objects.filter((o) => o.active).map((o) => [o.path, o]));
    const cells = d.objects.filter((o) => o.active && o.path.startsWith(`${boardPrefix}[`) && !o.path.includes('/', boardPrefix.length));
    const size = Math.round(Math.sqrt(cells.length));
    const letters = cells.map((c) => objects.get(`${c.path}/LetterTile/Letter`)?.text || '.').join('');
    const rows = Array.from({length: size}, (_, r) => letters.slice(r * size, (r + 1) * size));
    if (rows.join() !== linked.rows.join()) fail(`the link opened ${rows.join(' ')}, not ${linked.rows.join(' ')} as on the desktop`);
    const shown = ['CategoryText', 'ShareCode'].map((name) => objects.get(`Canvas/game/TopBar/${name}`)?.text);
    if (shown[0] !== linked.title || shown[1] !== linked.code) fail(`the linked board shows ${shown.join(', ')}`);
    console.log(`browser test: a link's mistyped code was refused (the words field's entry in the field's own letters), and the right one opened the desktop's board cell for cell`);
  } finally {
    await context.close();
  }
}

// The page's loop while nothing happens: frame callbacks and the renderer's busy time (CDP's
// TaskDuration, seconds of main-thread work) over a few seconds, once what moved has come to rest.
const stillMs = 3000;

// CPU seconds used so far by the browsers this script started (every process below it: the browser,
// its GPU process, renderers), from /proc; USER_HZ is 100 on Linux.
async function browserCpuSeconds() {
  const parents = new Map();
  const times = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const text = await readFile(`/proc/${name}/stat`, 'utf8').catch(() => null);
    if (!text) continue;
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(name), Number(fields[1]));
    times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100);
  }
  let total = 0;
  for (const [pid, time] of times) {
    for (let p = parents.get(pid); p; p = parents.get(p)) {
      if (p === process.pid) {
        total += time;
        break;
      }
    }
  }
  return total;
}

async function stillFigures(page, cdp) {
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const callbacks = () => page.evaluate(() => (window.tgLoop ? window.tgLoop.callbacks : 0));
  // At rest: no more than a few callbacks in half a second (a count-down may tick each second).
  await waitFor('the screen to come to rest', async () => {
    const before = await callbacks();
    await page.waitForTimeout(500);
    return (await callbacks()) - before < 5;
  });
  const [calls0, busy0, all0] = [await callbacks(), await busy(), await browserCpuSeconds()];
  await page.waitForTimeout(stillMs);
  const [calls1, busy1, all1] = [await callbacks(), await busy(), await browserCpuSeconds()];
  const share = (seconds) => (100 * seconds) / (stillMs / 1000);
  return {callbacks: calls1 - calls0, cpu: share(busy1 - busy0), browserCpu: share(all1 - all0)};
}

// Sleep when still: on a still main screen and a still level the loop asks for almost no frames, and a
// touch brings drawing back at once. Also the CPU figures of a still main screen and of a blank page.
async function idleTest(browser, url, blankUrl, phone, watch) {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    watch(page);
    await page.goto(url);
    await firstFrame(page);
    const cdp = await context.newCDPSession(page);
    const touch = touchInput(page, cdp);
    const screens = [
      {name: 'main screen', async open() { await tap(page, touch, 'Canvas/privacypolicy/AcceptButton');
                                           await waitForStill(page, 'Canvas/main/ContinueButton'); }},
      {name: 'level', async open() { await openLevel(page, touch); }},
    ];
    const figures = {};
    for (const screen of screens) {
      await screen.open();
      const still = figures[screen.name] = await stillFigures(page, cdp);
      if (still.callbacks >= 20) fail(`a still ${screen.name} ran ${still.callbacks} frame callbacks in ${stillMs} ms`);
      console.log(`browser test: a still ${screen.name} ran ${still.callbacks} frame callbacks in ${stillMs} ms`);
    }
    // A finger drawn across two tiles selects them: the sleeping loop wakes and draws.
    const drawn = () => page.evaluate(() => window.tgPerf.drew.reduce((a, b) => a + b, 0));
    const before = await drawn();
    await drag(page, touch, [centre(await find(page, `${boardPrefix}[0]`)), centre(await find(page, `${boardPrefix}[1]`))],
               {release: false});
    await waitFor('a touch to bring drawing back', async () => (await drawn()) > before, 2000);
    // The page's edges are read from the drawing buffer, which waits for the GPU: never while a finger
    // is down (a drag draws only as its selection changes, and was read in every pause), once it lifts.
    const reads = () => page.evaluate(() => window.tgEdgeReads || 0);
    const heldReads = await reads();
    await page.waitForTimeout(600);
    if ((await reads()) !== heldReads) fail('the page\'s edges were read while a finger rested on the board');
    await touch.release();
    await waitFor('the edges to be read once the finger lifted', async () => (await reads()) > heldReads, 3000);
    console.log('browser test: a touch on the still level drew again, and the edges were read only once it lifted');
    await page.close();
    await new Promise((r) => setTimeout(r, 1000));  // the game's renderer winds down
    const blank = await context.newPage();
    await blank.goto(blankUrl);
    const blankFigures = await stillFigures(blank, await context.newCDPSession(blank));
    return {blank: blankFigures, main: figures['main screen']};
  } finally {
    await context.close();
  }
}

// Browsers whose storage fails in each way the page meets: each still starts, plays (a word found by
// touch) and tells the player, on screen, the notice of that failure.
const storageRows = [
  {name: 'no IndexedDB', notice: 'storage-unavailable',
   init: () => Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true})},
  {name: 'open throws', notice: 'storage-unavailable',
   init: () => { IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); }; }},
  {name: 'open fails', notice: 'storage-unavailable',
   init: () => {
     IDBFactory.prototype.open = () => {
       const request = {error: new DOMException('refused', 'UnknownError')};
       setTimeout(() => request.onerror && request.onerror({target: request, preventDefault() {}}), 10);
       return request;
     };
   }},
  {name: 'every put fails on quota', notice: 'storage-failing',
   init: () => { IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); }; }},
];

async function storageRow(browser, url, phone, watch, words, row) {
  const context = await browser.newContext(phone);
  try {
    await context.addInitScript(row.init);
    const page = await context.newPage();
    watch(page);
    await page.goto(url);
    await firstFrame(page);
    const touch = touchInput(page, await context.newCDPSession(page));
    const driver = gameDriver(words);
    await driver.start(page, touch);
    await drag(page, touch, await driver.traceWord(page));
    await waitFor(`the word to be found (${row.name})`, () => driver.found(page));
    await waitFor(`the notice ${row.notice} (${row.name})`, () => page.evaluate((id) =>
      !!document.querySelector(`[data-notice="${id}"]`) && window.tgNotice.shown.filter((n) => n === id).length === 1,
    row.notice));
    return `${row.name}: played, told "${await page.evaluate((id) => document.querySelector(`[data-notice="${id}"] p`).firstChild.textContent, row.notice)}"`;
  } finally {
    await context.close();
  }
}

// The site's data cleared while the game plays (the browser closes the store's connection): the next
// save opens it again and writes everything, so a word found after that survives a reload.
async function clearedStorageTest(browser, url, phone, watch, words) {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    watch(page);
    await page.goto(url);
    await firstFrame(page);
    const cdp = await context.newCDPSession(page);
    const touch = touchInput(page, cdp);
    const driver = gameDriver(words);
    await driver.start(page, touch);
    await cdp.send('Storage.clearDataForOrigin', {origin: new URL(url).origin, storageTypes: 'indexeddb'});
    await waitFor('the page to see its store closed', () => page.evaluate(() => window.tgStorage.closed > 0));
    const syncs = await page.evaluate(() => window.tgStorage.syncs);
    await drag(page, touch, await driver.traceWord(page));
    await waitFor('the word to be found after the storage was cleared', () => driver.found(page));
    await waitFor('a save after the storage was cleared', () => page.evaluate((n) => window.tgStorage.syncs > n, syncs));
    await page.reload();
    await firstFrame(page);
    await driver.progressKept(page, touch);
  } finally {
    await context.close();
  }
}

async function storageTests(browser, url, phone, watch, words) {
  const results = await Promise.all(storageRows.map((row) => storageRow(browser, url, phone, watch, words, row)));
  results.forEach((r) => console.log(`browser test: storage ${r}`));
  await clearedStorageTest(browser, url, phone, watch, words);
  console.log('browser test: storage cleared during play: the next save wrote it again, and the word survived a reload');
}

// Two tabs: a word found in tab A is kept when tab B, opened meanwhile, is asked to play instead (A
// stops and says so; B reads what A saved), and after both reload (B plays, A is told it plays elsewhere).
async function twoTabsTest(browser, url, phone, watch, words) {
  const context = await browser.newContext(phone);
  const notice = (page, id) => page.evaluate((n) => !!document.querySelector(`[data-notice="${n}"]`), id)
    .catch(() => false);
  try {
    const open = async () => {
      const page = await context.newPage();
      watch(page);
      await page.goto(url);
      return page;
    };
    const a = await open();
    await firstFrame(a);
    const touchA = touchInput(a, await context.newCDPSession(a));
    const driver = gameDriver(words);
    await driver.start(a, touchA);
    await drag(a, touchA, await driver.traceWord(a));
    await waitFor('the word to be found in tab A', () => driver.found(a));
    const b = await open();
    await waitFor('tab B to say the game is open elsewhere', () => notice(b, 'tab-elsewhere'));
    if (await b.evaluate(() => window.tgTabs.state) !== 'elsewhere') fail('tab B plays beside tab A');
    await b.click('[data-notice="tab-elsewhere"] button');
    await waitFor('tab A to say it stopped', () => notice(a, 'tab-stopped'));
    await firstFrame(b);
    const touchB = touchInput(b, await context.newCDPSession(b));
    await driver.progressKept(b, touchB);
    console.log("browser test: two tabs: B took over with A's word, A stopped and said so");
    await b.reload();
    await waitFor('tab B, reloaded, to play', () => b.evaluate(() => window.tgTabs && window.tgTabs.state === 'playing')
      .catch(() => false));
    await a.reload();
    await waitFor('tab A, reloaded, to say the game is open elsewhere', () => notice(a, 'tab-elsewhere'));
    await firstFrame(b);
    await driver.progressKept(b, touchB);
    console.log('browser test: two tabs: after both reloaded the word is still found and only one tab plays');
  } finally {
    await context.close();
  }
}

// The colour of one pixel of the page as shown, [r, g, b].
async function pixelAt(context, page, x, y) {
  const shot = await page.screenshot({clip: {x: Math.round(x), y: Math.round(y), width: 1, height: 1}, scale: 'css'});
  const scratch = await context.newPage();
  try {
    return await scratch.evaluate(async (data) => {
      const image = new Image();
      await new Promise((resolve, reject) => { image.onload = resolve; image.onerror = reject; image.src = 'data:image/png;base64,' + data; });
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = 1;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0, 1, 1);
      return Array.from(g.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, shot.toString('base64'));
  } finally {
    await scratch.close();
  }
}

// Phones: with the screen's safe-area insets emulated (a notch and home indicator held upright, the
// same turned), no control of the privacy policy, the main screen or a level enters them; and the page's
// strip above the canvas has the canvas's own top colour, also with the exit panel's dimming over it.
const insetRows = [
  {name: 'portrait notch', viewport: {width: 390, height: 844}, insets: {top: 47, bottom: 34, left: 0, right: 0}},
  {name: 'landscape notch', viewport: {width: 844, height: 390}, insets: {top: 0, bottom: 21, left: 47, right: 47}},
];

async function safeAreaTest(browser, url, phone, watch) {
  for (const row of insetRows) {
    const context = await browser.newContext({...phone, viewport: row.viewport});
    try {
      const page = await context.newPage();
      watch(page);
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: row.insets});
      await page.goto(url);
      await firstFrame(page);
      const touch = touchInput(page, cdp);
      const {width, height} = row.viewport;
      const inside = {left: row.insets.left, top: row.insets.top, right: width - row.insets.right, bottom: height - row.insets.bottom};
      const check = async (screen) => {
        const d = await dump(page);
        const controls = d.objects.filter((o) => o.active && o.rect && o.components.includes('Button') &&
                                                 o.rect[0] > -1 && o.rect[0] + o.rect[2] < width + 1);
        if (controls.length === 0) fail(`no controls on the ${screen} (${row.name})`);
        for (const o of controls) {
          const [x, y, w, h] = o.rect;
          if (x < inside.left - 0.5 || y < inside.top - 0.5 || x + w > inside.right + 0.5 || y + h > inside.bottom + 0.5)
            fail(`${o.path} at ${o.rect.map((v) => v.toFixed(0))} enters the safe-area insets ${JSON.stringify(row.insets)} (${row.name})`);
        }
        return controls.length;
      };
      let checked = await check('privacy policy');
      await tap(page, touch, 'Canvas/privacypolicy/AcceptButton');
      await waitForStill(page, 'Canvas/main/ContinueButton');
      checked += await check('main screen');
      // The page beside the canvas's top edge shows what the canvas shows there, dimmed or not.
      const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
      const outside = row.insets.top > 0 ? {x: box.left + 2, y: box.top - 3} : {x: box.left - 3, y: box.top + 2};
      const matches = async (what) => {
        await waitFor(`the page's edge to take the canvas's colour (${what}, ${row.name})`, async () => {
          const [a, b] = [await pixelAt(context, page, box.left + 2, box.top + 2), await pixelAt(context, page, outside.x, outside.y)];
          return a.every((v, i) => Math.abs(v - b[i]) <= 3) && a;
        }, 5000);
      };
      await matches('the main screen');
      await page.keyboard.press('Escape');
      await waitForStill(page, 'Canvas/main/ExitPopup/Card/QuitButton');
      await matches('the exit panel dimming it');
      await tap(page, touch, 'Canvas/main/ExitPopup/Card/CancelButton');
      await openLevel(page, touch);
      checked += await check('level');
      console.log(`browser test: safe areas (${row.name}): ${checked} controls inside the insets, the page's edge in the canvas's colours, dimmed too`);
    } finally {
      await context.close();
    }
  }
}

// Deploy: build A is served with files made old (the HTTP cache may keep them), visited and installed;
// then build B is served at the same address. The first start after that still runs A, fetches B whole
// and says an update is ready; by the second start the page runs B and every cached file is B's.
async function makeBuildB(site) {
  const root = await mkdtemp(path.join(tmpdir(), 'tg-build-b-'));
  await cp(site, root, {recursive: true});
  const script = path.join(root, 'tollgrove-words.js');
  await writeFile(script, (await readFile(script, 'utf8')) + "\n;window.tgBuild = 'B';\n");
  for (const suffix of ['.gz', '.br']) await rm(script + suffix, {force: true});
  // B changed one pack (a new name), and kept the others.
  const packs = path.join(root, 'packs');
  const changed = (await readdir(packs)).find((n) => /^Birds-[0-9a-f]+\.json$/.test(n));
  const body = (await readFile(path.join(packs, changed), 'utf8')) + ' ';
  await rm(path.join(packs, changed));
  await writeFile(path.join(packs, `Birds-${createHash('sha256').update(body).digest('hex').slice(0, 12)}.json`), body);
  await new Promise((resolve, reject) => spawn('python3', [path.join(here, '..', 'tools', 'write_sw.py'),
                                                           path.join(here, '..', 'sw.js'), root], {stdio: 'inherit'})
    .on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`write_sw.py: ${code}`)))));
  return root;
}

async function deployTest(browser, server, url, phone, watch) {
  const buildB = await makeBuildB(site);
  const context = await browser.newContext(phone);
  const settled = (page, probe) => page.evaluate(probe).catch(() => null);
  try {
    server.site = {root: site, old: true};
    const page = await context.newPage();
    watch(page);
    await page.goto(url);
    await firstFrame(page);
    await waitFor('build A\'s worker to control the page', async () =>
      (await settled(page, () => !!navigator.serviceWorker.controller)) || (await page.reload(), false));
    // The player had two packs: the one B changes and one it keeps.
    const had = (await readdir(path.join(site, 'packs'))).filter((n) => /^(Birds|meanings)-[0-9a-f]+\.json$/.test(n));
    await page.evaluate((urls) => Promise.all(urls.map((u) => fetch(u).then((r) => r.text()))), had.map((n) => `packs/${n}`));

    server.site = {root: buildB, old: true};
    await page.reload();
    await waitFor('the first start after B to say an update is ready', () =>
      settled(page, () => window.tgNotice && window.tgNotice.shown.includes('update-ready')));
    if (await settled(page, () => window.tgBuild)) fail('build B ran before the page was started again');

    await page.reload();
    const state = () => settled(page, async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return JSON.stringify({build: window.tgBuild, waiting: !!(r && r.waiting), tabs: window.tgTabs && window.tgTabs.state,
                             controller: navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL,
                             keys: await caches.keys(), perf: !!window.tgPerf});
    });
    for (const end = Date.now() + 15000; !(await settled(page, () => window.tgBuild === 'B' && !!window.tgPerf));) {
      if (Date.now() > end) fail(`the second start did not run build B: ${await state()}`);
      await page.waitForTimeout(100);
    }
    const hashes = {};
    const sha = async (name) => createHash('sha256').update(await readFile(path.join(buildB, name))).digest('hex');
    for (const entry of await readdir(buildB, {withFileTypes: true})) {
      if (entry.isFile() && !/\.(gz|br)$/.test(entry.name)) hashes[entry.name] = await sha(entry.name);
    }
    hashes['./'] = hashes['index.html'];
    // B's own file of each pack the player had (a changed one fetched at install), and no other.
    for (const name of await readdir(path.join(buildB, 'packs'))) {
      if (/^(Birds|meanings)-[0-9a-f]+\.json$/.test(name)) hashes[`packs/${name}`] = await sha(`packs/${name}`);
    }
    const cached = await waitFor('only build B\'s cache', () => settled(page, async () => {
      const keys = (await caches.keys()).filter((k) => k.startsWith('tollgrove-words-'));
      if (keys.length !== 1) return null;
      const cache = await caches.open(keys[0]);
      const out = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
        const name = new URL(request.url).pathname.replace(/^\//, '') || './';
        out[name] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
      }
      return out;
    }));
    const wrong = Object.keys(hashes).filter((n) => n !== 'sw.js' && cached[n] !== hashes[n])
      .concat(Object.keys(cached).filter((n) => !(n in hashes)));
    if (wrong.length > 0) fail(`after the update these cached files are not build B's: ${wrong.join(', ')}`);
    console.log(`browser test: deploy A then B: the update was announced, and the second start ran B with all ${Object.keys(cached).length} cached files B's ` +
                `(the player's two packs brought over, the changed one fetched anew)`);
  } finally {
    await context.close();
    server.site = {root: site, old: false};
    await rm(buildB, {recursive: true, force: true});
  }
}

// A phone-class device: the CPU four times slower, and a mobile link (150 ms round trips, 1.6 Mbit/s
// down, 750 kbit/s up).
const phoneClass = {name: '4x CPU slowdown, 150 ms RTT, 1.6 Mbit/s', cpu: 4, latency: 150,
                    down: 1.6e6 / 8, up: 750e3 / 8};

// Navigation to the first presented frame: five first visits (each a fresh profile), and five repeat
// visits (the page started again once its worker has the build).
async function visitFigures(browser, url, phone, watch, device) {
  const figures = {first: [], repeat: []};
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext(phone);
    try {
      const page = await context.newPage();
      watch(page);
      if (device) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: device.cpu});
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: device.latency,
                                                            downloadThroughput: device.down, uploadThroughput: device.up});
      }
      await page.goto(url);
      figures.first.push(await firstFrame(page));
      if (i > 0) continue;
      await waitFor('the worker to control the page', () => page.evaluate(() => !!navigator.serviceWorker.controller)
        .then(async (controlled) => controlled || (await page.reload(), false)));
      for (let j = 0; j < 5; ++j) {
        await page.reload();
        figures.repeat.push(await firstFrame(page));
      }
    } finally {
      await context.close();
    }
  }
  return figures;
}

async function main() {
  await stat(path.join(site, 'index.html')).catch(() => fail(`no build in ${site} (run bash scripts/web.sh --build-only)`));
  const server = await serve(site);
  const testUrl = `http://127.0.0.1:${server.address().port}/`;
  const real = await serveBuild(site);
  const url = real.url;
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    // No GPU here: WebGL runs on the software rasteriser.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
  });
  const logs = [];
  const watch = (page) => {
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push(`page error: ${e.message}`));
  };
  const catalogue = JSON.parse(await readFile(path.join(here, '..', '..', 'Resources', 'catalogue.json'), 'utf8'));
  const driver = gameDriver(catalogue.categories[0].levels[0]);

  try {
    const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
    // The browser's first page pays for starting its GPU process (here the software rasteriser); a
    // player's browser has it running. Both are measured; the phone test goes on in the second, a first
    // visit with an empty cache and storage in a running browser.
    // First visits are timed a few times over: this machine's load makes single figures jumpy.
    const cold = await browser.newContext(phone);
    const coldPage = await cold.newPage();
    watch(coldPage);
    await coldPage.goto(url);
    const coldFirstFrameMs = await firstFrame(coldPage);
    await cold.close();
    const visits = await visitFigures(browser, url, phone, watch, null);
    const slowVisits = await visitFigures(browser, url, phone, watch, phoneClass);

    await servingTest(url, site);
    const still = await idleTest(browser, url, `${testUrl}blank.html`, phone, watch);
    await storageTests(browser, url, phone, watch, catalogue.categories[0].levels[0]);
    await twoTabsTest(browser, url, phone, watch, catalogue.categories[0].levels[0]);
    await safeAreaTest(browser, url, phone, watch);
    await linkedBoardTest(browser, url, phone, watch);
    await deployTest(browser, server, testUrl, phone, watch);

    const context = await browser.newContext(phone);
    // Every animation frame of the start: was the canvas on the screen, with a GL context, before the
    // game drew into it? (It shows black then.)
    await context.addInitScript(() => {
      window.tgBlankLooks = 0;
      const look = () => {
        const canvas = document.getElementById('canvas');
        if (window.tgPerf && window.tgPerf.firstFrameMs) return;
        if (canvas && window.GLctx && getComputedStyle(canvas).visibility !== 'hidden') ++window.tgBlankLooks;
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    const page = await context.newPage();
    watch(page);
    await page.goto(url);
    await firstFrame(page);
    const blankLooks = await page.evaluate(() => window.tgBlankLooks);
    if (blankLooks > 0) fail(`the canvas showed undrawn (black) in ${blankLooks} frames of the start`);
    if (await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).visibility) === 'hidden')
      fail('the canvas is still hidden after the first frame');
    console.log('browser test: the start shows the page\'s colours until the first frame, never an undrawn canvas');
    const pageCdp = await context.newCDPSession(page);
    const touch = touchInput(page, pageCdp);
    await driver.start(page, touch);

    // Text lands on whole pixels, so the page's frame shows it as sharp as the page draws it itself.
    const soft = await textSoftness(page, 'Canvas/game/TopBar/LevelText');
    if (soft.frame > soft.own + 0.08) fail(`the level's title is blurred: ${soft.frame.toFixed(2)} of its ink is half-tones against ${soft.own.toFixed(2)} drawn on whole pixels`);
    console.log(`browser test: text is sharp (${soft.frame.toFixed(2)} of the level title's ink in half-tones, ${soft.own.toFixed(2)} drawn by the page itself)`);

    // A word traced with real touches, a screenshot mid-drag, the frame times while dragging.
    const points = await driver.traceWord(page);
    const before = await page.evaluate(() => window.tgPerf.work.length);
    await drag(page, touch, points, {release: false});
    if (screenshot) await page.screenshot({path: screenshot});
    await touch.release();
    const perf = await page.evaluate((from) => ({work: window.tgPerf.work.slice(from),
                                                 stamps: window.tgPerf.stamps.slice(from),
                                                 drew: window.tgPerf.drew.slice(from)}), before);
    await waitFor('the traced word to be found', () => driver.found(page));
    console.log(`browser test: a touch drag found the word (${driver.name})`);
    // The touches were the gesture that let the page's audio start, and the game's sounds played.
    const sound = await waitFor('the sounds of the touches', () => page.evaluate(() =>
      window.tgSound && window.tgSound.state === 'running' && window.tgSound.plays > 0 && window.tgSound));
    console.log(`browser test: Web Audio running after the first touch, ${sound.plays} sounds played`);

    // A phone's browser may take the GL context away (a tab in the background): once it is back, the
    // same frame is drawn again, images and text alike.
    await page.waitForTimeout(1500);  // the found word's letters come to rest
    const beforeLoss = await page.screenshot();
    await page.evaluate(() => {
      window.tgLoseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.tgLoseContext.loseContext();
    });
    await waitFor('the context to be lost', () => logs.some((l) => l.includes('took the WebGL context away')));
    await page.evaluate(() => window.tgLoseContext.restoreContext());
    await waitFor('the context to come back', () => logs.some((l) => l.includes('WebGL context is back')));
    await page.waitForTimeout(300);
    const afterLoss = await page.screenshot();
    // Edges may come out a shade apart from one rasterisation to the next: count clear differences only.
    const changed = await differingPixels(context, beforeLoss, afterLoss);
    if (changed > 0) fail(`the frame drawn after the GL context came back differs in ${changed} pixels`);
    console.log('browser test: after the GL context was lost and given back, the same frame is drawn');

    // Two fingers are the browser's: a pinch zooms the page (one finger traced the word above), and
    // the game sees no trace from it. It pinches over the selected word's band, where a tap does nothing.
    const band = centre(await find(page, 'Canvas/game/SelectedWord/SelectedWordText'));
    const pinch = async (from, to) => {
      const at = (d) => [{x: band.x - d, y: band.y, id: 1}, {x: band.x + d, y: band.y, id: 2}];
      await pageCdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(from)});
      for (let i = 1; i <= 20; ++i) {
        await pageCdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(from + (to - from) * i / 20)});
        await page.waitForTimeout(16);
      }
      await pageCdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    };
    await pinch(20, 80);
    const zoomed = await waitFor('a pinch to zoom the page', () => page.evaluate(() => visualViewport.scale > 1.2 && visualViewport.scale));
    const selected = (await find(page, 'Canvas/game/SelectedWord/SelectedWordText')).text;
    if (selected) fail(`a pinch selected letters: "${selected}"`);
    for (let i = 0; i < 5 && await page.evaluate(() => visualViewport.scale > 1.01); ++i) await pinch(80, 10);
    await waitFor('a pinch to zoom the page out again', () => page.evaluate(() => visualViewport.scale < 1.01));
    console.log(`browser test: a two-finger pinch zoomed the page to ${zoomed.toFixed(2)}x and back, and traced nothing`);

    if (driver.persists) {
      await waitFor('the save to reach the browser storage', () => page.evaluate(() => window.tgStorage.syncs > 0));
      await page.reload();
      await firstFrame(page);
      await driver.progressKept(page, touch);
      console.log('browser test: the progress survived a reload');
    }

    // Offline: the service worker serves the whole build.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor('the service worker to control the page', () => page.evaluate(() => !!navigator.serviceWorker.controller)
      .then(async (controlled) => controlled || (await page.reload(), false)));
    if (!(await find(page, `${boardPrefix}[0]`))) await driver.start(page, touch);
    await packChecks(page, touch, driver.traced, catalogue.categories[1]);
    await context.setOffline(true);
    await page.reload();
    const reloadFirstFrameMs = await firstFrame(page);
    // CONTINUE goes back to the other category's level: its pack comes from the worker's cache.
    await driver.start(page, touch);
    const offlinePacks = await page.evaluate(() => ({arrivals: window.tgPacks.arrivals, failures: window.tgPacks.failures}));
    if (offlinePacks.arrivals !== 1 || offlinePacks.failures !== 0)
      fail(`offline, the level's boards did not come from the cache: ${JSON.stringify(offlinePacks)}`);
    console.log(`browser test: the game started again with the network cut, and ${catalogue.categories[1].name}'s level came from the cache`);

    // The phone turns: the canvas follows the page, and the game lays itself out in the new drawable.
    await page.setViewportSize({width: 844, height: 390});
    const turned = await waitFor('the canvas to follow the turned page', async () => {
      const size = await page.evaluate(() => [document.getElementById('canvas').width, window.innerWidth,
                                               window.innerHeight, window.devicePixelRatio]);
      return size[0] === Math.round(size[1] * size[3]) && size;
    });
    const tile = await waitForStill(page, `${boardPrefix}[1]`);
    const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    if (tile.rect[1] < box.top - 1 || tile.rect[1] + tile.rect[3] > box.bottom + 1) {
      fail(`after turning to ${turned[1]}x${turned[2]} a tile lies outside the canvas: ${tile.rect}`);
    }
    console.log(`browser test: turned to ${turned[1]}x${turned[2]}, the canvas is ${turned[0]} pixels wide and the board inside it`);
    await context.close();

    // A desktop browser: a wide window, the canvas all of it (the screens in two columns), the mouse as the
    // pointer.
    const desktop = await browser.newContext({viewport: {width: 1280, height: 800}});
    const desk = await desktop.newPage();
    watch(desk);
    await desk.goto(url);
    await firstFrame(desk);
    const mouse = mouseInput(desk);
    // A link opens in a new tab (and goes nowhere: the test reaches no other site).
    const asked = [];
    await desktop.route((u) => new URL(u).origin !== new URL(url).origin, (route) => {
      asked.push(route.request().url());
      return route.abort();
    });
    const opened = desktop.waitForEvent('page', {timeout: timeoutMs});
    await tap(desk, mouse, driver.linkButton);
    const tab = await opened;
    const link = await waitFor('the new tab to ask for the link', () => asked.find((u) => u.startsWith('https://')));
    console.log(`browser test: a link opened in a new tab (${link})`);
    await tab.close();
    await driver.start(desk, mouse);
    await drag(desk, mouse, await driver.traceWord(desk));
    await waitFor('the word traced with the mouse to be found', () => driver.found(desk));
    console.log('browser test: a mouse drag in a desktop window found the word');
    // Escape is the back key: back to the main screen, then its exit panel; quitting starts the game
    // afresh, since a page cannot end itself.
    for (let i = 0; i < 5 && !(await find(desk, driver.quitButton)); ++i) {
      await desk.keyboard.press('Escape');
      await desk.waitForTimeout(800);  // a screen slides for 350 ms
    }
    await tap(desk, mouse, driver.quitButton);
    await waitFor('the game to start again after quitting', () => logs.some((l) => l.includes('The game quit')));
    await waitForStill(desk, driver.homeButton);
    console.log('browser test: Escape led back and out, and quitting started the game again');
    await desktop.close();

    // Installed on a phone, the back button is the game's back key: on the main screen it opens the
    // exit panel, and the page stays.
    const app = await browser.newContext(phone);
    await app.addInitScript(() => {
      const query = window.matchMedia.bind(window);
      window.matchMedia = (q) => (q === '(display-mode: standalone)' ? {matches: true, media: q} : query(q));
    });
    const appPage = await app.newPage();
    watch(appPage);
    await appPage.goto(url);
    await firstFrame(appPage);
    const appTouch = touchInput(appPage, await app.newCDPSession(appPage));
    await tap(appPage, appTouch, 'Canvas/privacypolicy/AcceptButton');
    await waitForStill(appPage, driver.homeButton);
    await appPage.goBack();
    await waitForStill(appPage, driver.quitButton);
    if (appPage.url() !== url) fail(`the back button left the game for ${appPage.url()}`);
    console.log("browser test: an installed app's back button opened the exit panel and stayed in the game");
    await app.close();

    // Without WebGL the page says so instead of staying blank.
    const noGl = await chromium.launch({executablePath: chromiumPath, headless: true,
                                        args: ['--no-sandbox', '--disable-3d-apis']});
    try {
      const plain = await (await noGl.newContext()).newPage();
      await plain.goto(url);
      await waitFor('the page to say it needs WebGL', () => plain.evaluate(() => document.body.innerText.includes('needs WebGL')));
      console.log('browser test: without WebGL the page says the game needs it');
    } finally {
      await noGl.close();
    }

    // A screen reader's and a keyboard's way through the page (reader.mjs).
    await readerChecks(browser, url, catalogue.categories[0].levels[0],
                       {fail, waitFor, waitForStill, find, dump, solve, watch, firstFrame});

    // A browser that asks for less motion: the main screen comes in place at once after the privacy
    // policy is accepted, never seen between its parking place and its place.
    const calm = await browser.newContext({...phone, reducedMotion: 'reduce'});
    const calmPage = await calm.newPage();
    watch(calmPage);
    await calmPage.goto(url);
    await firstFrame(calmPage);
    const calmTouch = touchInput(calmPage, await calm.newCDPSession(calmPage));
    await tap(calmPage, calmTouch, 'Canvas/privacypolicy/AcceptButton');
    const width = calmPage.viewportSize().width;
    const places = [];
    for (const end = Date.now() + 600; Date.now() < end;) {
      const main = (await dump(calmPage)).objects.find((o) => o.path === 'Canvas/main' && o.active);
      if (main) places.push(main.rect[0]);
    }
    const between = places.filter((x) => Math.abs(x) > 0.5 && Math.abs(x) < width - 0.5);
    if (places.length === 0 || Math.abs(places[places.length - 1]) > 0.5 || between.length > 0)
      fail(`with reduced motion the main screen travelled: ${places.join(', ')}`);
    console.log(`browser test: with the page's reduced motion the main screen appeared at once ` +
                `(${places.length} looks)`);
    await calm.close();

    const size = await transferSize(site);
    const intervals = perf.stamps.slice(1).map((t, i) => t - perf.stamps[i]);
    console.log(`browser benchmark: transfer ${(size.totals.gzip / 1024).toFixed(1)} KB gzip, ${(size.totals.br / 1024).toFixed(1)} KB brotli ` +
                `(${size.parts.join(' + ')} KB gzip/brotli, the rest page, manifest, worker and icon; goals under 400 and 320` +
                `${size.totals.gzip > 400 * 1024 || size.totals.br > 320 * 1024 ? ': OVER THE GOAL' : ''})`);
    const shown = (v) => `${median(v).toFixed(0)} ms (median of ${v.map((x) => x.toFixed(0)).join(', ')})`;
    console.log(`browser benchmark: navigation to first presented frame on loopback: first visit ${shown(visits.first)}, ` +
                `repeat visit ${shown(visits.repeat)} (goal under 300); ${coldFirstFrameMs.toFixed(0)} ms as the browser's first page; ` +
                `${reloadFirstFrameMs.toFixed(0)} ms offline from the cache`);
    console.log(`browser benchmark: the same on a phone-class CPU and link (${phoneClass.name}): first visit ${shown(slowVisits.first)}, ` +
                `repeat visit ${shown(slowVisits.repeat)}`);
    const drawn = perf.work.filter((w, i) => perf.drew[i]);
    console.log(`browser benchmark: during the drag, median frame work ${median(perf.work).toFixed(2)} ms over ${perf.work.length} frames ` +
                `(${median(drawn).toFixed(2)} ms over the ${drawn.length} that drew; the others had nothing new), ` +
                `median frame interval ${median(intervals).toFixed(1)} ms`);
    console.log(`browser benchmark: a still main screen (${still.main.callbacks} frame callbacks in ${stillMs} ms) against a blank page: ` +
                `page main thread ${still.main.cpu.toFixed(2)} % against ${still.blank.cpu.toFixed(2)} % of a core, ` +
                `whole browser ${still.main.browserCpu.toFixed(1)} % against ${still.blank.browserCpu.toFixed(1)} % (goal within 2x)`);
    const errors = logs.filter((l) => l.startsWith('error:') || l.startsWith('page error'));
    if (errors.length > 0) fail(`the page logged errors:\n${errors.join('\n')}`);
    console.log('browser test: 1 passed, 0 failed');
  } catch (e) {
    console.error(logs.slice(-40).join('\n'));
    fail(e.stack || String(e));
  } finally {
    // The served build's process would keep this one alive after the last check.
    real.child.kill();
    server.close();
    // Closing the browser is given a while, no more: the test ends when its checks do.
    await Promise.race([browser.close(), new Promise((resolve) => setTimeout(resolve, 15000))]);
  }
}

main().then(() => process.exit(0));
