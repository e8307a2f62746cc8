// The toolbar's Excel export in Chromium: the products the list shows (after its filters) leave
// the page as a workbook download that an independent reader opens.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import ExcelJS from 'exceljs';
import { fileSuite, openApp, seedProducts, reloadApp } from './harness.mjs';

const PRODUCTS = [
  {
    id: 1,
    sku: 'K-1',
    name: 'کتری برقی',
    category: 'لوازم آشپزخانه',
    price: 2500000,
    status: 'موجود',
    stock: 1,
    url: 'shop.example/kettle?a=1&b=2',
    description: 'دو لیتری',
  },
  { id: 2, sku: 'L-1', name: 'لامپ', category: 'روشنایی', price: 90000, status: 'ناموجود', stock: 0, url: '' },
  { id: 3, sku: 'C-1', name: 'چراغ مطالعه', category: 'روشنایی', price: 700000, status: 'موجود', stock: 1, url: '' },
  { id: 4, sku: 'B-1', name: 'بشقاب', category: 'لوازم آشپزخانه', price: 'قیمت', status: 'موجود', stock: 1 },
];

const suite = fileSuite();

const SCOPE = (n) =>
  `خروجی\u200cها فقط ${new Intl.NumberFormat('fa-IR').format(n)} کالای فهرست فعلی را شامل می\u200cشوند.`;

// Clicks "خروجی Excel" and reads the workbook back: each row's cells A to H, a link cell as its
// text, an empty cell as ''.
async function exportWorkbook(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('button:has-text("خروجی Excel")')]);
  assert.equal(download.suggestedFilename(), 'Tarnelo-Price-List.xlsx');
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.load(await readFile(await download.path()));
  const ws = workbook.getWorksheet('لیست قیمت');
  const rows = [];
  ws.eachRow((row) =>
    rows.push(
      Array.from({ length: 8 }, (_, i) => {
        const v = row.getCell(i + 1).value;
        return v && typeof v === 'object' ? v.text : (v ?? '');
      }),
    ),
  );
  return { ws, rows };
}

test('"خروجی Excel" downloads the filtered list as Tarnelo-Price-List.xlsx', async () => {
  const { context, page, dialogs, pageErrors } = await openApp(suite.browser);
  try {
    await page.waitForFunction(() => document.getElementById('updated').textContent !== '-');
    await seedProducts(page, PRODUCTS);
    await reloadApp(page);
    assert.equal(await page.$$eval('#tbody .category-row', (rows) => rows.length), 2);
    await page.selectOption('#st', 'موجود'); // the unavailable lamp leaves the list, and the workbook
    await page.waitForFunction(() => !document.getElementById('tbody').textContent.includes('لامپ'));

    // The line under the sub-toolbar says that the outputs hold the listed products only.
    assert.equal(await page.textContent('#outputScope:visible'), SCOPE(3));

    const { ws, rows } = await exportWorkbook(page);
    assert.deepEqual(rows, [
      ['ردیف', 'لینک محصول', 'کد یا مدل', 'نام کالا', 'توضیحات', 'دستهبندی', 'قیمت (ریال)', 'وضعیت'],
      new Array(8).fill('روشنایی'),
      [1, '', 'C-1', 'چراغ مطالعه', '', 'روشنایی', 700000, 'موجود'],
      new Array(8).fill('لوازم آشپزخانه'),
      [2, '', 'B-1', 'بشقاب', '', 'لوازم آشپزخانه', 0, 'موجود'],
      [3, 'مشاهده محصول', 'K-1', 'کتری برقی', 'دو لیتری', 'لوازم آشپزخانه', 2500000, 'موجود'],
    ]);
    // The address the catalogue links to, not a path relative to the file.
    assert.equal(ws.getCell('B6').hyperlink, 'https://shop.example/kettle?a=1&b=2');
    assert.deepEqual(ws.model.merges, ['A2:H2', 'A4:H4']);
    assert.deepEqual(dialogs, [], 'the export shows no message');
    assert.deepEqual(pageErrors.map(String), []);
  } finally {
    await context.close();
  }
});

test('the only-available switch narrows the workbook too; a whole list needs no scope line', async () => {
  const { context, page, pageErrors } = await openApp(suite.browser);
  try {
    await page.waitForFunction(() => document.getElementById('updated').textContent !== '-');
    await seedProducts(page, PRODUCTS);
    await page.reload();
    await page.waitForFunction(() => document.querySelectorAll('#tbody .category-row').length === 2);
    assert.equal(await page.isHidden('#outputScope'), true);
    await page.fill('#q', 'چراغ');
    assert.equal(await page.textContent('#outputScope:visible'), SCOPE(1));
    await page.fill('#q', '');
    assert.equal(await page.isHidden('#outputScope'), true);

    await page.check('#onlyAvailableOutput');
    const { rows } = await exportWorkbook(page);
    assert.deepEqual(
      rows.map((r) => r[3]),
      ['نام کالا', 'روشنایی', 'چراغ مطالعه', 'لوازم آشپزخانه', 'بشقاب', 'کتری برقی'],
    );
    assert.deepEqual(pageErrors.map(String), []);
  } finally {
    await context.close();
  }
});

test('with "همه قیمت‌ها" chosen in the settings, the workbook carries all five prices', async () => {
  const { context, page, dialogs, pageErrors } = await openApp(suite.browser);
  try {
    await page.waitForFunction(() => document.getElementById('updated').textContent !== '-');
    await seedProducts(page, [{ ...PRODUCTS[2], discountPrice: 650000, purchasePrice: 500000, consumerPrice: 750000 }]);
    await page.reload();
    await page.waitForFunction(() => document.querySelectorAll('#tbody .category-row').length === 1);
    await page.click('button[data-action="openSettingsModal"]');
    await page.selectOption('#sExportPrices', 'all');
    await page.click('#settingsModal button[data-action="saveSettings"]');
    await page.waitForFunction(() => !document.getElementById('settingsModal').classList.contains('show'));

    const { ws } = await exportWorkbook(page);
    const row = (r) => Array.from({ length: 12 }, (_, i) => ws.getRow(r).getCell(i + 1).value);
    assert.deepEqual(row(1).slice(6), [
      'قیمت (ریال)',
      'قیمت تخفیفدار (ریال)',
      'قیمت خرید (ریال)',
      'قیمت همکاری (ریال)',
      'قیمت مصرفکننده (ریال)',
      'وضعیت',
    ]);
    assert.deepEqual(row(3).slice(6), [700000, 650000, 500000, 0, 750000, 'موجود']);
    assert.deepEqual(ws.model.merges, ['A2:L2']);
    assert.equal(dialogs.length, 1, 'only the settings saved alert');
    assert.deepEqual(pageErrors.map(String), []);
  } finally {
    await context.close();
  }
});
