// A catalogue of 8,000 pictured products opened on a phone (390 × 844, touch) from its file: its
// first rows are on screen before the file has loaded, every row is in the document soon after,
// search and selects reach rows not drawn yet, headings without a match step aside, and printing
// holds every product.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from './harness.mjs';
import { pageModule } from '../../web/page-module.mjs';

const { buildCatalog } = await pageModule('output/catalog.js');

const COUNT = 8000;
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
// A small PNG, as light pictures are small.
const PICTURE =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAGElEQVR4nGNk' +
  'YPjPQApgIkn1qIZRDcNKAwA/PQEfMqnB9wAAAABJRU5ErkJggg==';
const SETTINGS = { storeName: 'فروشگاه نمونه', listNumber: 7, phone: '021-5550', priceMode: 'sale', theme: 'classic' };

const products = Array.from({ length: COUNT }, (_, k) => ({
  id: k + 1,
  sku: `C-${k + 1}`,
  name: `Item${k + 1}`,
  description: k % 3 ? `وصف ${k + 1}` : '',
  category: `دسته ${(k + 1) % 23}`,
  price: (k + 1) * 1000,
  status: (k + 1) % 5 ? 'موجود' : 'ناموجود',
  imageData: PICTURE,
}));

let browser;
let workDir;
before(async () => {
  browser = await launchBrowser();
  workDir = mkdtempSync(join(tmpdir(), 'tarnelo-progressive-'));
});
after(async () => {
  await browser?.close();
  if (workDir) rmSync(workDir, { recursive: true, force: true });
});

function catalogFile(theme) {
  const path = join(workDir, `catalog-${theme}.html`);
  writeFileSync(path, buildCatalog({ products, settings: { ...SETTINGS, theme } }));
  return pathToFileURL(path).href;
}

// The catalogue opened on a phone; `script` runs in it before its own.
async function openCatalog(url, script = () => {}) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.addInitScript(script);
  await page.goto(url, { waitUntil: 'commit' });
  return { context, page, errors };
}

// The products shown (not hidden), by name.
const shownNames = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.item')]
      .filter((el) => el.getClientRects().length)
      .map((el) => el.querySelector('.name').firstChild.textContent),
  );
// Names in the catalogue's order: categories in order of first occurrence.
function inCatalogueOrder(list) {
  const order = [...new Set(products.map((p) => p.category))];
  return [...list]
    .sort((a, b) => order.indexOf(a.category) - order.indexOf(b.category) || a.id - b.id)
    .map((p) => p.name);
}
const shownHeadings = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.cat')].filter((el) => el.getClientRects().length).map((el) => el.dataset.cat),
  );

