// The search in Chromium, typed into the list's search box and into the downloaded catalogue's:
// Arabic and Persian letters, Persian and ASCII digits, half-spaces and blanks find each other.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { fileSuite, withApp, reloadApp, seedProducts } from './harness.mjs';
import { fa } from './products-ui.mjs';

const AVAILABLE = 'موجود';

fileSuite();
let workDir;
before(() => {
  workDir = mkdtempSync(join(tmpdir(), 'tarnelo-search-'));
});
after(() => {
  if (workDir) rmSync(workDir, { recursive: true, force: true });
});

const product = (id, name, fields = {}) => ({
  id,
  sku: '',
  name,
  category: 'عمومی',
  status: AVAILABLE,
  stock: 1,
  url: '',
  imageName: '',
  imageData: '',
  price: 1000,
  ...fields,
});

// Stored as supplier files and Arabic keyboards write them.
const PRODUCTS = [
  product(1, 'لامپ كم‌مصرف', { sku: '123' }),
  product(2, 'كابل مسي', { description: 'خم مي شود' }),
  product(3, 'Lamp', { sku: 'L-۴۵' }),
  product(4, 'پریز برق'),
];

// What a user types, and the products it finds.
const SEARCHES = [
  ['کم مصرف', ['لامپ كم‌مصرف']],
  ['کممصرف', ['لامپ كم‌مصرف']],
  ['۱۲۳', ['لامپ كم‌مصرف']],
  ['کابل مسی', ['كابل مسي']],
  ['می‌شود', ['كابل مسي']],
  ['l-45', ['Lamp']],
  ['LAMP', ['Lamp']],
  ['پریزبرق', ['پریز برق']],
];

async function typeInto(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

test('the list and the downloaded catalogue find what a Persian keyboard types', async () => {
  await withApp(async (page, app) => {
    await seedProducts(page, PRODUCTS);
    await reloadApp(page);
    const listNames = () => page.$$eval('#tbody td.name', (cells) => cells.map((c) => c.textContent));
    for (const [typed, names] of SEARCHES) {
      await typeInto(page, '#q', typed);
      await page.waitForFunction((n) => document.getElementById('count').textContent === n, fa(names.length));
      assert.deepEqual(await listNames(), names, `list: ${typed}`);
    }

    await typeInto(page, '#q', '');
    const [file] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[data-action="exportInteractiveHtml"]'),
    ]);
    const path = join(workDir, file.suggestedFilename());
    writeFileSync(path, readFileSync(await file.path()));
    const catalog = await app.context.newPage();
    await catalog.goto(pathToFileURL(path).href);
    // A name cell holds the name, then the code in its own element.
    const shownNames = () =>
      catalog.$$eval('tr.item:not([hidden]) td.name', (cells) => cells.map((c) => c.firstChild.textContent));
    for (const [typed, names] of SEARCHES) {
      await typeInto(catalog, '#search', typed);
      assert.deepEqual((await shownNames()).sort(), [...names].sort(), `catalogue: ${typed}`);
    }
    await catalog.close();
  });
});
