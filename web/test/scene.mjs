// What the browser scripts share: the build served as scripts/web.sh serves it, and the game's scene read
// from the page (`window.sceneDump`) to find its objects and wait for them.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// The build served by web/tools/serve.py (precompressed copies, no-cache) on a free port of this machine;
// the server ends with this process.
export function serveBuild(root) {
  const child = spawn('python3', [path.join(here, '..', 'tools', 'serve.py'), root, '0', '127.0.0.1'],
                      {stdio: ['ignore', 'pipe', 'inherit'], env: {...process.env, TG_SERVE_QUIET: '1'}});
  process.on('exit', () => child.kill());  // also when a check fails
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const port = /on port (\d+)/.exec(text);
      if (port) resolve({child, url: `http://127.0.0.1:${port[1]}/`});
    });
    child.on('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
  });
}

// An active object on the page's screen (the game keeps its other screens active, slid off to a side).
export async function find(page, objectPath) {
  const d = await page.evaluate(() => window.sceneDump && window.sceneDump());
  const width = page.viewportSize().width;
  return d && d.objects.find((o) => o.path === objectPath && o.active && o.rect &&
                                    o.rect[0] > -1 && o.rect[0] + o.rect[2] < width + 1);
}

// The probe's first truthy answer; once `ms` have passed without one, `timedOut` is told (by default it
// throws).
export async function waitFor(what, probe, ms = 30000, timedOut = (message) => { throw new Error(message); }) {
  for (const end = Date.now() + ms; ;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) return timedOut(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// An object that is shown and has stopped moving (screens slide in), waited for with `wait`.
export async function waitForStill(page, objectPath, wait = waitFor) {
  let last = null;
  return wait(`${objectPath} to stop moving`, async () => {
    const object = await find(page, objectPath);
    const same = object && last && object.rect.every((v, i) => Math.abs(v - last.rect[i]) < 0.5);
    last = object;
    if (!same) await page.waitForTimeout(100);
    return same ? object : null;
  });
}
