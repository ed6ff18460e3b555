// Drawing benchmark: the same game-like frame drawn with WebGL (what the browser backend does) and with
// a 2D canvas (tinted copies and drawImage), in headless Chromium. Prints the median time spent drawing a
// frame, the median interval between animation frames and the set-up time.
// Usage: node draw-bench.mjs
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const page_url = 'file://' + path.join(here, '..', 'bench', 'draw-bench.html');
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
try {
  for (const quads of [200, 2000]) {
    for (const kind of ['webgl', '2d']) {
      const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 2});
      const page = await context.newPage();
      await page.goto(page_url);
      const r = await page.evaluate(([k, q]) => window.runBench(k, q, 120), [kind, quads]);
      console.log(`draw benchmark: ${kind.padEnd(5)} ${String(quads).padStart(4)} quads: draw ${r.work.toFixed(2)} ms, ` +
                  `frame interval ${r.interval.toFixed(1)} ms, set-up ${r.setupMs.toFixed(0)} ms`);
      await context.close();
    }
  }
} finally {
  await browser.close();
}
