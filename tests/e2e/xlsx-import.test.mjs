// The workbook import in Chromium, through the Excel file chooser: workbooks from exceljs, SheetJS,
// hand-made parts and our own export; the two alerts; failures; the store read back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import ExcelJS from 'exceljs';
import { fileSuite, withApp, waitForDialogs, storedProducts } from './harness.mjs';
import { listLines } from './products-ui.mjs';
import {
  XLSX_TYPE,
  excelJsWorkbook,
  sheetJsWorkbook,
  handMadeWorkbook,
  workbookXml,
  relsXml,
  worksheetXml,
  sharedStringsXml,
  inlineCell,
  numberCell,
  row,
} from './xlsx-workbooks.mjs';

const IMPORT_FAILED = 'خطا در ورود فایل Excel: ';
const NO_SHEET = 'شیت اکسل پیدا نشد.';
const NOT_A_WORKBOOK = 'فایل انتخاب\u200cشده یک فایل Excel (xlsx) نیست.';
const NO_DATA = 'فایل اکسل داده قابل ورود ندارد.';
const NO_LAYOUT = 'ساختار ستون‌ها شناسایی نشد. فایل باید دارای ستون نام کالا باشد یا با ساختار قالب ورودی سازگار باشد.';
const AVAILABLE = 'موجود';
const UNAVAILABLE = 'ناموجود';

const faCount = (n) => Number(n).toLocaleString('fa-IR');
const summary = (added, updated, skipped) =>
  `ورود اطلاعات انجام شد.\nکالای جدید: ${faCount(added)}\nبه‌روزرسانی: ${faCount(updated)}\nردیف ردشده: ${faCount(skipped)}`;
const report = (added, price, status) =>
  `گزارش تغییرات Excel\nکالای جدید: ${faCount(added)}\nتغییر قیمت: ${faCount(price)}\nتغییر وضعیت: ${faCount(status)}`;

const TEMPLATE_HEADINGS = [
  'نام کالا',
  'کد کالا',
  'توضیحات',
  'دستهبندی',
  'قیمت فروش',
  'قیمت تخفیفدار',
  'قیمت خرید',
  'قیمت همکاری',
  'قیمت مصرفکننده',
  'وضعیت',
  'لینک محصول',
];
const REL_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const MAIN_NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const ISO_TIME = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;

fileSuite();

// Chooses the workbook in the Excel file input and returns the two alerts that follow; the input
// is empty again afterwards.
async function importWorkbook({ page, dialogs }, buffer) {
  const start = dialogs.length;
  await page.setInputFiles('#excelInput', { name: 'list.xlsx', mimeType: XLSX_TYPE, buffer });
  await waitForDialogs(dialogs, start + 2);
  assert.deepEqual(await page.$eval('#excelInput', (i) => [i.value, i.files.length]), ['', 0], 'input cleared');
  return dialogs.slice(start).map((d) => d.message);
}

const byId = (records) => Object.fromEntries(records.map((r) => [r.id, r]));
const listNames = (page) => page.$$eval('#tbody td.name', (cells) => cells.map((c) => c.textContent));

