// The reader's mirror in headless Chromium: on each screen the accessibility tree (CDP
// Accessibility.getFullAXTree) names every control the scene dump shows as pressable, and on the game
// screen every letter of the board; Tab to a mirrored button and Enter does what a tap does; the live
// region announces a found word; a level is finished by the keyboard alone.
// Called by browser-test.mjs with its helpers: {fail, waitFor, waitForStill, find, dump, solve, watch,
// firstFrame}.

const boardPrefix = 'Canvas/game/Board/Grid/grid_object';

// Mirrored elements in the accessibility tree: {path, role, name} of every node the page's mirror made.
async function readerTree(cdp) {
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  const out = [];
  for (const node of nodes) {
    if (node.ignored || !node.backendDOMNodeId) continue;
    const role = node.role && node.role.value;
    if (!['button', 'gridcell', 'grid', 'listitem', 'textbox'].includes(role)) continue;
    const {node: dom} = await cdp.send('DOM.describeNode', {backendNodeId: node.backendDOMNodeId});
    const attrs = dom.attributes || [];
    const at = attrs.indexOf('data-path');
    if (at < 0) continue;
    out.push({path: attrs[at + 1], role, name: (node.name && node.name.value) || ''});
  }
  return out;
}

// Buttons and toggles the dump shows on the page's screen, their centres not under another object's.
function pressable(d, viewport) {
  return d.objects.filter((o) => o.active && o.rect && (o.components.includes('Button') || o.components.includes('Toggle')) &&
                                 o.rect[0] > -1 && o.rect[0] + o.rect[2] < viewport.width + 1 &&
                                 o.rect[1] > -1 && o.rect[1] + o.rect[3] < viewport.height + 1);
}

async function checkNames(page, cdp, h, screen) {
  const tree = await h.waitFor(`the mirror of ${screen}`, async () => {
    const t = await readerTree(cdp);
    return t.length ? t : null;
  });
  const named = new Map(tree.map((n) => [n.path, n]));
  const missing = pressable(await h.dump(page), page.viewportSize())
    .filter((o) => ![...named.keys()].some((p) => o.path === p || o.path.startsWith(p + '/')));
  if (missing.length) h.fail(`${screen}: pressable but not in the accessibility tree: ${missing.map((o) => o.path).join(', ')}`);
  const unnamed = tree.filter((n) => !n.name.trim());
  if (unnamed.length) h.fail(`${screen}: unnamed in the accessibility tree: ${unnamed.map((n) => n.path).join(', ')}`);
  return tree;
}

async function focusedPath(page) {
  return page.evaluate(() => document.activeElement && document.activeElement.dataset.path);
}

// The page's focus once it follows the keyboard's focus in the scene (the mirror looks every 150 ms),
// after the program has had a frame for the last key: the page's frames come from animation frames, and
// two of them after a key mean one of the program's frames has seen it.
async function settledFocus(page, h) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return h.waitFor('the page focus to follow the game\'s', async () => {
    const engine = (await h.dump(page)).objects.find((o) => o.focused);
    const dom = await focusedPath(page);
    return engine && dom === engine.path ? dom : null;
  }, 3000);
}

async function tabTo(page, objectPath, h) {
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Tab');
    if (await settledFocus(page, h) === objectPath) return;
  }
  h.fail(`Tab never reached ${objectPath} (last ${await focusedPath(page)})`);
}

// Waits for what Enter on a control brings; if it never comes, says where both focuses were.
async function expectAfterEnter(page, objectPath, control, h) {
  for (const end = Date.now() + 10000; !(await h.find(page, objectPath));) {
    if (Date.now() > end) {
      const d = await h.dump(page);
      const screens = d.objects.filter((o) => /^Canvas\/[a-z_]+$/.test(o.path) && o.active).map((o) => o.path);
      h.fail(`Enter on ${control} did not bring ${objectPath}: the game's focus is on ` +
             `${(d.objects.find((o) => o.focused) || {}).path}, the page's on ${await focusedPath(page)}, ` +
             `active screens ${screens.join(', ')}`);
    }
    await page.waitForTimeout(100);
  }
}

