// The downloaded catalogue of 8,000 products with light pictures opened from its file on a phone
// (390 × 844, touch), made by this code and, as the reference in the same run, by main's: when its
// first rows are painted, when a search typed at once is answered, when every row is in the
// document, how long a search keystroke takes once it is (worst and median), and the longest the
// page is frozen while the search is typed and erased and then while it is scrolled to its end.
//
// CATALOG_OPEN_BENCH_SIZE=2000 runs a smaller list; CATALOG_OPEN_REFERENCE names the git revision
// of the reference (default main); CATALOG_OPEN_DESKTOP=1 opens it in a 1366 × 768 window.
import { execSync } from 'node:child_process';
import { mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { launchBrowser } from '../tests/e2e/harness.mjs';
import { pageModule } from '../web/page-module.mjs';

const SIZE = Number(process.env.CATALOG_OPEN_BENCH_SIZE || 8000);
const REFERENCE = process.env.CATALOG_OPEN_REFERENCE || 'main';
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
// A customer at a computer.
const DESKTOP = { viewport: { width: 1366, height: 768 } };
const WINDOW = process.env.CATALOG_OPEN_DESKTOP ? DESKTOP : PHONE;
const GOALS = { firstRows: 2000, search: 3000, keystroke: 100, frozen: 200 };
// The last product: found by the search typed at once.
const WANTED = `item${SIZE}`;

// Small pictures as a light catalogue carries them (about half a kilobyte), 24 of them.
function pictures() {
  return Array.from({ length: 24 }, (_, k) => {
    const png = new PNG({ width: 40, height: 30 });
    for (let i = 0; i < png.data.length; i += 4) {
      const x = (i / 4) % 40;
      png.data[i] = (x * 6 + k * 10) & 255;
      png.data[i + 1] = (k * 37 + ((i / 160) | 0) * 5) & 255;
      png.data[i + 2] = (x * k) & 255;
      png.data[i + 3] = 255;
    }
    return `data:image/png;base64,${PNG.sync.write(png).toString('base64')}`;
  });
}

function products() {
  const pics = pictures();
  return Array.from({ length: SIZE }, (_, k) => ({
    id: k + 1,
    sku: `TR-${k + 1}`,
    name: `Item${k + 1}`,
    description: k % 3 ? `توضیح کوتاه ${k + 1}` : '',
    category: `دسته ${(k + 1) % 23}`,
    price: (k + 1) * 1000,
    status: (k + 1) % 5 ? 'موجود' : 'ناموجود',
    imageData: pics[k % pics.length],
  }));
}

// main's page sources beside ours, so that its catalogue is made by its own code.
function referenceModules(dir) {
  execSync(`git archive ${REFERENCE} web | tar -x -C ${dir}`, { cwd: resolve('.') });
  symlinkSync(resolve('node_modules'), join(dir, 'node_modules'));
  return import(pathToFileURL(join(dir, 'web/page-module.mjs')).href);
}

async function catalogFile(dir, name, modules, list) {
  const { catalogParts } = await modules.pageModule('output/catalog.js');
  const path = join(dir, name);
  writeFileSync(
    path,
    [...catalogParts({ products: list, settings: { storeName: 'فروشگاه', listNumber: 1 } })].join(''),
  );
  return pathToFileURL(path).href;
}

// Times (ms from the navigation's start) of the first frame with rows, the search answered and
// every row in the document.
async function opening(browser, url) {
  const context = await browser.newContext(WINDOW);
  const page = await context.newPage();
  // A page that reads a large file on a busy machine may not answer for long.
  page.setDefaultTimeout(600000);
  await page.addInitScript(() => {
    const frame = () => {
      if (document.querySelector('.item')) window.firstRows = performance.now();
      else requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForSelector('#search', { state: 'attached' });
  await page.fill('#search', WANTED);
  const search = await (
    await page.waitForFunction(
      (wanted) => {
        const shown = [...document.querySelectorAll('.item')].filter((el) => el.getClientRects().length);
        return shown.length === 1 && shown[0].dataset.search.startsWith(wanted + ' ') && performance.now();
      },
      WANTED,
      { polling: 'raf' },
    )
  ).jsonValue();
  await page.fill('#search', '');
  const whole = await (
    await page.waitForFunction((n) => document.querySelectorAll('.item').length === n && performance.now(), SIZE)
  ).jsonValue();
  await page.waitForLoadState('load');
  await page.evaluate(watchFreezes);
  const keys = await keystrokes(page);
  const typingFrozen = await page.evaluate(longestFreeze);
  await page.evaluate(scrollToEnd);
  const scrollFrozen = await page.evaluate(longestFreeze);
  const firstRows = await page.evaluate(() => window.firstRows);
  await context.close();
  return { firstRows, search, whole, keys, typingFrozen, scrollFrozen };
}

// Runs in the page: keeps the longest task since it was last read.
function watchFreezes() {
  window.longest = 0;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
  }).observe({ type: 'longtask' });
}

// Runs in the page: the longest task since the last call, a second after the work (so that what
// it left for later is counted too).
async function longestFreeze() {
  await new Promise((r) => setTimeout(r, 1000));
  const ms = window.longest;
  window.longest = 0;
  return ms;
}

// Runs in the page: scrolls a screen per frame down to the end of the document.
async function scrollToEnd() {
  const frame = () => new Promise((r) => requestAnimationFrame(r));
  while (window.scrollY + window.innerHeight < document.documentElement.scrollHeight - 1) {
    window.scrollBy(0, window.innerHeight);
    await frame();
  }
}

// Each keystroke of a typed and erased search, from the input event to the next frame.
function keystrokes(page) {
  return page.evaluate(async () => {
    const box = document.getElementById('search');
    const texts = ['i', 'it', 'ite', 'item', 'item1', 'item12', 'item1', 'item', 'ite', 'it', 'i', ''];
    const times = [];
    for (const text of texts) {
      await new Promise((r) => setTimeout(r, 50));
      const start = performance.now();
      box.value = text;
      box.dispatchEvent(new Event('input'));
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r)));
      times.push(performance.now() - start);
    }
    return times.sort((a, b) => a - b);
  });
}

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-catalog-open-'));
const browser = await launchBrowser();
const rows = [];
try {
  const list = products();
  const reference = await referenceModules(dir);
  const files = {
    [`reference (${REFERENCE})`]: await catalogFile(dir, 'reference.html', reference, list),
    'this code': await catalogFile(dir, 'catalog.html', { pageModule }, list),
  };
  for (const [made, url] of Object.entries(files)) {
    const run = await opening(browser, url);
    const ms = (t) => Math.round(t);
    rows.push({
      made,
      'first rows ms': ms(run.firstRows),
      'search ms': ms(run.search),
      'all rows ms': ms(run.whole),
      'key worst ms': ms(run.keys.at(-1)),
      'key median ms': ms(run.keys[run.keys.length >> 1]),
      'typing frozen ms': ms(run.typingFrozen),
      'scroll frozen ms': ms(run.scrollFrozen),
      met:
        run.firstRows <= GOALS.firstRows &&
        run.search <= GOALS.search &&
        run.keys.at(-1) <= GOALS.keystroke &&
        Math.max(run.typingFrozen, run.scrollFrozen) <= GOALS.frozen
          ? 'yes'
          : 'NO',
    });
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log(
  `${SIZE} products with light pictures, ${WINDOW.viewport.width} × ${WINDOW.viewport.height}; goals: first rows <= ${GOALS.firstRows} ms, ` +
    `search <= ${GOALS.search} ms, keystroke <= ${GOALS.keystroke} ms, never frozen > ${GOALS.frozen} ms`,
);
console.table(rows);