test('8,000 products on a phone: first rows painted before the load event, every row soon after', async () => {
  const { context, page, errors } = await openCatalog(catalogFile('classic'), () => {
    // At each frame before the load event, how many products the frame paints.
    window.framesBeforeLoad = [];
    const frame = () => {
      if (document.readyState === 'complete') return;
      window.framesBeforeLoad.push(document.querySelectorAll('.item').length);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  try {
    await page.waitForLoadState('load');
    const frames = await page.evaluate(() => window.framesBeforeLoad);
    // A busy machine may paint a frame while the parser has read only the first row or two.
    const painted = Math.max(0, ...frames);
    assert.ok(painted >= 10 && painted < COUNT, `a frame painted the first ${painted} rows before the load event`);
    const [first] = await page.evaluate(() => {
      const row = document.querySelector('.item');
      return [row.getBoundingClientRect().top < innerHeight];
    });
    assert.ok(first, 'the first row is on the screen');
    await page.waitForFunction((n) => document.querySelectorAll('.item').length === n, COUNT, { timeout: 180000 });
    const order = await page.evaluate(() =>
      [...document.querySelectorAll('.item td:first-child')].map((td) => td.textContent),
    );
    assert.deepEqual(
      order,
      products.map((_, k) => (k + 1).toLocaleString('fa-IR', { useGrouping: false })),
      'every row in its place, in order',
    );
    assert.equal(await page.evaluate(() => document.getElementById('rest')), null, 'the data is let go');
    const number = await page.evaluate(() => {
      const cell = [...document.querySelectorAll('.item')].at(-1).cells[0];
      cell.scrollIntoView();
      return [cell.textContent, cell.scrollWidth <= cell.clientWidth];
    });
    assert.deepEqual(number, ['۸۰۰۰', true], 'a four-digit row number fits its cell');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('search and selects reach rows not drawn yet; headings without a match step aside', async () => {
  // No idle time: only the first screen is drawn, unless search or selects draw more.
  const { context, page, errors } = await openCatalog(catalogFile('modern'), () => {
    window.requestIdleCallback = () => 0;
  });
  try {
    await page.waitForLoadState('load');
    const drawn = await page.evaluate(() => document.querySelectorAll('.item').length);
    assert.ok(drawn < 200, `${drawn} rows drawn`);
    assert.equal(await page.locator('text=Item7999').count(), 0, 'Item7999 is drawn nowhere yet');

    await page.fill('#search', 'item7999');
    assert.deepEqual(await shownNames(page), ['Item7999']);
    assert.deepEqual(await shownHeadings(page), ['دسته 18'], 'the headings without a match are hidden');
    // A run shown again is measured once the browser has placed it near the view, a frame later.
    const height = await page.evaluate(async () => {
      for (let frames = 0; frames < 3; frames++) await new Promise((r) => requestAnimationFrame(r));
      return document.documentElement.scrollHeight / innerHeight;
    });
    assert.ok(height < 1.5, `one match leaves no room kept for the rows it hides (${height} screens)`);
    await page.fill('#search', 'c-799');
    assert.deepEqual(await shownNames(page), inCatalogueOrder(products.filter((p) => /^C-799/.test(p.sku))));

    await page.fill('#search', '');
    await page.selectOption('#fcat', 'دسته 22');
    const inCategory = products.filter((p) => p.category === 'دسته 22').map((p) => p.name);
    assert.ok(inCategory.length > 80, 'more matches than a filter step draws at once');
    const first = await shownNames(page);
    assert.ok(first.length >= 20, 'a screen of matches is drawn at once');
    assert.deepEqual(first, inCategory.slice(0, first.length));
    await page.selectOption('#fst', 'ناموجود');
    const unavailable = products.filter((p) => p.category === 'دسته 22' && p.status === 'ناموجود').map((p) => p.name);
    assert.deepEqual(await shownNames(page), unavailable, 'down to the last one, drawn nowhere before');
    assert.deepEqual(await shownHeadings(page), ['دسته 22']);

    await page.selectOption('#fcat', '');
    await page.selectOption('#fst', '');
    const headings = await shownHeadings(page);
    assert.ok(headings.length >= 2, 'with nothing narrowing the list, drawn headings show again');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("on a wide screen every drawn row keeps to the head's columns, in both table templates", async () => {
  for (const theme of ['classic', 'compact']) {
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
    const page = await context.newPage();
    try {
      await page.goto(catalogFile(theme));
      await page.waitForFunction((n) => document.querySelectorAll('.item').length === n, COUNT, { timeout: 180000 });
      const misaligned = await page.evaluate(() => {
        const edges = (cells) =>
          [...cells].map((c) => [
            Math.round(c.getBoundingClientRect().left),
            Math.round(c.getBoundingClientRect().right),
          ]);
        const head = JSON.stringify(edges(document.querySelectorAll('thead th')));
        const rows = document.querySelectorAll('.item');
        return [rows[0], rows[rows.length >> 1], rows[rows.length - 1]]
          .map((row) => {
            row.scrollIntoView();
            return JSON.stringify(edges(row.cells));
          })
          .filter((cells) => cells !== head);
      });
      assert.deepEqual(misaligned, [], `${theme}: cells under their headings`);
    } finally {
      await context.close();
    }
  }
});

test('printing the catalogue, even before its rows are drawn, holds every product', async () => {
  const { context, page, errors } = await openCatalog(catalogFile('pricelist'), () => {
    window.requestIdleCallback = () => 0;
  });
  try {
    await page.waitForLoadState('load');
    assert.ok((await page.evaluate(() => document.querySelectorAll('.item').length)) < COUNT);
    const path = join(workDir, 'catalog.pdf');
    await page.pdf({ path, format: 'A4', preferCSSPageSize: true });
    const text = execFileSync('pdftotext', [path, '-']).toString('utf8');
    const seen = [...text.matchAll(/Item(\d+)\b/g)].map((m) => Number(m[1]));
    assert.equal(seen.length, COUNT, 'each product once');
    assert.equal(new Set(seen).size, COUNT, 'every product printed');
    assert.ok(!text.includes('▼'), 'on paper the headings carry no arrow');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