test('an exceljs workbook with title rows above the template headings', async () => {
  const picture = 'data:image/jpeg;base64,/9j/4AAQ';
  const seeded = [
    {
      id: 1,
      sku: 'L-100',
      name: 'لامپ قدیمی',
      category: 'روشنایی',
      price: 100000,
      status: AVAILABLE,
      stock: 1,
      url: 'old.example/l',
      description: 'قدیمی',
      imageName: 'l.jpg',
      imageData: picture,
    },
    {
      id: 2,
      sku: '',
      name: 'کابل HDMI',
      category: 'لوازم جانبی',
      price: 2000,
      status: AVAILABLE,
      stock: 1,
      description: 'دو متری',
    },
    { id: 4, sku: 'K-9', name: 'دست نخورده', category: 'ابزار', price: 7, status: UNAVAILABLE, stock: 0 },
  ];
  const link = 'https://shop.example/l100?a=1&b=2';
  const workbook = await excelJsWorkbook((ws) => {
    ws.getCell('A1').value = 'لیست قیمت فروشگاه نمونه';
    ws.getRow(3).values = TEMPLATE_HEADINGS;
    ws.getRow(4).values = ['لامپ LED', 'l-100', '', '', 125000, '', 90000, '', '', AVAILABLE];
    ws.getCell('K4').value = { text: 'مشاهده محصول', hyperlink: link };
    ws.getCell('A5').value = { richText: [{ text: 'کابل ' }, { font: { bold: true }, text: 'HDMI' }] };
    ws.getCell('E5').value = { formula: '1000*3', result: 3000 };
    ws.getCell('J5').value = 'نا موجود';
    ws.getRow(6).values = [
      'پیچ گوشتی',
      'N-1',
      'دسته چهارسو',
      'ابزار',
      '۱۲۵٬۰۰۰',
      '1,500',
      '',
      '',
      '',
      UNAVAILABLE,
      ' shop.example/n1 ',
    ];
    ws.getRow(7).values = ['', 'X-1', 'بی نام'];
  });

  await withApp(
    async (page, app) => {
      assert.deepEqual(await importWorkbook(app, workbook), [summary(1, 2, 1), report(1, 2, 1)]);
      const stored = byId(await storedProducts(page));
      const lamp = stored[1];
      assert.deepEqual(
        [
          lamp.name,
          lamp.sku,
          lamp.category,
          lamp.description,
          lamp.price,
          lamp.previousPrice,
          lamp.url,
          lamp.imageData,
        ],
        ['لامپ LED', 'l-100', 'روشنایی', '', 125000, 100000, link, picture],
      );
      assert.equal(lamp.purchasePrice, 90000, 'the purchase price column is read too');
      assert.match(lamp.updatedAt, ISO_TIME);
      const cable = stored[2];
      assert.deepEqual(
        [cable.name, cable.price, cable.previousPrice, cable.status, cable.stock, cable.description],
        ['کابل HDMI', 3000, 2000, UNAVAILABLE, 0, ''],
      );
      assert.deepEqual(stored[4], seeded[2], 'a product the file does not mention is left as it was');
      const { updatedAt, ...added } = stored[5];
      assert.match(updatedAt, ISO_TIME);
      assert.deepEqual(added, {
        id: 5,
        imageName: '',
        imageData: '',
        name: 'پیچ گوشتی',
        sku: 'N-1',
        description: 'دسته چهارسو',
        category: 'ابزار',
        price: 125000,
        discountPrice: 1500,
        url: 'shop.example/n1',
        status: UNAVAILABLE,
        stock: 0,
        isNew: true,
      });
      assert.ok(
        (await listNames(page)).some((n) => n.includes('پیچ گوشتی')),
        'the list shows the new product',
      );
      assert.notEqual(await page.textContent('#updated'), '-');
    },
    { products: seeded },
  );
});

test('SheetJS workbooks, with shared strings and with strings in the cells', async () => {
  for (const sharedStrings of [true, false]) {
    const workbook = sheetJsWorkbook(
      [
        ['کد کالا', 'نام کالا', 'قیمت فروش', 'وضعیت', 'لینک'],
        ['A-1', 'اول', 1500, false, 'a.example'],
        ['A-2', 'دوم', null, 'موجود'],
        ['A-3', 'سوم', '1,200', 1],
        ['A-4', 'چهارم', '', 2],
      ],
      { sharedStrings, cells: { C3: { t: 'n', v: 2500, f: 'C2+1000' } } },
    );
    await withApp(async (page, app) => {
      assert.deepEqual(await importWorkbook(app, workbook), [summary(4, 0, 0), report(4, 0, 0)]);
      const stored = await storedProducts(page);
      assert.deepEqual(
        stored.map((p) => [p.id, p.sku, p.name, p.price, p.status, p.url]),
        [
          [1, 'A-1', 'اول', 1500, UNAVAILABLE, 'a.example'],
          [2, 'A-2', 'دوم', 2500, AVAILABLE, undefined],
          [3, 'A-3', 'سوم', 1200, AVAILABLE, undefined],
          [4, 'A-4', 'چهارم', undefined, UNAVAILABLE, undefined],
        ],
        `sharedStrings: ${sharedStrings}`,
      );
      assert.ok(stored.every((p) => p.isNew === true && p.category === 'بدون دستهبندی'));
    });
  }
});

