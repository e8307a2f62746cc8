// The price unit in Chromium, through the settings dialog: kept across a reload, and every place
// that shows, takes or writes a price following it, while the store keeps Rial.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import ExcelJS from 'exceljs';
import { SETTINGS_KEY, fileSuite, withApp, reloadApp, storedProducts, waitForDialogs } from './harness.mjs';
import { editProduct, saveEditor, storedUntil, fa, chooseUnit } from './products-ui.mjs';
import { XLSX_TYPE, excelJsWorkbook } from './xlsx-workbooks.mjs';

const AVAILABLE = 'موجود';
const RIAL = 'ریال';
const TOMAN = 'تومان';

fileSuite();

const PRODUCTS = [
  {
    id: 1,
    sku: 'L-1',
    name: 'لامپ',
    category: 'نور',
    status: AVAILABLE,
    stock: 1,
    url: '',
    imageName: '',
    imageData: '',
    price: 125000,
    discountPrice: 12345,
    purchasePrice: 100000,
    wholesalePrice: 110000,
    consumerPrice: 130000,
  },
  {
    id: 2,
    sku: 'K-2',
    name: 'کابل',
    category: 'سیم',
    status: AVAILABLE,
    stock: 1,
    url: '',
    imageName: '',
    imageData: '',
    price: 7,
  },
];

// The page with PRODUCTS stored and drawn.
const withProducts = (check) => withApp(check, { products: PRODUCTS });

const listPrices = (page) =>
  page.$$eval('#tbody tr:not(.category-row)', (rows) =>
    rows.map((tr) => [tr.children[3].textContent.trim(), tr.children[5].textContent]),
  );
const priceHeading = (page) => page.$eval('thead th:nth-child(6)', (th) => th.textContent);

async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return readFileSync(await file.path());
}

test('the unit survives a reload; the list and the editor show and take Toman, the store keeps Rial', async () => {
  await withProducts(async (page, { dialogs }) => {
    assert.equal(await page.$eval('#sPriceUnit', (s) => s.value), 'rial', 'Rial by default');
    assert.equal(await priceHeading(page), 'قیمت (ریال)');
    assert.deepEqual(await listPrices(page), [
      ['کابل', fa(7)],
      ['لامپ', fa(125000)],
    ]);

    await chooseUnit(page, dialogs, 'toman');
    // The list follows at once, without a reload.
    assert.equal(await priceHeading(page), 'قیمت (تومان)');
    assert.deepEqual(await listPrices(page), [
      ['کابل', '۰٫۷'],
      ['لامپ', '۱۲٬۵۰۰'],
    ]);

    await reloadApp(page);
    const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY));
    assert.equal(stored.priceUnit, 'toman');
    assert.deepEqual(
      Object.keys(stored).slice(-2),
      ['priceUnit', 'changeMarkDays'],
      'the added fields come last, in the order they were added',
    );
    assert.equal(await priceHeading(page), 'قیمت (تومان)');
    await page.click('button[data-action="openSettingsModal"]');
    assert.equal(await page.$eval('#sPriceUnit', (s) => s.value), 'toman');
    await page.click('#settingsModal .modal-foot button.secondary');

    await editProduct(page, 'لامپ');
    const boxes = ['ePrice', 'eDiscountPrice', 'ePurchasePrice', 'eWholesalePrice', 'eConsumerPrice'];
    const labels = await page.$$eval(boxes.map((b) => `label[for="${b}"]`).join(','), (ls) =>
      ls.map((l) => l.textContent),
    );
    for (const label of labels) assert.ok(label.endsWith('(تومان)'), label);
    const shown = await page.$$eval(boxes.map((b) => `#${b}`).join(','), (inputs) => inputs.map((i) => i.value));
    assert.deepEqual(shown, ['12,500', '1,234.5', '10,000', '11,000', '13,000']);
    // Typed on a Persian keyboard: digits and the Persian decimal sign.
    await page.click('#ePrice', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.keyboard.type('۱۳۰۰۰٫۵');
    assert.equal(await page.inputValue('#ePrice'), '13,000.5');
    await saveEditor(page);
    const [lamp] = await storedUntil(page, (records) => records[0].price === 130005);
    assert.equal(lamp.discountPrice, 12345, 'an untouched field keeps its amount');
    assert.equal(lamp.consumerPrice, 130000);
    assert.deepEqual(await listPrices(page), [
      ['کابل', '۰٫۷'],
      ['لامپ', '۱۳٬۰۰۰٫۵'],
    ]);

    // Back to Rial: the labels and amounts follow, nothing stored changes.
    await chooseUnit(page, dialogs, 'rial');
    assert.deepEqual(await listPrices(page), [
      ['کابل', fa(7)],
      ['لامپ', fa(130005)],
    ]);
    await editProduct(page, 'لامپ');
    assert.equal(await page.$eval('label[for="ePrice"]', (l) => l.textContent), 'قیمت (ریال)');
    assert.equal(await page.inputValue('#ePrice'), '130,005');
  });
});

