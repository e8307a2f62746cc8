// Files from real programs through the import's file chooser: CSV in every form LibreOffice Calc
// saves it, our template filled in and saved as CSV, a workbook with all five prices, our own
// "all prices" export edited and brought back, Arabic letters matching Persian ones, and CSV files
// that cannot be read. The fixtures come from tests/fixtures/make-libreoffice-fixtures.sh.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileSuite, withApp, waitForDialogs, storedProducts, chooseFile } from './harness.mjs';

const AVAILABLE = 'موجود';
const UNAVAILABLE = 'ناموجود';
const IMPORT_FAILED = 'خطا در ورود فایل Excel: ';
const faCount = (n) => Number(n).toLocaleString('fa-IR');
const summary = (added, updated, skipped) =>
  `ورود اطلاعات انجام شد.\nکالای جدید: ${faCount(added)}\nبه‌روزرسانی: ${faCount(updated)}\nردیف ردشده: ${faCount(skipped)}`;
const report = (added, price, status) =>
  `گزارش تغییرات Excel\nکالای جدید: ${faCount(added)}\nتغییر قیمت: ${faCount(price)}\nتغییر وضعیت: ${faCount(status)}`;
const XLSX_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

const fixture = (name) => readFileSync(new URL(`../fixtures/libreoffice/${name}`, import.meta.url));

fileSuite();

// Chooses the file through the "ورود از Excel" button and returns the two alerts that follow.
async function importFile({ page, dialogs }, name, buffer) {
  const start = dialogs.length;
  const mimeType = name.endsWith('.csv') ? 'text/csv' : XLSX_TYPE;
  await chooseFile(page, 'label:has(#excelInput)', { name, mimeType, buffer });
  await waitForDialogs(dialogs, start + 2);
  return dialogs.slice(start).map((d) => d.message);
}

test('the price list saved as CSV in four forms imports like the workbook, less its hyperlinks', async () => {
  const seeded = [
    {
      id: 1,
      sku: 'l-1',
      name: 'لامپ قدیمی',
      category: 'روشنایی',
      price: 100000,
      status: UNAVAILABLE,
      stock: 0,
      url: 'shop.example/old',
      description: 'قدیمی',
    },
  ];
  const fields = (p) => [p.id, p.sku, p.name, p.category, p.price, p.previousPrice, p.status, p.url, p.description];
  const expected = [
    // The link cell's text, since a CSV file keeps no hyperlinks.
    [1, 'L-1', 'لامپ LED ده وات', 'روشنایی', 125000, 100000, AVAILABLE, 'مشاهده محصول', 'نور مهتابی'],
    [2, 'L-2', 'لامپ LED بیست وات', 'روشنایی', 250000, undefined, UNAVAILABLE, undefined, ''],
    [3, 'K-1', 'کابل شارژ', 'لوازم جانبی', 125000, undefined, UNAVAILABLE, 'shop.example/cable', 'یک متری'],
    [4, 'K-2', 'هدفون', 'لوازم جانبی', 1500000, undefined, AVAILABLE, 'shop.example/old-link', ''],
  ];
  for (const name of [
    'price-list-utf8.csv',
    'price-list-bom.csv',
    'price-list-semicolon.csv',
    'price-list-unicode.csv',
  ]) {
    await withApp(
      async (page, app) => {
        // The row of empty fields between the products is no row at all, as in the workbook.
        assert.deepEqual(await importFile(app, name, fixture(name)), [summary(3, 1, 0), report(3, 1, 1)], name);
        assert.deepEqual((await storedProducts(page)).map(fields), expected, name);
      },
      { products: seeded },
    );
  }
});

test('our template filled in and saved as CSV by Calc imports directly, all five prices included', async () => {
  const seeded = [
    {
      id: 7,
      sku: 'S-4',
      name: 'اسپیکر قدیمی',
      category: 'صوتی',
      price: 300000,
      purchasePrice: 200000,
      status: AVAILABLE,
      stock: 1,
      description: '',
    },
  ];
  await withApp(
    async (page, app) => {
      const alerts = await importFile(app, 'template-filled.csv', fixture('template-filled.csv'));
      assert.deepEqual(alerts, [summary(1, 1, 1), report(1, 1, 1)]);
      const prices = (p) => [p.price, p.discountPrice, p.purchasePrice, p.wholesalePrice, p.consumerPrice];
      const [speaker, headphones] = await storedProducts(page);
      assert.deepEqual(
        [speaker.name, speaker.description, speaker.status, ...prices(speaker)],
        ['اسپیکر', 'دو تکه "استریو"', UNAVAILABLE, 320000, 299000, 200000, undefined, undefined],
      );
      assert.deepEqual(
        [headphones.id, headphones.sku, headphones.description, headphones.url, ...prices(headphones)],
        [
          8,
          'H-7',
          'رنگ مشکی، با کیف\nگارانتی ۱۸ ماه',
          'shop.example/h7',
          2450000,
          undefined,
          1900000,
          2200000,
          2600000,
        ],
      );
    },
    { products: seeded },
  );
});