test('a hand-made legacy sheet: inline and rich strings, phonetic runs, cells without a reference', async () => {
  // The workbook part under another prefix, naming a worksheet away from the usual path.
  const workbook =
    `<?xml version="1.0" encoding="UTF-8"?><x:workbook xmlns:x="${MAIN_NS}" xmlns:rel="${REL_NS}">` +
    '<x:sheets><x:sheet name="S" sheetId="1" rel:id="rIdData"/></x:sheets></x:workbook>';
  const rels = relsXml(
    `<Relationship Id="rId1" Target="worksheets/wrong.xml"/>` +
      `<Relationship Id="rIdData" Type="${REL_NS}/worksheet" Target="/xl/worksheets/data.xml"/>`,
  );
  const strings = sharedStringsXml(
    '<si><r><t xml:space="preserve">چراغ </t></r><r><rPr><b/></rPr><t>مطالعه</t></r></si>' +
      '<si><t>دیمر</t><rPh sb="0" eb="1"><t>(d)</t></rPh></si><si><t>2,500</t></si>',
  );
  const sheet = worksheetXml(
    row(1, [
      inlineCell('A1', AVAILABLE),
      numberCell('B1', 1),
      numberCell('C1', 5000),
      '<c r="D1" t="s"><v>0</v></c>',
      inlineCell('E1', 'روشنایی'),
      inlineCell('F1', 'مشاهده'),
    ]) +
      row(3, [
        '<c r="A3" t="inlineStr"><is><r><t>نا</t></r><r><t>موجود</t></r></is></c>',
        '<c r="C3" t="s"><v>2</v></c>',
        inlineCell('D3', 'پریز'),
        inlineCell('E3', 'برق'),
        inlineCell('F3', 'shop.example/socket'),
      ]) +
      row(5, ['<c t="inlineStr"><is><t>پریز</t></is></c>', '<c t="inlineStr"><is><t>موجود</t></is></c>']) +
      row(6, [
        '<c r="A6"><f>IF(B6=2,"x","y")</f></c>',
        numberCell('B6', 2),
        '<c r="C6" t="s"><v>99</v></c>',
        '<c r="D6" t="s"><v>1</v></c>',
        inlineCell('E6', 'برق'),
      ]),
    '<hyperlinks><hyperlink ref="F1" r:id="rIdLink"/></hyperlinks>',
  );
  const file = await handMadeWorkbook({
    'xl/workbook.xml': workbook,
    'xl/_rels/workbook.xml.rels': rels,
    'xl/worksheets/data.xml': sheet,
    'xl/worksheets/_rels/data.xml.rels': relsXml(
      `<Relationship Id="rIdLink" Type="${REL_NS}/hyperlink" Target="https://shop.example/lamp" TargetMode="External"/>`,
    ),
    'xl/sharedStrings.xml': strings,
  });
  await withApp(async (page, app) => {
    assert.deepEqual(await importWorkbook(app, file), [summary(3, 0, 1), report(3, 0, 0)]);
    assert.deepEqual(
      (await storedProducts(page)).map((p) => [p.name, p.status, p.price, p.category, p.url]),
      [
        ['چراغ مطالعه', AVAILABLE, 5000, 'روشنایی', 'https://shop.example/lamp'],
        ['پریز', UNAVAILABLE, 2500, 'برق', 'shop.example/socket'],
        ['دیمر(d)', UNAVAILABLE, undefined, 'برق', undefined],
      ],
    );
  });
});

