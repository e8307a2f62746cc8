// The weekly import from a shop's accounting program, in Chromium through the real controls: a
// stock column read as quantities, codes matched whatever their digits, the category twin
// refused, the report in Toman, the question before a flood, a workbook whose only prices are the
// consumer and the discounted one, and a workbook naming its parts with backslashes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import ExcelJS from 'exceljs';
import JSZip from 'jszip';
import { HISTORY_DB, fileSuite, withApp, waitForDialogs, storedProducts, chooseFile } from './harness.mjs';
import {
  fa,
  chooseUnit,
  editProduct,
  productRow,
  openCategories,
  addCategory,
  dialogCategories,
} from './products-ui.mjs';
import {
  XLSX_TYPE,
  excelJsWorkbook,
  workbookXml,
  relsXml,
  worksheetXml,
  inlineCell,
  numberCell,
  row,
} from './xlsx-workbooks.mjs';
import { weekOneCsv, weekTwoCsv, weekProduct, GROUPS } from './accounting-files.mjs';

fileSuite();

const summary = (added, updated, skipped) =>
  `ورود اطلاعات انجام شد.\nکالای جدید: ${fa(added)}\nبه‌روزرسانی: ${fa(updated)}\nردیف ردشده: ${fa(skipped)}`;
const changes = (added, price, status) =>
  `گزارش تغییرات Excel\nکالای جدید: ${fa(added)}\nتغییر قیمت: ${fa(price)}\nتغییر وضعیت: ${fa(status)}`;

const csvFile = (name, buffer) => ({ name, mimeType: 'text/csv', buffer });

async function importFile(page, dialogs, file, count) {
  const seen = dialogs.length;
  await chooseFile(page, 'label:has(#excelInput)', file);
  await waitForDialogs(dialogs, seen + count, 30000);
  return dialogs.slice(seen).map((d) => d.message);
}

const bySku = (records) => new Map(records.map((r) => [r.sku, r]));

// The availability badge and the quantity under it, as the list row shows them.
const availabilityCell = (page, name) =>
  productRow(page, name)
    .locator('td')
    .nth(6)
    .evaluate((td) => [td.querySelector('.badge').textContent, td.querySelector('.quantity')?.textContent ?? null]);

const WEEK = 100;