test('a workbook with the five price columns fills all five prices', async () => {
  await withApp(async (page, app) => {
    assert.deepEqual(await importFile(app, 'five-prices.xlsx', fixture('five-prices.xlsx')), [
      summary(3, 0, 0),
      report(3, 0, 0),
    ]);
    assert.deepEqual(
      (await storedProducts(page)).map((p) => [
        p.sku,
        p.price,
        p.discountPrice,
        p.purchasePrice,
        p.wholesalePrice,
        p.consumerPrice,
        p.status,
      ]),
      [
        ['P-1', 1850000, 1790000, 1400000, 1650000, 1990000, AVAILABLE],
        ['P-2', 2950000, undefined, 2300000, 2700000, 3100000, UNAVAILABLE],
        ['P-3', 450000, 420000, 300000, undefined, 520000, AVAILABLE],
      ],
    );
  });
});

test('our "all prices" workbook, edited in Calc, brings every price back', async () => {
  const seeded = JSON.parse(fixture('exported-products.json'));
  await withApp(
    async (page, app) => {
      const alerts = await importFile(app, 'export-all-resaved.xlsx', fixture('export-all-resaved.xlsx'));
      assert.deepEqual(alerts, [summary(0, 4, 2), report(0, 0, 0)]);
      const prices = (p) => [p.price, p.discountPrice ?? 0, p.purchasePrice, p.wholesalePrice, p.consumerPrice];
      const edited = seeded.map((p) => (p.id === 1 ? { ...p, purchasePrice: 335000 } : p));
      assert.deepEqual((await storedProducts(page)).map(prices), edited.map(prices));
    },
    { products: seeded },
  );
});

test('names and codes typed with Arabic letters, in a Windows-1256 CSV, update the Persian products', async () => {
  const seeded = [
    { id: 1, sku: '', name: 'کیک شکلاتی', category: 'شیرینی', price: 80000, status: AVAILABLE, stock: 1 },
    { id: 2, sku: 'چ-2', name: 'چای', category: 'نوشیدنی', price: 200000, status: AVAILABLE, stock: 1 },
  ];
  await withApp(
    async (page, app) => {
      const alerts = await importFile(app, 'arabic-letters-1256.csv', fixture('arabic-letters-1256.csv'));
      assert.deepEqual(alerts, [summary(1, 2, 0), report(1, 2, 1)]);
      // The rows' own texts are stored, Arabic letters and all.
      assert.deepEqual(
        (await storedProducts(page)).map((p) => [p.id, p.name, p.category, p.price, p.status]),
        [
          [1, 'كيك شكلاتي', 'شيريني', 85000, AVAILABLE],
          [2, 'چاي سياه', 'نوشيدني', 240000, UNAVAILABLE],
          [3, 'كلوچه نارگيلي', 'شيريني', 60000, AVAILABLE],
        ],
      );
    },
    { products: seeded },
  );
});

const utf16WithoutMark = Buffer.from('نام کالا,قیمت\nلامپ,100\n', 'utf16le');
const CSV_FAILURES = [
  ['UTF-16 without its mark', utf16WithoutMark, 'فایل انتخاب‌شده یک فایل متنی CSV نیست.'],
  ['a quote never closed', Buffer.from('نام کالا,قیمت\n"لامپ,100\nپریز,200\n'), /ردیف ۲/],
  ['an empty file', Buffer.alloc(0), 'فایل اکسل داده قابل ورود ندارد.'],
  ['a heading line alone', Buffer.from('\uFEFFنام کالا,قیمت\n'), 'فایل اکسل داده قابل ورود ندارد.'],
  ['no name column and no legacy layout', Buffer.from('الف,ب\n1,2\n'), /^ساختار ستون‌ها شناسایی نشد/],
];

test('a CSV file that cannot be read says why and changes nothing', async () => {
  const seeded = [{ id: 1, sku: 'A', name: 'لامپ', category: 'برق', price: 5, status: AVAILABLE, stock: 1 }];
  await withApp(
    async (page, app) => {
      for (const [label, buffer, reason] of CSV_FAILURES) {
        const [failure, afterwards] = await importFile(app, 'list.csv', buffer);
        assert.ok(failure.startsWith(IMPORT_FAILED), label);
        const message = failure.slice(IMPORT_FAILED.length);
        if (typeof reason === 'string') assert.equal(message, reason, label);
        else assert.match(message, reason, label);
        assert.equal(afterwards, report(0, 0, 0), label);
        assert.deepEqual(await storedProducts(page), seeded, label);
      }
    },
    { products: seeded },
  );
});