test('our own workbook comes back with its links; prices and statuses edited elsewhere are reported', async () => {
  const seeded = [
    {
      id: 1,
      sku: 'M-1',
      name: 'ماوس',
      category: 'جانبی',
      price: 450000,
      status: AVAILABLE,
      stock: 1,
      url: 'https://shop.example/mouse?ref=list&x=1',
      description: 'بی سیم',
    },
    {
      id: 2,
      sku: '',
      name: 'کیبورد',
      category: 'جانبی',
      price: 900000,
      status: UNAVAILABLE,
      stock: 0,
      url: 'shop.example/kb',
    },
    { id: 3, sku: 'H-3', name: 'هدست', category: 'صوتی', price: 1200000, status: AVAILABLE, stock: 1, url: '' },
    { id: 4, sku: 'S-4', name: 'اسپیکر', category: 'صوتی', price: 300000, status: AVAILABLE, stock: 1 },
  ];
  const kept = (records) => records.map((p) => [p.id, p.sku, p.name, p.category, p.url, p.price, p.status]);
  // The workbook links to the address the catalogue links to, and the import takes the link: a
  // link stored without a scheme comes back with the one the catalogue gives it.
  const roundTripped = seeded.map((p) => ({
    ...p,
    url: p.url === 'shop.example/kb' ? 'https://shop.example/kb' : p.url,
  }));

  await withApp(
    async (page, app) => {
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('button:has-text("خروجی Excel")'),
      ]);
      const exported = readFileSync(await download.path());

      // Unchanged: every product updated in place, the two category heading rows skipped.
      assert.deepEqual(await importWorkbook(app, exported), [summary(0, 4, 2), report(0, 0, 0)]);
      assert.deepEqual(kept(await storedProducts(page)), kept(roundTripped));

      // Opened and saved by another program after a price and a status were changed.
      const book = new ExcelJS.Workbook();
      await book.xlsx.load(exported);
      const sheet = book.worksheets[0];
      sheet.eachRow((r) => {
        if (r.getCell(4).value === 'ماوس') r.getCell(7).value = 500000;
        if (r.getCell(4).value === 'کیبورد') r.getCell(8).value = AVAILABLE;
      });
      const edited = Buffer.from(await book.xlsx.writeBuffer());

      assert.deepEqual(await importWorkbook(app, edited), [summary(0, 4, 2), report(0, 1, 1)]);
      const stored = await storedProducts(page);
      assert.deepEqual(
        stored.map((p) => p.url),
        roundTripped.map((p) => p.url),
      );
      assert.deepEqual([stored[0].price, stored[0].previousPrice, stored[1].status], [500000, 450000, AVAILABLE]);
    },
    { products: seeded },
  );
});

test('price cells with a unit word, typed as text in a spreadsheet', async () => {
  const seeded = [
    { id: 1, sku: 'D-1', name: 'دریل', category: 'ابزار', price: 4500000, status: AVAILABLE, stock: 1 },
    { id: 2, sku: 'P-2', name: 'پیچ\u200cگوشتی', category: 'ابزار', price: 350000, status: AVAILABLE, stock: 1 },
  ];
  const workbook = await excelJsWorkbook((sheet) => {
    sheet.addRow(['کد کالا', 'نام کالا', 'قیمت فروش', 'قیمت تخفیفدار']);
    sheet.addRow(['D-1', 'دریل', '2,900,000 ریال', '۲۸۰٬۰۰۰ تومان']);
    sheet.addRow(['P-2', 'پیچ\u200cگوشتی', 'تماس بگیرید', 'ریال 300000']);
    sheet.addRow(['A-3', 'انبردست', '۴۸۰٬۰۰۰ ریال', 'IRR 450000']);
    sheet.addRow(['S-4', 'اره', 'استعلامی', '']);
  });
  await withApp(
    async (page, app) => {
      assert.deepEqual(await importWorkbook(app, workbook), [summary(2, 2, 0), report(2, 1, 0)]);
      const prices = (await storedProducts(page)).map((p) => [p.id, p.price, p.discountPrice]);
      // The price that reads as no number keeps the stored one; the new product gets none.
      assert.deepEqual(prices, [
        [1, 2900000, 2800000],
        [2, 350000, 300000],
        [3, 480000, 450000],
        [4, undefined, undefined],
      ]);
    },
    { products: seeded },
  );
});

// Workbooks that LibreOffice Calc saved (see tests/fixtures/make-libreoffice-fixtures.sh): shared
// strings with rich-text runs, typed number cells, formulas with their results and hyperlinks
// with a display text, a fragment kept apart in `location`.
const savedByCalc = (name) => readFileSync(new URL(`../fixtures/libreoffice/${name}`, import.meta.url));

