// Changes whose page was closed while they were written, in Chromium: a real page closed while an
// import of a large file writes, and the next start, which says once that the import did not finish
// and keeps no entry of it; and a write that landed while its history entry was not marked done,
// which the next start keeps without a word.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  APP_URL,
  fileSuite,
  openApp,
  listReady,
  reloadApp,
  waitForDialogs,
  storedProducts,
  seedProducts,
  chooseFile,
} from './harness.mjs';

const suite = fileSuite();

const SEEDED = [
  { id: 1, sku: 'K-1', name: 'شامپو', category: 'بهداشتی', price: 90000, status: 'موجود', stock: 1 },
  { id: 2, sku: 'K-2', name: 'کرم', category: 'آرایشی', price: 150000, status: 'موجود', stock: 1 },
];
const NOT_FINISHED =
  '«ورود از Excel (بزرگ.csv)» کامل نشد (انجام نشد): صفحه پیش از پایان ذخیره بسته شد. ' +
  'کالاها همان‌اند که پیش از آن بودند و این مورد از تاریخچه برداشته شد.';

// A list as an accounting program exports it: the stored products with new prices, then `count`
// new ones.
const csvFile = (count) => ({
  name: 'بزرگ.csv',
  mimeType: 'text/csv',
  buffer: Buffer.from(
    [
      'کد کالا,نام کالا,قیمت فروش,وضعیت',
      'K-1,شامپو,95000,موجود',
      'K-2,کرم,160000,موجود',
      ...Array.from({ length: count }, (_, i) => `N-${i},کالای ${i},${1000 + i},موجود`),
    ].join('\r\n'),
  ),
});

// The history database's summaries, oldest first.
const historySummaries = (page) =>
  page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('tarnelo_history');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const all = db.transaction('entries').objectStore('entries').getAll();
          all.onsuccess = () => {
            db.close();
            resolve(all.result);
          };
        };
      }),
  );

// A page of `context` at the app, its alerts and confirms recorded (confirms accepted).
async function startPage(context) {
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.message());
    await dialog.accept();
  });
  await page.goto(APP_URL);
  await listReady(page);
  return { page, dialogs };
}

test('a page closed while its import writes: the next start says so once; no entry, no change', async () => {
  const { context, page } = await openApp(suite.browser);
  try {
    await listReady(page);
    await seedProducts(page, SEEDED);
    await reloadApp(page);
    // Told the moment the import's write begins: the first record put into the products database.
    let begun;
    const writing = new Promise((resolve) => (begun = resolve));
    await page.exposeFunction('productWriteBegun', () => begun());
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      let told = false;
      IDBObjectStore.prototype.put = function (...args) {
        if (!told && this.transaction.db.name === 'tarnelo_v150') {
          told = true;
          window.productWriteBegun();
        }
        return put.apply(this, args);
      };
    });
    await chooseFile(page, 'label:has(#excelInput)', csvFile(30000));
    await writing;
    const pending = await historySummaries(page);
    assert.deepEqual(
      pending.map((e) => [e.kind, e.pending]),
      [['import', true]],
      'recorded as pending before the write',
    );
    await page.close();

    const next = await startPage(context);
    await waitForDialogs(next.dialogs, 1);
    assert.deepEqual(next.dialogs, [NOT_FINISHED]);
    assert.deepEqual(await storedProducts(next.page), SEEDED);
    assert.deepEqual(await historySummaries(next.page), []);
    assert.equal(await next.page.$eval('#importReportButton', (b) => b.disabled), true);
    await next.page.click('button[data-action="openHistoryModal"]');
    // The dialog lists its entries once they are read.
    await next.page.waitForFunction(() => document.getElementById('historyList').textContent !== '');
    assert.equal(await next.page.textContent('#historyList'), 'هنوز تغییری ثبت نشده است.');

    // Said once.
    await reloadApp(next.page);
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(next.dialogs.length, 1);
  } finally {
    await context.close();
  }
});

test('a write that landed while its entry was not marked done is kept, without a word', async () => {
  const { context, page } = await openApp(suite.browser);
  try {
    await listReady(page);
    await seedProducts(page, SEEDED);
    await reloadApp(page);
    // The history refuses the mark that the import's write landed, as a page closed right then.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (entry, ...rest) {
        const request = put.call(this, entry, ...rest);
        if (this.name === 'entries' && entry && entry.pending === undefined) this.transaction.abort();
        return request;
      };
    });
    await chooseFile(page, 'label:has(#excelInput)', csvFile(3));
    const imported = await page.waitForFunction(() => document.querySelectorAll('#tbody td.name').length >= 5);
    assert.ok(imported);
    assert.deepEqual(
      (await historySummaries(page)).map((e) => e.pending),
      [true],
    );
    await page.close();

    const next = await startPage(context);
    await next.page.waitForFunction(() => !document.getElementById('importReportButton').disabled);
    assert.deepEqual(
      (await historySummaries(next.page)).map((e) => [e.kind, e.pending]),
      [['import', undefined]],
    );
    assert.equal((await storedProducts(next.page)).length, 5);
    assert.deepEqual(next.dialogs, []);
  } finally {
    await context.close();
  }
});