test('the weekly accounting file: quantities, one product per code, the category twin, the report in Toman', async () => {
  await withApp(async (page, app) => {
    await chooseUnit(page, app.dialogs, 'toman');

    // Week one: "موجودي" holds quantities, in Windows-1256 with semicolons.
    assert.deepEqual(await importFile(page, app.dialogs, csvFile('kala.csv', weekOneCsv(WEEK)), 2), [
      summary(WEEK, 0, 0),
      changes(WEEK, 0, 0),
    ]);
    const first = bySku(await storedProducts(page));
    assert.equal(first.size, WEEK);
    assert.deepEqual(
      ['1001', '1002', '1003', '1004'].map((sku) => [first.get(sku).status, first.get(sku).quantity]),
      [
        ['موجود', 36],
        ['ناموجود', 0],
        ['موجود', 2],
        ['ناموجود', -1],
      ],
    );

    // The list shows the quantity under the availability; the editor under its availability.
    const names = [1, 2, 3, 4].map((i) => weekProduct(i).name);
    const shown = [];
    for (const name of names) shown.push(await availabilityCell(page, name));
    assert.deepEqual(shown, [
      ['موجود', fa(36)],
      ['ناموجود', fa(0)],
      ['موجود', fa(2)],
      ['ناموجود', fa(-1)],
    ]);
    await editProduct(page, names[0]);
    assert.deepEqual(
      await page.$eval('#eQuantityLine', (line) => [
        line.hidden,
        line.querySelector('label').textContent,
        line.querySelector('input').value,
        line.querySelector('input').readOnly,
      ]),
      [false, 'موجودی (تعداد)', fa(36), true],
    );
    await page.click('button[data-action="closeModal"]');

    // A category typed with Persian letters beside the imported Arabic ones is the same category.
    await openCategories(page);
    const before = await dialogCategories(page);
    const asked = app.dialogs.length;
    await addCategory(page, 'مکمل ویتامین');
    await waitForDialogs(app.dialogs, asked + 1);
    assert.equal(app.dialogs[asked].message, 'این دسته‌بندی از قبل وجود دارد.');
    assert.deepEqual(await dialogCategories(page), before);
    assert.deepEqual([...before].sort(), [...GROUPS].sort());
    await page.click('#categoryModal .modal-foot button');

    // Week two: every other code in Persian digits, names and prices changed, 20 gone, 50 new.
    const messages = await importFile(page, app.dialogs, csvFile('kala-week2.csv', weekTwoCsv(WEEK)), 2);
    const priceChanges = Array.from({ length: WEEK - 20 }, (_, i) => i).filter((i) => i % 3 === 0).length;
    const statusChanges = Array.from({ length: WEEK - 20 }, (_, i) => i).filter(
      (i) => i % 4 === 1 || i % 4 === 2,
    ).length;
    assert.deepEqual(messages, [summary(50, WEEK - 20, 0), changes(50, priceChanges, statusChanges)]);
    const stored = await storedProducts(page);
    assert.equal(stored.length, WEEK + 50);
    const product1001 = stored.filter((p) => p.sku === '1001' || p.sku === '۱۰۰۱');
    assert.deepEqual(
      product1001.map((p) => [p.sku, p.name, p.price, p.quantity, p.status]),
      [['۱۰۰۱', weekProduct(1).nameLater, 2200000, 30, 'موجود']],
    );

    // The report shows the change in Toman with the unit's word, and the quantity as a change.
    await page.click('#importReportButton');
    await page.waitForSelector('#importReportModal.show');
    const details = await page.$$eval('#importReportSections tr', (rows) =>
      rows
        .filter((tr) => tr.cells[1]?.textContent === '۱۰۰۱')
        .map((tr) => [...tr.querySelectorAll('.report-details span')].map((s) => s.textContent)),
    );
    assert.equal(details.length, 1);
    assert.ok(details[0].includes('قیمت فروش: ۲۱۴٬۰۰۰ تومان ← ۲۲۰٬۰۰۰ تومان'), details[0].join(' | '));
    assert.ok(details[0].includes('موجودی (تعداد): ۳۶ ← ۳۰'), details[0].join(' | '));
    const added = await page.$eval(
      '#importReportSections section[data-kind="added"] .report-details',
      (cell) => cell.textContent,
    );
    assert.equal(added, `قیمت فروش: ${fa(weekProduct(WEEK + 1).priceLater / 10)} تومان`);

    // Its workbook: the same amounts in plain digits, in Toman, and after the sections the 20
    // products the file left out, as the dialog lists them.
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('#importReportModal button[data-action="downloadImportReport"]'),
    ]);
    const book = new ExcelJS.Workbook();
    await book.xlsx.load(await readFile(await download.path()));
    const lines = [];
    book.worksheets[0].eachRow((r) => lines.push(Array.from({ length: 5 }, (_, i) => r.getCell(i + 1).value ?? null)));
    const [, , , , line1001] = lines.find((line) => line[2] === '۱۰۰۱');
    assert.match(line1001, /قیمت فروش: 214000 تومان ← 220000 تومان/);
    assert.match(line1001, /موجودی \(تعداد\): 36 ← 30/);
    const gone = Array.from({ length: 20 }, (_, i) => String(1000 + WEEK - 19 + i));
    const goneLines = gone.map((sku) => [null, 'در این فایل نبود', sku, first.get(sku).name, null]);
    assert.deepEqual(lines.slice(-20), goneLines);
    assert.equal(lines.filter((line) => line[1] === 'در این فایل نبود').length, 20);
    const listed = await page.$$eval('#importReportSections .report-missing tbody tr', (rows) =>
      rows.map((tr) => [...tr.cells].map((td) => td.textContent)),
    );
    assert.deepEqual(
      listed,
      goneLines.map((line) => line.slice(2, 4)),
      'the dialog lists the same products',
    );
  });
});