test('a price list typed in LibreOffice Calc', async () => {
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
  await withApp(
    async (page, app) => {
      // Two title rows pass over; the blank row between products is not saved by Calc at all.
      const alerts = await importWorkbook(app, savedByCalc('price-list.xlsx'));
      assert.deepEqual(alerts, [summary(3, 1, 0), report(3, 1, 1)]);
      assert.deepEqual(
        (await storedProducts(page)).map((p) => [
          p.id,
          p.sku,
          p.name,
          p.category,
          p.price,
          p.previousPrice,
          p.status,
          p.stock,
          p.url,
          p.description,
          p.isNew,
        ]),
        [
          [
            1,
            'L-1',
            'لامپ LED ده وات',
            'روشنایی',
            125000,
            100000,
            AVAILABLE,
            1,
            'https://shop.example/p/lamp-10?ref=list&id=1',
            'نور مهتابی',
            undefined,
          ],
          // =C4*2: the result that Calc stored.
          [2, 'L-2', 'لامپ LED بیست وات', 'روشنایی', 250000, undefined, UNAVAILABLE, 0, undefined, '', true],
          // A text price in Persian digits with the Arabic thousands separator, and "نا موجود".
          [
            3,
            'K-1',
            'کابل شارژ',
            'لوازم جانبی',
            125000,
            undefined,
            UNAVAILABLE,
            0,
            'shop.example/cable',
            'یک متری',
            true,
          ],
          // The hyperlink's address, not the text the cell shows.
          [
            4,
            'K-2',
            'هدفون',
            'لوازم جانبی',
            1500000,
            undefined,
            AVAILABLE,
            1,
            'https://shop.example/p/headphones',
            '',
            true,
          ],
        ],
      );
    },
    { products: seeded },
  );
});

test('our own workbook re-saved by LibreOffice Calc with one price changed', async () => {
  const seeded = JSON.parse(savedByCalc('exported-products.json'));
  await withApp(
    async (page, app) => {
      const alerts = await importWorkbook(app, savedByCalc('export-resaved.xlsx'));
      assert.deepEqual(alerts, [summary(0, 4, 2), report(0, 1, 0)]);
      const stored = await storedProducts(page);
      const fields = (p) => [p.id, p.sku, p.name, p.category, p.description, p.status, p.stock, p.url];
      assert.deepEqual(stored.map(fields), seeded.map(fields), 'links (one with a fragment) and the rest kept');
      assert.deepEqual(
        stored.map((p) => [p.price, p.previousPrice]),
        [
          [475000, 450000],
          [900000, undefined],
          [1200000, undefined],
          [300000, undefined],
        ],
      );
    },
    { products: seeded },
  );
});

// Workbooks that cannot be imported, each with the message after the prefix (a text, or a test
// for the texts that name a part of the file).
const sheetOf = (rows) => handMadeWorkbook({ 'xl/worksheets/sheet1.xml': worksheetXml(rows) });
const names = (entry) => (message) => message.includes(`«${entry}»`);
const FAILURES = [
  ['not a ZIP archive', async () => Buffer.from('name,price\nlamp,100\n'), NOT_A_WORKBOOK],
  ['a JSON backup chosen by mistake', async () => Buffer.from('{"products": []}'), NOT_A_WORKBOOK],
  ['no workbook part', () => handMadeWorkbook({ 'xl/workbook.xml': null }), names('xl/workbook.xml')],
  [
    'no workbook relationships',
    () => handMadeWorkbook({ 'xl/_rels/workbook.xml.rels': null }),
    names('xl/_rels/workbook.xml.rels'),
  ],
  ['no sheet element', () => handMadeWorkbook({ 'xl/workbook.xml': workbookXml('') }), NO_SHEET],
  [
    'no worksheet entry',
    () =>
      handMadeWorkbook({
        'xl/_rels/workbook.xml.rels': relsXml('<Relationship Id="rId1" Target="worksheets/other.xml"/>'),
      }),
    names('xl/worksheets/other.xml'),
  ],
  [
    'a worksheet cut off mid-way',
    async () => {
      const whole = worksheetXml(
        row(1, [inlineCell('A1', 'نام کالا'), inlineCell('B1', 'قیمت')]) +
          row(2, [inlineCell('A2', 'لامپ'), numberCell('B2', 5)]) +
          row(3, [inlineCell('A3', 'پریز')]),
      );
      return handMadeWorkbook({ 'xl/worksheets/sheet1.xml': whole.slice(0, whole.indexOf('<row r="3"') + 12) });
    },
    names('xl/worksheets/sheet1.xml'),
  ],
  [
    'broken shared strings',
    () =>
      handMadeWorkbook({
        'xl/worksheets/sheet1.xml': worksheetXml(row(1, ['<c r="A1" t="s"><v>0</v></c>'])),
        'xl/sharedStrings.xml': sharedStringsXml('<si><t>نام</si>'),
      }),
    names('xl/sharedStrings.xml'),
  ],
  ['a single row', () => sheetOf(row(1, [inlineCell('A1', 'نام کالا'), inlineCell('B1', 'قیمت')])), NO_DATA],
  [
    'neither a header nor the legacy layout',
    () => sheetOf(row(1, [inlineCell('A1', 'کالا')]) + row(2, [inlineCell('D2', 'لامپ'), inlineCell('E2', 'برق')])),
    NO_LAYOUT,
  ],
];