// Every price line of a catalogue document, read from its DOM.
const priceLines = (doc) => doc.$$eval('tr.item td.prices div', (lines) => lines.map((l) => l.textContent));

test('catalogue and print view: amounts in the unit, and the unit after every price line', async () => {
  await withProducts(async (page, app) => {
    await page.evaluate((k) => {
      const s = JSON.parse(localStorage.getItem(k));
      localStorage.setItem(k, JSON.stringify({ ...s, priceMode: 'all' }));
    }, SETTINGS_KEY);
    await reloadApp(page);
    const expected = {
      rial: [
        'خرید: ۱۰۰٬۰۰۰ ریال',
        'فروش: ۱۲۵٬۰۰۰ ریال',
        'همکاری: ۱۱۰٬۰۰۰ ریال',
        'مصرف‌کننده: ۱۳۰٬۰۰۰ ریال',
        'ویژه: ۱۲٬۳۴۵ ریال',
        'فروش: ۷ ریال',
      ],
      toman: [
        'خرید: ۱۰٬۰۰۰ تومان',
        'فروش: ۱۲٬۵۰۰ تومان',
        'همکاری: ۱۱٬۰۰۰ تومان',
        'مصرف‌کننده: ۱۳٬۰۰۰ تومان',
        'ویژه: ۱٬۲۳۴٫۵ تومان',
        'فروش: ۰٫۷ تومان',
      ],
    };
    for (const unit of ['rial', 'toman']) {
      await chooseUnit(page, app.dialogs, unit);
      const catalog = await app.context.newPage();
      await catalog.setContent((await download(page, 'button[data-action="exportInteractiveHtml"]')).toString('utf8'));
      const [view] = await Promise.all([
        app.context.waitForEvent('page'),
        page.click('button[data-action="preparePrint"]'),
      ]);
      await view.waitForLoadState('load');
      for (const doc of [catalog, view]) {
        const lines = await priceLines(doc);
        // The catalogue groups "سیم" first, as the list does.
        assert.deepEqual([...lines.slice(1), lines[0]], expected[unit], unit);
        for (const line of lines) assert.ok(line.endsWith(' ' + (unit === 'rial' ? RIAL : TOMAN)), line);
      }
      await catalog.close();
      await view.close();
    }
  });
});

test('workbook: exported in Toman, read by exceljs, imported back with the store unchanged', async () => {
  await withProducts(async (page, app) => {
    await chooseUnit(page, app.dialogs, 'toman');
    const bytes = await download(page, 'button[data-action="exportXlsx"]');
    const workbook = new ExcelJS.Workbook();
    await workbook.xlsx.load(bytes);
    const sheet = workbook.worksheets[0];
    assert.equal(sheet.getCell('G1').value, 'قیمت (تومان)');
    // Rows: header, "سیم", کابل, "نور", لامپ.
    assert.deepEqual([sheet.getCell('D3').value, sheet.getCell('G3').value], ['کابل', 0.7]);
    assert.deepEqual([sheet.getCell('D5').value, sheet.getCell('G5').value], ['لامپ', 12500]);

    const before = await storedProducts(page);
    const seen = app.dialogs.length;
    await page.setInputFiles('#excelInput', { name: 'list.xlsx', mimeType: XLSX_TYPE, buffer: bytes });
    await waitForDialogs(app.dialogs, seen + 2);
    assert.equal(app.dialogs.at(-1).message, 'گزارش تغییرات Excel\nکالای جدید: ۰\nتغییر قیمت: ۰\nتغییر وضعیت: ۰');
    const after = await storedProducts(page);
    assert.deepEqual(
      after.map((p) => [p.id, p.price, p.discountPrice]),
      before.map((p) => [p.id, p.price, p.discountPrice]),
    );

    // A workbook headed in Rial is read as Rial, whatever the page shows.
    const rialBook = await excelJsWorkbook((ws) => {
      ws.addRow(['کد کالا', 'نام کالا', 'قیمت (ریال)']);
      ws.addRow(['L-1', 'لامپ', 99990]);
      ws.addRow(['N-3', 'پریز', 4500]);
    });
    await page.setInputFiles('#excelInput', { name: 'rial.xlsx', mimeType: XLSX_TYPE, buffer: rialBook });
    await waitForDialogs(app.dialogs, seen + 4);
    const records = await storedProducts(page);
    assert.deepEqual(
      records.map((p) => [p.name, p.price]),
      [
        ['لامپ', 99990],
        ['کابل', 7],
        ['پریز', 4500],
      ],
    );
    assert.deepEqual(await listPrices(page), [
      ['پریز', '۴۵۰'],
      ['کابل', '۰٫۷'],
      ['لامپ', '۹٬۹۹۹'],
    ]);
  });
});
