// The report of the last import in Chromium, through its button and dialog: sections and reasons
// for a workbook that adds, changes, leaves alone and skips rows; its search; its workbook download
// read by an independent reader; the report after a reload; and its undo.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import ExcelJS from 'exceljs';
import {
  HISTORY_DB,
  fileSuite,
  withApp,
  reloadApp,
  waitForDialogs,
  storedProducts,
  seedProducts,
  chooseFile,
} from './harness.mjs';
import { fa } from './products-ui.mjs';
import { XLSX_TYPE, excelJsWorkbook } from './xlsx-workbooks.mjs';

const faCount = (n) => Number(n).toLocaleString('fa-IR');
const summary = (added, updated, skipped) =>
  `ورود اطلاعات انجام شد.\nکالای جدید: ${faCount(added)}\nبه‌روزرسانی: ${faCount(updated)}\nردیف ردشده: ${faCount(skipped)}`;
const report = (added, price, status) =>
  `گزارش تغییرات Excel\nکالای جدید: ${faCount(added)}\nتغییر قیمت: ${faCount(price)}\nتغییر وضعیت: ${faCount(status)}`;

fileSuite();

const SEEDED = [
  { id: 1, sku: 'L-1', name: 'لامپ', description: '', category: 'روشنایی', price: 100000, status: 'موجود', stock: 1 },
  { id: 2, sku: 'P-1', name: 'پریز', description: 'قدیمی', category: 'برق', price: 50000, status: 'موجود', stock: 1 },
  { id: 3, sku: 'C-1', name: 'کابل', description: '', category: 'برق', price: 7000, status: 'موجود', stock: 1 },
];

// Our own workbook's layout: a category heading row, a price change, another change, a row that
// changes nothing, a new product given twice, and a row without a name.
const workbook = () =>
  excelJsWorkbook((ws) => {
    ws.addRow(['ردیف', 'لینک محصول', 'کد یا مدل', 'نام کالا', 'توضیحات', 'دستهبندی', 'قیمت (ریال)', 'وضعیت']);
    ws.addRow(['روشنایی']);
    ws.addRow([1, '', 'L-1', 'لامپ', '', 'روشنایی', 120000, 'موجود']);
    ws.addRow([2, '', 'P-1', 'پریز', 'سفید', 'برق', 50000, 'موجود']);
    ws.addRow([3, '', 'C-1', 'کابل', '', 'برق', 7000, 'موجود']);
    ws.addRow([4, '', 'N-1', 'سه راهی', '', 'برق', 9000, 'ناموجود']);
    ws.addRow([5, '', 'n-1', 'سه راهی', '', 'برق', 9500, 'ناموجود']);
    ws.addRow([6, '', 'X-1', '', '', 'برق', 1, 'موجود']);
  });

const EXPECTED_SECTIONS = [
  ['کالاهای جدید', [[fa(7), 'n-1', 'سه راهی', `قیمت فروش: ${fa(9500)} ریال`]]],
  ['تغییر قیمت', [[fa(3), 'L-1', 'لامپ', `قیمت فروش: ${fa(100000)} ریال ← ${fa(120000)} ریال`]]],
  ['سایر تغییرات', [[fa(4), 'P-1', 'پریز', 'توضیحات: قدیمی ← سفید']]],
  [
    'ردیف‌های ردشده',
    [
      [fa(2), '', '', 'ردیف عنوان دسته‌بندی «روشنایی» است، نه کالا.'],
      [fa(6), 'N-1', 'سه راهی', 'ردیف ۷ همین کالا را دوباره آورده و جای این ردیف را گرفته است.'],
      [fa(8), '', '', 'نام کالا خالی است.'],
    ],
  ],
];

// The dialog as the user sees it: file name, counts, and each section's title and visible rows.
function shownReport(page) {
  return page.$eval('#importReportModal', (modal) => {
    const text = (el) => el.textContent.trim();
    return {
      file: text(modal.querySelector('#importReportFile b')),
      counts: [...modal.querySelectorAll('#importReportCounts .stat')].map((s) => [
        text(s.querySelector('span')),
        text(s.querySelector('b')),
      ]),
      sections: [...modal.querySelectorAll('.report-section')]
        .filter((s) => !s.hidden)
        .map((s) => [
          s.querySelector('h3').firstChild.textContent.trim(),
          [...s.querySelectorAll('tbody tr')].filter((tr) => !tr.hidden).map((tr) => [...tr.cells].map(text)),
        ]),
    };
  });
}

async function openReport(page) {
  await page.waitForFunction(() => !document.getElementById('importReportButton').disabled);
  await page.click('#importReportButton');
  await page.waitForSelector('#importReportModal.show');
}

