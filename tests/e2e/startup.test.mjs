// The page before its stored products are read: a start made slow for real (a second page keeps
// a write transaction open on the store, so the page's read waits for it) and a start whose read
// fails. Nothing may read or write the product set in that time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  PRODUCTS_DB,
  dropListCopy,
  fileSuite,
  breakStore,
  listReady,
  openApp,
  seedProducts,
  storedProducts,
  waitForDialogs,
  APP_URL,
} from './harness.mjs';
import { listLines, counters, fa, openCategories, addCategory, byId } from './products-ui.mjs';

const LOADING = 'در حال بارگذاری کالاها…';
const LOAD_FAILED = 'کالاهای ذخیره\u200cشده خوانده نشدند؛ صفحه را دوباره باز کنید.';
// Every control whose operation reads or writes the product set.
const HELD = [
  'openProductModal',
  'openCategoryModal',
  'exportXlsx',
  'exportInteractiveHtml',
  'preparePrint',
  'exportBackup',
  'exportSourceBackup',
  'clearAllData',
  'exportAllPackage',
  'importBackup',
  'importExcel',
];

const WORKBOOK = new URL('../fixtures/libreoffice/five-prices.xlsx', import.meta.url).pathname;
const STORED = [
  { id: 1, name: 'دریل', category: 'ابزار', price: 4500000, status: 'موجود', stock: 1 },
  { id: 2, name: 'پیچ\u200cگوشتی', category: 'ابزار', price: 350000, status: 'ناموجود', stock: 0 },
];

const suite = fileSuite();

function heldControls(page) {
  return page.$$eval(
    '[data-action]',
    (controls, names) =>
      Object.fromEntries(
        controls.filter((c) => names.includes(c.dataset.action)).map((c) => [c.dataset.action, c.disabled]),
      ),
    HELD,
  );
}

// Keeps a write transaction on the product store open in `page` (re-arming one request after
// another) until released: every other page's read of the store waits for it meanwhile.
function holdStore(page) {
  return page.evaluate(
    (name) =>
      new Promise((resolve) => {
        const open = indexedDB.open(name);
        open.onsuccess = () => {
          const db = open.result;
          const store = db.transaction('products', 'readwrite').objectStore('products');
          window.releaseStore = false;
          const spin = () => {
            if (!window.releaseStore) store.count().onsuccess = spin;
            else db.close();
          };
          spin();
          resolve();
        };
      }),
    PRODUCTS_DB,
  );
}

test('a slow start: the list says it is loading, no figures, every product operation waits', async () => {
  const app = await openApp(suite.browser);
  const { page, context, dialogs, pageErrors } = app;
  try {
    await listReady(page);
    await seedProducts(page, STORED);
    const other = await context.newPage();
    await other.goto(APP_URL);
    await listReady(other);
    await holdStore(other);
    // A start without the list's light copy, which would stand in for the products meanwhile.
    await dropListCopy(page);

    const downloads = [];
    page.on('download', (d) => downloads.push(d.suggestedFilename()));
    await page.reload({ waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.querySelector('#tbody td'));
    assert.deepEqual(await listLines(page), [LOADING]);
    assert.deepEqual(await counters(page), ['…', '…', '…', '…']);
    assert.deepEqual(await heldControls(page), Object.fromEntries(HELD.map((name) => [name, true])));

    // The user acts at once: a backup, a category, a search. None of them runs.
    await page.click('button[data-action="exportBackup"]', { force: true });
    await page.click('button[data-action="openCategoryModal"]', { force: true });
    await page.click('button[data-action="openProductModal"]', { force: true });
    await page.fill('#q', 'دریل');
    // A workbook handed to the held chooser (as a script or a dropped file could) is not read.
    await page.setInputFiles('#excelInput', WORKBOOK);
    await page.waitForTimeout(300);
    assert.deepEqual(await listLines(page), [LOADING]);
    assert.deepEqual(downloads, []);
    assert.equal(await page.$$eval('.modal.show', (open) => open.length), 0);
    assert.equal(await page.textContent('#updated'), '-');

    await other.evaluate(() => (window.releaseStore = true));
    await listReady(page);
    await page.fill('#q', '');
    assert.deepEqual(await listLines(page), [`# ابزار (${fa(2)} کالا)`, '۱ پیچ\u200cگوشتی', '۲ دریل']);
    assert.deepEqual(await counters(page), [fa(2), fa(1), fa(1), fa(1)]);
    assert.deepEqual(await heldControls(page), Object.fromEntries(HELD.map((name) => [name, false])));

    // Now the same operations see the whole set: the new category's product takes the next id.
    await openCategories(page);
    await addCategory(page, 'رنگ');
    await waitForDialogs(dialogs, 1);
    const stored = await byId(page);
    assert.deepEqual(Object.keys(stored), ['1', '2', '3']);
    assert.equal(stored[1].name, 'دریل');
    assert.equal(stored[3].category, 'رنگ');

    // The same workbook chosen again once the products are read is imported.
    await page.setInputFiles('#excelInput', WORKBOOK);
    await waitForDialogs(dialogs, 3);
    assert.match(dialogs[1].message, /^ورود اطلاعات انجام شد\./);
    assert.ok(Object.keys(await byId(page)).length > 3, "the workbook's products are stored");
    assert.deepEqual(pageErrors.map(String), []);
  } finally {
    await context.close();
  }
});

test('a start whose read fails: the alert, the list says so, and nothing can write', async () => {
  const app = await openApp(suite.browser);
  const { page, context, dialogs } = app;
  try {
    await listReady(page);
    await seedProducts(page, STORED);
    // A later version of the store (as a newer page would leave it) cannot be opened by this page.
    await breakStore(page);
    await page.reload();
    await waitForDialogs(dialogs, 1);
    assert.match(dialogs[0].message, /^خطا در اجرای برنامه: VersionError: \S/);
    assert.deepEqual(await listLines(page), [LOAD_FAILED]);
    assert.deepEqual(await counters(page), ['-', '-', '-', '-']);
    assert.deepEqual(await heldControls(page), Object.fromEntries(HELD.map((name) => [name, true])));
    await page.click('button[data-action="clearAllData"]', { force: true });
    await page.waitForTimeout(200);
    assert.equal(dialogs.length, 1, 'no question is asked');
    assert.deepEqual(
      (await storedProducts(page)).map((p) => p.id),
      [1, 2],
    );
  } finally {
    await context.close();
  }
});