// A list holding `count` products.
const seeded = (count) =>
  Array.from({ length: count }, (_, i) => ({
    id: i + 1,
    sku: `S-${i + 1}`,
    name: `کالای ${i + 1}`,
    category: 'گروه',
    price: 1000,
    status: 'موجود',
    stock: 1,
  }));

const historyCount = (page) =>
  page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('entries')) {
            db.close();
            resolve(0);
            return;
          }
          const counted = db.transaction('entries').objectStore('entries').count();
          counted.onsuccess = () => {
            db.close();
            resolve(counted.result);
          };
        };
      }),
    HISTORY_DB,
  );

test('a file that would add more than 500 products, more than the list holds, asks first', async () => {
  await withApp(
    async (page, app) => {
      const flood = weekOneCsv(600);
      const question = 'این فایل ۶۰۰ کالای جدید اضافه می‌کند (اکنون ۳ کالا دارید). ادامه می‌دهید؟';

      // Declined: nothing written, nothing recorded; the change report counts nothing.
      assert.deepEqual(await importFile(page, app.dialogs, csvFile('other.csv', flood), 2), [
        question,
        changes(0, 0, 0),
      ]);
      assert.equal(app.dialogs.at(-2).type, 'confirm');
      assert.deepEqual(await storedProducts(page), seeded(3));
      assert.equal(await historyCount(page), 0);
      assert.equal(await page.$$eval('#tbody tr:not(.category-row)', (rows) => rows.length), 3);

      // Accepted: imported as any other file.
      assert.deepEqual(await importFile(page, app.dialogs, csvFile('other.csv', flood), 3), [
        question,
        summary(600, 0, 0),
        changes(600, 0, 0),
      ]);
      assert.equal((await storedProducts(page)).length, 603);
      assert.equal(await historyCount(page), 1);
    },
    { products: seeded(3), answers: [false, true] },
  );
});

test('a workbook with consumer and discount prices and no sale price; a workbook named with backslashes', async () => {
  await withApp(async (page, app) => {
    const prices = await excelJsWorkbook((ws) => {
      ws.addRow(['کد کالا', 'نام کالا', 'قیمت مصرف کننده', 'قیمت تخفیف دار']);
      ws.addRow(['A-1', 'کرم دست', 450000, 400000]);
      ws.addRow(['A-2', 'لوسیون', 300000, null]);
    });
    assert.deepEqual(
      await importFile(page, app.dialogs, { name: 'prices.xlsx', mimeType: XLSX_TYPE, buffer: prices }, 2),
      [summary(2, 0, 0), changes(2, 0, 0)],
    );
    const read = bySku(await storedProducts(page));
    assert.deepEqual(
      ['A-1', 'A-2'].map((sku) => {
        const { price, consumerPrice, discountPrice } = read.get(sku);
        return [price, consumerPrice, discountPrice];
      }),
      [
        [450000, 450000, 400000],
        [300000, 300000, undefined],
      ],
    );

    // An older program's archive: part names and the relationship's target with backslashes.
    const zip = new JSZip();
    zip.file('xl\\workbook.xml', workbookXml());
    zip.file('xl\\_rels\\workbook.xml.rels', relsXml('<Relationship Id="rId1" Target="worksheets\\sheet1.xml"/>'));
    zip.file(
      'xl\\worksheets\\sheet1.xml',
      worksheetXml(
        [
          row(1, [inlineCell('A1', 'نام کالا'), inlineCell('B1', 'قیمت')]),
          row(2, [inlineCell('A2', 'شامپو بچه'), numberCell('B2', 120000)]),
        ].join(''),
      ),
    );
    const buffer = await zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
    assert.deepEqual(await importFile(page, app.dialogs, { name: 'old.xlsx', mimeType: XLSX_TYPE, buffer }, 2), [
      summary(1, 0, 0),
      changes(1, 0, 0),
    ]);
    const baby = (await storedProducts(page)).find((p) => p.name === 'شامپو بچه');
    assert.equal(baby.price, 120000);
  });
});