test('a workbook that cannot be imported changes nothing and says why', async () => {
  const seeded = [
    { id: 1, sku: 'A', name: 'لامپ', category: 'برق', price: 5, status: AVAILABLE, stock: 1 },
    { id: 2, sku: 'B', name: 'پریز', category: 'برق', price: 6, status: UNAVAILABLE, stock: 0 },
  ];
  await withApp(
    async (page, app) => {
      for (const [label, make, expected] of FAILURES) {
        const [failure, changes] = await importWorkbook(app, await make());
        assert.ok(failure.startsWith(IMPORT_FAILED), label);
        const message = failure.slice(IMPORT_FAILED.length);
        if (typeof expected === 'string') assert.equal(message, expected, label);
        else assert.ok(expected(message), `${label}: ${message}`);
        assert.equal(changes, report(0, 0, 0), label);
        assert.deepEqual(await storedProducts(page), seeded, label);
        assert.deepEqual(
          await page.evaluate(() => document.querySelectorAll('#tbody tr:not(.category-row)').length),
          2,
          label,
        );
      }
      // A change event without a file reads nothing and leaves only the report.
      const start = app.dialogs.length;
      await page.evaluate(() =>
        document.getElementById('excelInput').dispatchEvent(new Event('change', { bubbles: true })),
      );
      await waitForDialogs(app.dialogs, start + 1);
      assert.deepEqual(
        app.dialogs.slice(start).map((d) => d.message),
        [report(0, 0, 0)],
      );
    },
    { products: seeded },
  );
});

// Makes the store's writes fail in the given transactions (counted from 1 in this page), the way a
// full disk does.
function failWrites(page, transactions) {
  return page.evaluate((failing) => {
    const put = IDBObjectStore.prototype.put;
    let current = null;
    let count = 0;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.transaction !== current) {
        current = this.transaction;
        count++;
      }
      if (failing.includes(count)) throw new DOMException('disk full', 'QuotaExceededError');
      return put.apply(this, args);
    };
  }, transactions);
}

test("the imported records and the report's marks are one write: refused, neither is stored", async () => {
  const seeded = [{ id: 1, sku: 'A', name: 'لامپ', category: 'برق', price: 5, status: AVAILABLE, stock: 1 }];
  const workbook = sheetJsWorkbook([
    ['کد کالا', 'نام کالا', 'قیمت'],
    ['A', 'لامپ', 8],
    ['B', 'پریز', 3],
  ]);

  // The first write is the history's record of the import, the second the price history of its
  // changes, the third the import with its marks.
  await withApp(
    async (page, app) => {
      await failWrites(page, [3]);
      assert.deepEqual(await importWorkbook(app, workbook), [IMPORT_FAILED + 'disk full', report(0, 0, 0)]);
      assert.deepEqual(await storedProducts(page), seeded);
      assert.deepEqual(await listLines(page), ['# برق (۱ کالا)', '۱ لامپ'], 'the list shows what is stored');
    },
    { products: seeded },
  );

  await withApp(
    async (page, app) => {
      assert.deepEqual(await importWorkbook(app, workbook), [summary(1, 1, 0), report(1, 1, 0)]);
      const stored = await storedProducts(page);
      assert.deepEqual(
        stored.map((p) => [p.id, p.name, p.price, p.previousPrice, p.isNew]),
        [
          [1, 'لامپ', 8, 5, undefined],
          [2, 'پریز', 3, undefined, true],
        ],
      );
    },
    { products: seeded },
  );
});
