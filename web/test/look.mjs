// The browser build's screens as a player sees them, for looking at beside the desktop's headless
// screenshots: the privacy policy, the main screen, the how-to-play page, level 1 and the create screen
// with its words field in use, at a phone's sizes
// and pixel ratios, in headless Chromium; a finger drags across level 1's board and back (and, once, a
// 6 x 6 board made of the player's own words), and the frames of each drag are timed. Not a test: it
// writes PNGs and prints its figures.
// Usage: node look.mjs SITE_DIR OUT_DIR
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serveBuild, waitFor, waitForStill } from './scene.mjs';

const [siteArg, outArg] = process.argv.slice(2);
if (!siteArg || !outArg) {
  console.error('usage: node look.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const site = path.resolve(siteArg);
const out = path.resolve(outArg);

export const looks = [
  {name: '390x844@2', viewport: {width: 390, height: 844}, deviceScaleFactor: 2},
  {name: '390x844@1', viewport: {width: 390, height: 844}, deviceScaleFactor: 1},
  {name: '844x390@2', viewport: {width: 844, height: 390}, deviceScaleFactor: 2},
  {name: '412x915@2.625', viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625},
];

async function tap(page, cdp, objectPath) {
  const [x, y, w, h] = (await waitForStill(page, objectPath)).rect;
  const at = [{x: x + w / 2, y: y + h / 2, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at});
  await page.waitForTimeout(40);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await page.waitForTimeout(40);
}

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const quantile = (v, q) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * q))] : NaN; };

// Down on the first tile, through every tile in rows (a snake) and back the same way, up: six moves a tile,
// one an animation frame or so, as a finger moves. The frame work is what the page's loop times around
// each step of the program (tgPerf); the main thread's busy time comes from the browser's own metrics.
async function dragFigures(page, cdp) {
  const d = await page.evaluate(() => window.sceneDump());
  const tiles = d.objects.filter((o) => o.active && /^Canvas\/game\/Board\/Grid\/grid_object\[\d+\]$/.test(o.path));
  const size = Math.round(Math.sqrt(tiles.length));
  const order = [];
  for (let r = 0; r < size; ++r) for (let c = 0; c < size; ++c) order.push(r * size + (r % 2 ? size - 1 - c : c));
  const cells = [...order, ...order.slice(0, -1).reverse()];
  const centre = (i) => { const [x, y, w, h] = tiles[i].rect; return {x: x + w / 2, y: y + h / 2}; };
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p.x, y: p.y, id: 1}] : []});
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const from = await page.evaluate(() => window.tgPerf.work.length);
  const before = await metric();
  const started = Date.now();
  await touch('touchStart', centre(cells[0]));
  for (let i = 1; i < cells.length; ++i) {
    const a = centre(cells[i - 1]);
    const b = centre(cells[i]);
    for (let s = 1; s <= 6; ++s) {
      await touch('touchMove', {x: a.x + (b.x - a.x) * s / 6, y: a.y + (b.y - a.y) * s / 6});
      await page.waitForTimeout(16);
    }
  }
  const after = await metric();
  const wallMs = Date.now() - started;
  await touch('touchEnd');
  const perf = await page.evaluate((n) => ({work: window.tgPerf.work.slice(n), drew: window.tgPerf.drew.slice(n),
                                            stamps: window.tgPerf.stamps.slice(n)}), from);
  const drawn = perf.work.filter((w, i) => perf.drew[i]);
  const intervals = perf.stamps.slice(1).map((t, i) => t - perf.stamps[i]);
  const busy = (after.TaskDuration - before.TaskDuration) * 1000;
  return `${size}x${size} board, ${cells.length - 1} tiles crossed in ${wallMs} ms: ${perf.work.length} frames, ` +
         `${drawn.length} drew; frame work median ${median(drawn).toFixed(2)} ms, 90th percentile ` +
         `${quantile(drawn, 0.9).toFixed(2)} ms, longest ${Math.max(...drawn).toFixed(2)} ms; frame interval median ` +
         `${median(intervals).toFixed(1)} ms; main thread busy ${busy.toFixed(0)} ms (${(100 * busy / wallMs).toFixed(0)} %)`;
}

const {child, url} = await serveBuild(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
});
try {
  await mkdir(out, {recursive: true});
  for (const look of looks) {
    const context = await browser.newContext({viewport: look.viewport, deviceScaleFactor: look.deviceScaleFactor,
                                              hasTouch: true, isMobile: true});
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(url);
    await waitFor('the first frame', () => page.evaluate(() => window.tgPerf && window.tgPerf.firstFrameMs));
    const shot = async (screen) => {
      await page.waitForTimeout(600);
      await page.screenshot({path: path.join(out, `${look.name}-${screen}.png`)});
    };
    await waitForStill(page, 'Canvas/privacypolicy/AcceptButton');
    await shot('privacy');
    await tap(page, cdp, 'Canvas/privacypolicy/AcceptButton');
    await waitForStill(page, 'Canvas/main/ContinueButton');
    await shot('main');
    await tap(page, cdp, 'Canvas/main/ContinueButton');
    await waitForStill(page, 'Canvas/onboarding');
    await shot('onboarding');
    for (let i = 0; i < 3; ++i) {
      await tap(page, cdp, 'Canvas/onboarding');
      await page.waitForTimeout(500);
    }
    await waitForStill(page, 'Canvas/game/Board/Grid/grid_object[0]');
    await shot('game');
    console.log(`look: ${look.name} drag: ${await dragFigures(page, cdp)}`);
    // A start again (the main screen), then the own-board words field in use (the page's <input> over it).
    await page.reload();
    await waitFor('the first frame', () => page.evaluate(() => window.tgPerf && window.tgPerf.firstFrameMs));
    await tap(page, cdp, 'Canvas/main/CreateButton');
    await tap(page, cdp, 'Canvas/create/WordsInput');
    await page.keyboard.type('cat dog bird');
    await shot('create');
    if (look === looks[0]) {
      // The largest board, 6 x 6, made of the player's own words, dragged through the same way.
      await page.keyboard.press('Control+A');
      await page.keyboard.type('horse sheep camel zebra tiger otter moose');
      await tap(page, cdp, 'Canvas/create/MakeButton');
      await waitForStill(page, 'Canvas/game/Board/Grid/grid_object[0]');
      console.log(`look: ${look.name} drag: ${await dragFigures(page, cdp)}`);
    }
    await context.close();
    console.log(`look: ${look.name} written to ${out}`);
  }
} finally {
  await browser.close();
  child.kill();
}