test('the report: sections and reasons, search, download, after a reload, and its undo', async () => {
  await withApp(async (page, app) => {
    await seedProducts(page, SEEDED);
    await reloadApp(page);
    assert.equal(await page.$eval('#importReportButton', (b) => b.disabled), true, 'no import yet');

    await chooseFile(page, 'label:has(#excelInput)', {
      name: 'فهرست.xlsx',
      mimeType: XLSX_TYPE,
      buffer: await workbook(),
    });
    await waitForDialogs(app.dialogs, 2);
    // The two alerts come first, as they always did.
    assert.deepEqual(
      app.dialogs.map((d) => d.message),
      [summary(1, 4, 2), report(1, 1, 0)],
    );

    await openReport(page);
    const expected = {
      file: 'فهرست.xlsx',
      counts: [
        ['کالای جدید', fa(1)],
        ['تغییر کرده', fa(2)],
        ['بدون تغییر', fa(1)],
        ['ردیف ردشده', fa(3)],
      ],
      sections: EXPECTED_SECTIONS,
    };
    assert.deepEqual(await shownReport(page), expected);

    // The search matches codes, names, values in either digits and reasons; sections without a
    // match are hidden, and an empty box shows everything again.
    const searches = [
      ['l-1', ['تغییر قیمت']],
      ['120000', ['تغییر قیمت']],
      ['سه راهی', ['کالاهای جدید', 'ردیف‌های ردشده']],
      ['خالی', ['ردیف‌های ردشده']],
    ];
    for (const [query, titles] of searches) {
      await page.fill('#importReportSearch', query);
      const shown = (await shownReport(page)).sections;
      assert.deepEqual(
        shown.map(([title]) => title),
        titles,
        query,
      );
    }
    await page.fill('#importReportSearch', '');
    assert.deepEqual((await shownReport(page)).sections, EXPECTED_SECTIONS);

    // The download, read by an independent reader: one right-to-left sheet, header frozen.
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('#importReportModal button[data-action="downloadImportReport"]'),
    ]);
    assert.match(download.suggestedFilename(), /^Tarnelo-Import-Report-\d{4}-\d\d-\d\d\.xlsx$/);
    const book = new ExcelJS.Workbook();
    await book.xlsx.load(await readFile(await download.path()));
    assert.equal(book.worksheets.length, 1);
    const [ws] = book.worksheets;
    assert.deepEqual([ws.views[0].rightToLeft, ws.views[0].state, ws.views[0].ySplit], [true, 'frozen', 1]);
    const values = [];
    ws.eachRow((r) => values.push(Array.from({ length: 5 }, (_, i) => r.getCell(i + 1).value ?? null)));
    assert.deepEqual(
      values,
      [
        ['ردیف فایل', 'بخش', 'کد', 'نام کالا', 'جزئیات'],
        [7, 'کالاهای جدید', 'n-1', 'سه راهی', 'قیمت فروش: 9500 ریال'],
        [3, 'تغییر قیمت', 'L-1', 'لامپ', 'قیمت فروش: 100000 ریال ← 120000 ریال'],
        [4, 'سایر تغییرات', 'P-1', 'پریز', 'توضیحات: قدیمی ← سفید'],
        [2, 'ردیف‌های ردشده', null, null, 'ردیف عنوان دسته‌بندی «روشنایی» است، نه کالا.'],
        [6, 'ردیف‌های ردشده', 'N-1', 'سه راهی', 'ردیف ۷ همین کالا را دوباره آورده و جای این ردیف را گرفته است.'],
        [8, 'ردیف‌های ردشده', null, null, 'نام کالا خالی است.'],
      ].map((row) => row.map((v) => (v === '' ? null : v))),
    );

    // After a reload the report comes from the history.
    await reloadApp(page);
    await openReport(page);
    assert.deepEqual(await shownReport(page), expected);

    // Its undo: asked first, then the list is as it was before the import.
    const asked = app.dialogs.length;
    await page.click('#importReportUndo');
    await page.waitForFunction(() => document.getElementById('importReportUndone').textContent !== '');
    assert.equal(app.dialogs[asked].type, 'confirm');
    assert.deepEqual(await storedProducts(page), SEEDED);
    assert.equal(await page.$eval('#importReportUndo', (b) => b.disabled), true);
  });
});

test('when the history cannot record the import and the user stops, nothing changes', async () => {
  await withApp(
    async (page, app) => {
      await seedProducts(page, SEEDED);
      await reloadApp(page);
      // The history's record is the import's first write; its transaction fails.
      await page.evaluate((history) => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          const request = put.apply(this, args);
          if (this.transaction.db.name === history) this.transaction.abort();
          return request;
        };
      }, HISTORY_DB);
      await chooseFile(page, 'label:has(#excelInput)', {
        name: 'list.xlsx',
        mimeType: XLSX_TYPE,
        buffer: await workbook(),
      });
      await waitForDialogs(app.dialogs, 2);
      assert.deepEqual(
        app.dialogs.map((d) => d.type),
        ['confirm', 'alert'],
      );
      assert.equal(app.dialogs[1].message, report(0, 0, 0));
      assert.deepEqual(await storedProducts(page), SEEDED);
      // The page's own list was put back too: a later edit writes nothing of the stopped import.
      assert.deepEqual(await page.$$eval('#tbody td.name', (cells) => cells.map((c) => c.textContent.trim())), [
        'پریز',
        'کابل',
        'لامپ',
      ]);
      assert.equal(await page.$eval('#importReportButton', (b) => b.disabled), true);
    },
    { answers: [false] },
  );
});