const cellOf = (p) => Number(/grid_object\[(\d+)\]/.exec(p || '')?.[1] ?? -1);

// Moves the keyboard focus to a board cell with the arrow keys (and the keypad's diagonals), one key at a
// time towards it: cells of found words are gone, so a step may land beside the line.
async function arrowTo(page, cell, size, h) {
  for (let i = 0; i < 4 * size; ++i) {
    const at = cellOf(await settledFocus(page, h));
    if (at === cell) return;
    if (at < 0) h.fail(`the focus left the board (${await focusedPath(page)})`);
    const dr = Math.sign(Math.floor(cell / size) - Math.floor(at / size));
    const dc = Math.sign((cell % size) - (at % size));
    const key = {'-1,-1': 'Numpad7', '-1,0': 'ArrowUp', '-1,1': 'Numpad9', '0,-1': 'ArrowLeft', '0,1': 'ArrowRight',
                 '1,-1': 'Numpad1', '1,0': 'ArrowDown', '1,1': 'Numpad3'}[`${dr},${dc}`];
    await page.keyboard.press(key);
  }
  h.fail(`the arrows never reached cell ${cell}`);
}

export async function readerChecks(browser, url, words, h) {
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 2});
  const page = await context.newPage();
  h.watch(page);
  await page.goto(url);
  await h.firstFrame(page);  // the page's hooks answer once the module has started
  const cdp = await context.newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('Accessibility.enable');
  await h.waitForStill(page, 'Canvas/privacypolicy/AcceptButton');
  await checkNames(page, cdp, h, 'the privacy policy');
  await tabTo(page, 'Canvas/privacypolicy/AcceptButton', h);
  await page.keyboard.press('Enter');
  await expectAfterEnter(page, 'Canvas/main/ContinueButton', 'Accept', h);
  await h.waitForStill(page, 'Canvas/main/ContinueButton');
  await h.waitFor('the live region to say the main screen\'s title', () =>
    page.evaluate(() => document.getElementById('tg-live').textContent.includes('Tollgrove Words')));
  const main = await checkNames(page, cdp, h, 'the main screen');
  console.log(`browser test: the reader's tree names the ${main.length} controls of the main screen; Tab and Enter accepted the policy`);

  // A long list: its last card, scrolled out of sight, is in the tree; the reader's focus on it brings it
  // into the list's view.
  await tabTo(page, 'Canvas/main/CategoriesButton', h);
  await page.keyboard.press('Enter');
  const last = 'Canvas/categories/List/Viewport/Content/CategoryListItem[47]';
  await h.waitForStill(page, 'Canvas/categories/BackButton');
  const cards = await checkNames(page, cdp, h, 'the categories screen');
  if (!cards.some((n) => n.path === last && n.role === 'button' && n.name.includes('SEA LIFE')))
    h.fail(`the last category card, scrolled out of sight, is not in the reader's tree as "SEA LIFE"`);
  await page.evaluate((p) => document.querySelector(`[data-path="${p}"]`).focus(), last);
  const shown = await h.waitFor('the focused last card to scroll into view', async () => {
    const d = await h.dump(page);
    const view = d.objects.find((o) => o.path === 'Canvas/categories/List/Viewport').rect;
    const card = d.objects.find((o) => o.path === last).rect;
    return card[1] >= view[1] - 1 && card[1] + card[3] <= view[1] + view[3] + 1 && card;
  });
  console.log(`browser test: the reader's focus on the last of ${cards.filter((n) => n.path.includes('CategoryListItem')).length} category cards scrolled it into view at y ${shown[1].toFixed(0)}`);
  await page.keyboard.press('Escape');
  await h.waitForStill(page, 'Canvas/main/ContinueButton');
  const ring = await page.evaluate(() => [...document.querySelectorAll('#tg-mirror div')].map((e) => e.textContent)
    .find((t) => /% completed$/.test(t)));
  if (!ring) h.fail('the progress ring is not read as "N % completed"');
  const mirrorTexts = () => page.evaluate(() => [...document.querySelectorAll('#tg-mirror div')].map((e) => e.textContent));
  if (!(await mirrorTexts()).includes('Tollgrove Words')) h.fail('the main screen\'s title is not in the reader\'s mirror');

  await tabTo(page, 'Canvas/main/ContinueButton', h);
  await page.keyboard.press('Enter');
  // The first level ever played starts after the how-to-play pages, which Enter turns as a tap does.
  await expectAfterEnter(page, 'Canvas/onboarding', 'Continue', h);
  for (let i = 0; i < 10 && !(await h.find(page, `${boardPrefix}[0]`)); ++i) {
    if ((await h.dump(page)).objects.some((o) => o.path === 'Canvas/onboarding' && o.focused)) await page.keyboard.press('Enter');
    await page.waitForTimeout(600);
  }
  await expectAfterEnter(page, `${boardPrefix}[0]`, 'the how-to-play pages', h);
  await h.waitForStill(page, `${boardPrefix}[0]`);
  const tree = await checkNames(page, cdp, h, 'the game screen');
  const d = await h.dump(page);
  const tiles = d.objects.filter((o) => o.active && o.path.startsWith(`${boardPrefix}[`) && o.path.endsWith('/LetterTile'));
  const letters = tiles.map((t) => d.objects.find((o) => o.path === `${t.path}/Letter`).text);
  const cells = tree.filter((n) => n.role === 'gridcell');
  const unread = tiles.filter((t, i) => !cells.some((c) => c.path === t.path && c.name.startsWith(`${letters[i]},`)));
  if (!tree.some((n) => n.role === 'grid') || unread.length)
    h.fail(`the board's letters are not all read as grid cells: ${unread.map((t) => t.path).join(', ')}`);
  const texts = await mirrorTexts();
  for (const line of ['ANIMALS', 'LEVEL 1']) {
    if (!texts.includes(line)) h.fail(`the game screen's "${line}" is not in the reader's mirror (${texts.join(' | ')})`);
  }
  const wordItems = tree.filter((n) => n.role === 'listitem' && /^word \d+ of \d+/.test(n.name));
  if (wordItems.length !== words.length) h.fail(`the word list reads ${wordItems.length} words, not ${words.length}`);

  // The whole level by keys: Tab into the board, arrows to each letter, Space on each and again on the last.
  const size = Math.round(Math.sqrt(tiles.length));
  const free = new Set(letters.map((l, i) => i));
  const chains = h.solve(words, letters, free, size);
  const order = words.map((w, i) => i).sort((a, b) => words[a].length - words[b].length);
  await tabTo(page, `${boardPrefix}[0]/LetterTile`, h);
  for (const [n, i] of order.entries()) {
    for (const cell of chains[i]) {
      await arrowTo(page, cell, size, h);
      await page.keyboard.press('Space');
      await page.waitForTimeout(100);
    }
    if (n === 0) {
      const selected = chains[i].map((c) => letters[c]).join('');
      await h.waitFor(`the selected word ${selected} in the reader's mirror`, async () => (await mirrorTexts()).includes(selected));
    }
    await page.keyboard.press('Space');
    if (n === 0) {
      const said = await h.waitFor(`the live region to announce ${words[i]}`, () =>
        page.evaluate((w) => { const t = document.getElementById('tg-live').textContent; return t.includes(`Found ${w}`) && t; }, words[i]));
      console.log(`browser test: the live region said "${said}"`);
    }
    await page.waitForTimeout(900);  // the found letters fly into the word grid
  }
  await h.waitFor('the completion card after a level played by keys alone', () => h.find(page, 'Canvas/complete/Card'));
  console.log(`browser test: level 1 finished by the keyboard alone (${words.join(', ')})`);
  await context.close();
}
