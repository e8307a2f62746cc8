// The products an import's file left out, in Chromium through the report's real controls: the
// section "در این فایل نبود", its two actions each asked first and undone from the history, and a
// file that reached fewer than half of the products, which gets no such section.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  fileSuite,
  withApp,
  reloadApp,
  waitForDialogs,
  storedProducts,
  storedPriceHistories,
  seedPriceHistories,
  chooseFile,
} from './harness.mjs';

fileSuite();

const SEEDED = Array.from({ length: 6 }, (_, i) => ({
  id: i + 1,
  sku: `K-${i + 1}`,
  name: `کالا ${i + 1}`,
  category: 'عمومی',
  price: 1000 * (i + 1),
  status: 'موجود',
  stock: 1,
}));

// A week's list: the codes given, each at its stored price, and one new product.
const csvOf = (numbers) => ({
  name: 'هفته.csv',
  mimeType: 'text/csv',
  buffer: Buffer.from(
    [
      'کد کالا,نام کالا,قیمت فروش,وضعیت',
      ...numbers.map((n) => `K-${n},کالا ${n},${1000 * n},موجود`),
      'K-99,کالا تازه,500,موجود',
    ].join('\r\n'),
  ),
});

async function importAndOpenReport(page, app, file) {
  const shown = app.dialogs.length;
  await chooseFile(page, 'label:has(#excelInput)', file);
  await waitForDialogs(app.dialogs, shown + 2);
  await page.click('#importReportButton');
  await page.waitForSelector('#importReportModal.show');
}

// The section as shown: its title and count, and its rows as "code name".
const missingSection = (page) =>
  page.$$eval('#importReportSections .report-missing', (sections) =>
    sections.map((s) => [
      s.querySelector('h3').textContent.trim(),
      [...s.querySelectorAll('tbody tr')].map((tr) => [...tr.cells].map((c) => c.textContent).join(' ')),
    ]),
  );

// Presses the button of the history dialog's row `index` (0: newest) and waits until the row shows
// the other one. Resolves with the row as "label, detail, count".
async function undoRow(page, index) {
  await page.click('button[data-action="openHistoryModal"]');
  await page.waitForSelector('#historyModal.show');
  const row = `#historyList .history-item:nth-child(${index + 1})`;
  const button = `${row} button`;
  const label = await page.textContent(button);
  const shown = await page.$eval(row, (r) => [
    r.querySelector('b').textContent,
    r.querySelector('.history-detail').textContent,
    r.querySelector('.history-count').textContent,
  ]);
  await page.click(button);
  await page.waitForFunction(
    ([selector, was]) =>
      document.querySelector(selector)?.textContent !== was && !document.querySelector(selector).disabled,
    [button, label],
  );
  await page.click('#historyModal button[data-action="closeHistoryModal"]');
  return shown;
}

test('the products left out: listed, marked unavailable, removed, each asked first and undone', async () => {
  // Declined first, then accepted: marking; removal declined, then accepted; the undos.
  const answers = [false, true, false, true, true, true];
  await withApp(
    async (page, app) => {
      // Every stored product has a price history: a removed one takes its history with it.
      const at = new Date().toISOString();
      await seedPriceHistories(
        page,
        SEEDED.map((p) => ({ id: p.id, changes: [{ at, field: 'price', from: 500, to: p.price, source: 'ویرایش' }] })),
      );
      await importAndOpenReport(page, app, csvOf([1, 2, 3, 4]));
      // The two alerts are as they were: the section's count shows in the report only.
      assert.deepEqual(
        app.dialogs.map((d) => d.message.split('\n').length),
        [4, 4],
      );
      assert.deepEqual(await missingSection(page), [['در این فایل نبود (۲)', ['K-5 کالا 5', 'K-6 کالا 6']]]);

      const beforeMarking = await storedProducts(page);
      const marking = 'button[data-action="markMissingUnavailable"]';
      await page.click(marking);
      await waitForDialogs(app.dialogs, 3);
      assert.deepEqual(app.dialogs[2], { type: 'confirm', message: '۲ کالایی که در این فایل نبود «ناموجود» شود؟' });
      assert.deepEqual(await storedProducts(page), beforeMarking, 'declined: nothing written');
      await page.click(marking);
      await waitForDialogs(app.dialogs, 5);
      assert.equal(app.dialogs[4].message, '۲ کالا ناموجود شد.');
      const marked = await storedProducts(page);
      assert.deepEqual(
        marked.filter((p) => p.status === 'ناموجود').map((p) => [p.id, p.stock]),
        [
          [5, 0],
          [6, 0],
        ],
      );
      assert.deepEqual(marked.slice(0, 4), beforeMarking.slice(0, 4), 'the products in the file are left alone');
      assert.deepEqual(marked.slice(6), beforeMarking.slice(6));

      const removing = 'button[data-action="removeMissing"]';
      await page.click(removing);
      await waitForDialogs(app.dialogs, 6);
      assert.match(app.dialogs[5].message, /^۲ کالایی که در این فایل نبود حذف شود؟/);
      assert.equal((await storedProducts(page)).length, 7, 'declined: nothing removed');
      await page.click(removing);
      await waitForDialogs(app.dialogs, 8);
      assert.equal(app.dialogs[7].message, '۲ کالا حذف شد.');
      assert.deepEqual(
        (await storedProducts(page)).map((p) => p.id),
        [1, 2, 3, 4, 7],
      );
      const { histories } = await storedPriceHistories(page);
      assert.deepEqual(
        Object.keys(histories).map(Number),
        [1, 2, 3, 4, 7],
        'the price histories went with the products',
      );
      assert.equal(
        await page.$$eval('#tbody td.name', (cells) => cells.filter((c) => c.textContent.includes('کالا 5')).length),
        0,
      );
      await page.click('#importReportModal button[data-action="closeImportReport"]');

      // Each action is one entry of the history, named by its button and the file; undone newest first
      // (an undone entry stays in its place).
      assert.deepEqual(await undoRow(page, 0), ['حذف این کالاها', 'هفته.csv', '۲ کالا']);
      assert.deepEqual(await storedProducts(page), marked, 'the removal undone: the records as they were');
      assert.deepEqual(await undoRow(page, 1), ['ناموجود کردن این کالاها', 'هفته.csv', '۲ کالا']);
      assert.deepEqual(await storedProducts(page), beforeMarking, 'the marking undone');

      // Kept with the import's entry: the section is there after a reload.
      await reloadApp(page);
      await page.click('#importReportButton');
      await page.waitForSelector('#importReportModal.show');
      assert.equal((await missingSection(page))[0][1].length, 2);
    },
    { products: SEEDED, answers },
  );
});

test('a file that reached fewer than half of the products gets no such section', async () => {
  await withApp(
    async (page, app) => {
      await importAndOpenReport(page, app, csvOf([1, 2]));
      assert.deepEqual(await missingSection(page), []);
    },
    { products: SEEDED },
  );
});
