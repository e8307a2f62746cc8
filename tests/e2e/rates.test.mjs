// Prices that follow a rate, in Chromium through the real controls: a category markup, rates set
// in the rates dialog, a product linked to the dollar in the editor, a new rate applied through
// the preview, the stored prices, rates and price histories, the undo from the history (which puts
// the rates back) and doing it again; rates
// typed in Toman and refused at zero; the cost columns exported and imported back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import ExcelJS from 'exceljs';
import { fileSuite, withApp, reloadApp, waitForDialogs, storedProducts, seedProducts } from './harness.mjs';
import {
  editProduct,
  saveEditor,
  storedUntil,
  fa,
  openCategories,
  closeCategories,
  byId,
  productRow,
} from './products-ui.mjs';

fileSuite();

const RATES_KEY = 'tarnelo_rates_v1';
const DOLLAR = 'دلار';
const APPLY = 'اعمال نرخ\u200cها';
const TITLE = 'نرخ ارز و طلا';
const STARTING = ['دلار', 'یورو', 'درهم', 'طلا (گرم)'];

const FIXED = { id: 2, sku: 'K-1', name: 'کابل شارژ', category: 'کابل', price: 150000, purchasePrice: 90000 };
const RECORDS = [
  { id: 1, sku: 'Q-1', name: 'قاب گوشی', category: 'قاب', costAmount: 1.8, costRate: DOLLAR, price: 100 },
  FIXED,
  { id: 3, sku: 'Q-2', name: 'گلس', category: 'قاب', price: 500000 },
];

async function openRates(page) {
  await page.click(`button[data-action="openRatesModal"]`);
  await page.waitForSelector('#ratesModal.show');
}

// The rates' table as rows of cell texts (a box as its value).
const rateRows = (page) =>
  page.$$eval('#rtRates tbody tr', (trs) =>
    trs.map((tr) => [...tr.children].map((td) => td.querySelector('input')?.value ?? td.textContent)),
  );

// Types `text` into the box of the rate in row `row`, as keys.
async function typeRate(page, row, text) {
  await page.fill(`#rtValue${row}`, '');
  await page.type(`#rtValue${row}`, text);
}

const previewRows = (page) =>
  page.$$eval('#rtPreview tbody tr', (trs) => trs.map((tr) => [...tr.children].map((td) => td.textContent.trim())));

const storedBook = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key)), RATES_KEY);

function storedHistory(page, id) {
  return page.evaluate(
    (key) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('tarnelo_price_history');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('histories').objectStore('histories').get(key);
          get.onsuccess = () => {
            open.result.close();
            resolve(get.result);
          };
        };
      }),
    id,
  );
}

test('a rate set, a product linked, a new rate applied through the preview, and undone from the history', async () => {
  await withApp(async (page, { dialogs }) => {
    await seedProducts(page, RECORDS);
    await reloadApp(page);
    const subToolbar = await page.$$eval('.subtoolbar button', (bs) => bs.map((b) => b.textContent));
    assert.equal(subToolbar[subToolbar.indexOf('تغییر گروهی قیمت') + 1], TITLE);

    // The category "قاب" sells at 35 % over its purchase price.
    await openCategories(page);
    const row = page.locator('#categoryList .category-item', { has: page.locator('input[value="قاب"]') });
    await row.locator('.markup-box[data-field="price"]').fill('۳۵');
    await row.locator('.markup-box[data-field="price"]').press('Tab');
    assert.deepEqual((await storedBook(page)).markups, { قاب: { price: 35 } });
    await closeCategories(page);

    // The starting rates, none set: nothing changes yet, the linked product waits for its rate.
    await openRates(page);
    assert.equal(await page.textContent('#ratesModal h2'), TITLE);
    assert.deepEqual(
      (await rateRows(page)).map((r) => [r[0], r[1], r[2]]),
      STARTING.map((name) => [name, '', 'تعیین نشده']),
    );
    assert.match(await page.textContent('#rtPreview'), /۱ کالا به نرخ «دلار» بسته است که تعیین نشده/);

    // The dollar at 1,050,000, marked-up prices rounded to 10,000.
    await page.selectOption('#rtRound', '10000');
    await typeRate(page, 0, '1050000');
    assert.equal(await page.inputValue('#rtValue0'), '1,050,000', 'grouped as typed');
    // The glass has the category's markup but no purchase price yet: the markup has nothing to
    // work from.
    assert.equal(await page.textContent('#rtProductCount'), fa(1));
    assert.deepEqual(await previewRows(page), [
      ['Q-1', 'قاب گوشی', `- ← ${fa(1890000)}`, `${fa(100)} ← ${fa(2550000)}`],
    ]);
    await page.click(`button[data-action="applyRates"]`);
    await waitForDialogs(dialogs, 1);
    assert.equal(dialogs.at(-1).message, `قیمت ${fa(1)} کالا با نرخ‌ها تغییر کرد.`);

    // The glass follows the dollar too, through the editor: 2 dollars, sold at 50 % over its cost
    // in place of its category's 35 %. The sale price follows as the fields are filled, read-only,
    // with the markup beside it, as applying the rates would set it.
    await editProduct(page, 'گلس');
    assert.equal(await page.inputValue('#ePrice'), '500,000');
    assert.ok(!(await page.$eval('#ePrice', (b) => b.readOnly)), 'no purchase price: nothing to follow');
    assert.ok(await page.$eval('#ePriceFrom', (n) => n.hidden));
    await page.fill('#eCostAmount', '۲');
    await page.selectOption('#eCostRate', DOLLAR);
    assert.equal(await page.inputValue('#ePurchasePrice'), '2,100,000');
    assert.ok(await page.$eval('#ePurchasePrice', (b) => b.readOnly), 'read-only while it follows the rate');
    assert.equal(await page.textContent('#eCostFrom'), 'از نرخ دلار ۱٬۰۵۰٬۰۰۰');
    // 2,100,000 + 35 % = 2,835,000, rounded to 10,000.
    assert.equal(await page.inputValue('#ePrice'), '2,840,000');
    assert.equal(await page.textContent('#ePriceFrom'), 'از قیمت خرید + ۳۵٪');
    await page.fill('#eMarkup .markup-box[data-field="price"]', '۵۰');
    assert.equal(await page.inputValue('#ePrice'), '3,150,000');
    assert.ok(await page.$eval('#ePrice', (b) => b.readOnly), 'read-only while it follows the markup');
    assert.equal(await page.textContent('#ePriceFrom'), 'از قیمت خرید + ۵۰٪');
    await saveEditor(page);
    await storedUntil(page, (rs) => rs.find((r) => r.id === 3).purchasePrice === 2100000);
    const linked = (await storedProducts(page)).find((r) => r.id === 3);
    assert.deepEqual(
      [linked.costAmount, linked.costRate, linked.markup, linked.price, linked.previousPrice],
      [2, DOLLAR, { price: 50 }, 3150000, 500000],
    );
    assert.deepEqual(
      (await storedHistory(page, 3)).changes.filter((c) => c.field === 'price').map((c) => [c.from, c.to]),
      [[500000, 3150000]],
    );
    // Applying the rates as they stand finds nothing left to change.
    await openRates(page);
    assert.equal(await page.textContent('#rtPreview .bp-refusal'), 'هیچ قیمتی تغییر نمی‌کند.');
    await page.click('button[data-action="closeRatesModal"]');

    // The dollar moves to 1,120,000: the preview, then one write.
    const bookBefore = await storedBook(page);
    await openRates(page);
    const [dollar] = await rateRows(page);
    assert.equal(dollar[1], '1,050,000');
    assert.notEqual(dollar[2], 'تعیین نشده');
    await typeRate(page, 0, '1120000');
    assert.equal(await page.textContent('#rtProductCount'), fa(2));
    assert.equal(await page.textContent('#rtPriceCount'), fa(4));
    assert.deepEqual(await previewRows(page), [
      ['Q-1', 'قاب گوشی', `${fa(1890000)} ← ${fa(2016000)}`, `${fa(2550000)} ← ${fa(2720000)}`],
      ['Q-2', 'گلس', `${fa(2100000)} ← ${fa(2240000)}`, `${fa(3150000)} ← ${fa(3360000)}`],
    ]);
    // (2016000 + 2720000 + 2240000 + 3360000) / (1890000 + 2550000 + 2100000 + 3150000) - 1
    assert.equal(await page.textContent('#rtTotal'), `تغییر کل قیمت‌ها: +${fa(6.7)}٪`);
    await page.click(`button[data-action="applyRates"]`);
    await waitForDialogs(dialogs, 2);
    assert.equal(dialogs.at(-1).message, `قیمت ${fa(2)} کالا با نرخ‌ها تغییر کرد.`);

    const stored = Object.fromEntries((await storedProducts(page)).map((r) => [r.id, r]));
    assert.deepEqual([stored[1].purchasePrice, stored[1].price, stored[1].previousPrice], [2016000, 2720000, 2550000]);
    assert.deepEqual([stored[3].purchasePrice, stored[3].price, stored[3].costAmount], [2240000, 3360000, 2]);
    assert.deepEqual(stored[2], FIXED, 'a product with a fixed price is untouched');
    const bookApplied = await storedBook(page);
    const [storedDollar] = bookApplied.rates;
    assert.equal(storedDollar.value, 1120000);
    assert.deepEqual(
      storedDollar.earlier.map((e) => e.value),
      [1050000],
    );
    const history = await storedHistory(page, 1);
    assert.deepEqual(
      history.changes.filter((c) => c.field === 'price').map((c) => [c.from, c.to, c.source]),
      [
        [100, 2550000, TITLE],
        [2550000, 2720000, TITLE],
      ],
    );

    // The history lists the repricing once, and undoes it.
    await page.click('button[data-action="openHistoryModal"]');
    await page.waitForSelector('#historyModal.show');
    const newest = '#historyList .history-item:nth-child(1)';
    assert.equal(await page.textContent(`${newest} b`), APPLY);
    assert.equal(await page.textContent(`${newest} .history-detail`), `دلار ${fa(1120000)} ریال`);
    await page.click(`${newest} button`);
    await storedUntil(page, (rs) => rs.find((r) => r.id === 1).price === 2550000);
    const undone = Object.fromEntries((await storedProducts(page)).map((r) => [r.id, r]));
    assert.deepEqual([undone[1].purchasePrice, undone[3].purchasePrice, undone[3].price], [1890000, 2100000, 3150000]);
    await page.waitForSelector(`${newest} .history-undone`);
    await page.click('button[data-action="closeHistoryModal"]');

    // The dollar is back as it was before the apply, set at the same moment with the same earlier
    // values: the editor shows the purchase price as stored, and the rates dialog no longer offers
    // the undone repricing.
    assert.deepEqual(await storedBook(page), bookBefore);
    await editProduct(page, 'قاب گوشی');
    assert.equal(await page.inputValue('#ePurchasePrice'), '1,890,000');
    assert.equal(await page.textContent('#eCostFrom'), 'از نرخ دلار ۱٬۰۵۰٬۰۰۰');
    await page.click('button[data-action="closeModal"]');
    await openRates(page);
    assert.equal(await page.inputValue('#rtValue0'), '1,050,000');
    assert.equal(await page.textContent('#rtPreview .bp-refusal'), 'هیچ قیمتی تغییر نمی‌کند.');
    await page.click('button[data-action="closeRatesModal"]');

    // Done again: the prices and the dollar as the apply left them.
    await page.click('button[data-action="openHistoryModal"]');
    await page.waitForSelector('#historyModal.show');
    assert.equal(await page.textContent(`${newest} button`), 'انجام دوباره');
    await page.click(`${newest} button`);
    await storedUntil(page, (rs) => rs.find((r) => r.id === 1).price === 2720000);
    await page.waitForSelector(`${newest}:not(:has(.history-undone))`);
    assert.deepEqual(await storedBook(page), bookApplied);
  });
});

// The state of the editor's followed prices: each box's value, whether it is read-only, and the
// note beside it ('' when hidden).
const followed = (page) =>
  page.$$eval(['#ePrice', '#eWholesalePrice', '#eConsumerPrice'].join(','), (boxes) =>
    boxes.map((b) => {
      const note = document.getElementById(`${b.id}From`);
      return [b.value, b.readOnly, note.hidden ? '' : note.textContent];
    }),
  );

async function setCategoryMarkup(page, category, markup) {
  await openCategories(page);
  const row = page.locator('#categoryList .category-item', { has: page.locator(`input[value="${category}"]`) });
  for (const [field, percent] of Object.entries(markup)) {
    await row.locator(`.markup-box[data-field="${field}"]`).fill(percent);
    await row.locator(`.markup-box[data-field="${field}"]`).press('Tab');
  }
  await closeCategories(page);
}

test('a category markup sets the prices over a typed purchase price in the editor', async () => {
  const HEADPHONES = { id: 7, sku: 'G-7', name: 'هدفون', category: 'صوتی', purchasePrice: 210000, price: 106000 };
  const BATTERY = { id: 8, sku: 'P-1', name: 'باتری', category: 'باتری', purchasePrice: 50000, price: 60000 };
  await withApp(
    async (page) => {
      // Without a markup the prices are typed as ever.
      await editProduct(page, 'باتری');
      assert.deepEqual(await followed(page), [
        ['60,000', false, ''],
        ['0', false, ''],
        ['0', false, ''],
      ]);
      await page.click('button[data-action="closeModal"]');

      // A category markup reprices nothing by itself.
      await setCategoryMarkup(page, 'صوتی', { price: '۲۰', consumerPrice: '۳۰' });
      assert.equal((await byId(page))[7].price, 106000);

      // The editor shows the sale and consumer prices it sets, and they follow the purchase price
      // as it is typed; the partner price, without a markup, stays the user's.
      await editProduct(page, 'هدفون');
      assert.deepEqual(await followed(page), [
        ['252,000', true, 'از قیمت خرید + ۲۰٪'],
        ['0', false, ''],
        ['273,000', true, 'از قیمت خرید + ۳۰٪'],
      ]);
      await page.fill('#ePurchasePrice', '300000');
      assert.deepEqual(
        (await followed(page)).map(([value]) => value),
        ['360,000', '0', '390,000'],
      );
      // In a category without a markup the boxes are the user's again, as they were.
      await page.selectOption('#eCat', 'باتری');
      assert.deepEqual(await followed(page), [
        ['106,000', false, ''],
        ['0', false, ''],
        ['0', false, ''],
      ]);
      await page.selectOption('#eCat', 'صوتی');
      await saveEditor(page);
      await storedUntil(page, (rs) => rs.find((r) => r.id === 7).price === 360000);
      const saved = (await byId(page))[7];
      assert.deepEqual([saved.purchasePrice, saved.consumerPrice, saved.wholesalePrice], [300000, 390000, 0]);
      assert.ok((await productRow(page, 'هدفون').textContent()).includes(fa(360000)), 'the list shows it');

      // The category's new markup is what the editor shows from then on.
      await setCategoryMarkup(page, 'صوتی', { price: '۲۵' });
      assert.equal((await byId(page))[7].price, 360000);
      await editProduct(page, 'هدفون');
      assert.deepEqual((await followed(page))[0], ['375,000', true, 'از قیمت خرید + ۲۵٪']);
    },
    { products: [HEADPHONES, BATTERY] },
  );
});

test('rates are typed in Toman with any digits; zero is refused', async () => {
  await withApp(
    async (page, { dialogs }) => {
      await openRates(page);
      assert.equal((await page.$$eval('#rtRates th', (ths) => ths.map((t) => t.textContent)))[1], 'مقدار (تومان)');
      await typeRate(page, 1, '۱۲۳٬۴۵۶.۷');
      assert.equal(await page.inputValue('#rtValue1'), '123,456.7');
      await typeRate(page, 2, '0');
      assert.equal(await page.textContent('#rtPreview .bp-refusal'), 'نرخ «درهم» باید بیشتر از صفر باشد.');
      await page.click(`button[data-action="applyRates"]`);
      await waitForDialogs(dialogs, 1);
      assert.equal(dialogs[0].message, 'نرخ «درهم» باید بیشتر از صفر باشد.');
      assert.equal(await storedBook(page), null, 'nothing stored');

      await page.fill('#rtValue2', '');
      await page.click(`button[data-action="applyRates"]`);
      await waitForDialogs(dialogs, 2);
      const rates = (await storedBook(page)).rates;
      assert.deepEqual(
        rates.map((r) => [r.name, r.value]),
        [
          ['دلار', null],
          ['یورو', 1234567],
          ['درهم', null],
          ['طلا (گرم)', null],
        ],
      );
      // Shown again in Toman, as the page shows prices.
      await openRates(page);
      assert.equal(await page.inputValue('#rtValue1'), '123,456.7');
    },
    { settings: { priceUnit: 'toman' } },
  );
});

test('"همه قیمت\u200cها" exports the cost amount and its rate, and the import reads them back', async () => {
  await withApp(
    async (page, { dialogs }) => {
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('button[data-action="exportXlsx"]'),
      ]);
      const buffer = await readFile(await download.path());
      const workbook = new ExcelJS.Workbook();
      await workbook.xlsx.load(buffer);
      const sheet = workbook.worksheets[0];
      const header = sheet.getRow(1).values.slice(1);
      const amountAt = header.indexOf('مبلغ ارزی') + 1;
      const rateAt = header.indexOf('نرخ ارز') + 1;
      assert.ok(amountAt > 0 && rateAt === amountAt + 1, header.join(' | '));
      const cells = [];
      // Product rows only: a category's heading row is one merged cell.
      sheet.eachRow((row, r) => {
        const code = row.getCell(3).value;
        if (r > 1 && code !== row.getCell(1).value)
          cells.push([code, row.getCell(amountAt).value, row.getCell(rateAt).value]);
      });
      assert.deepEqual(cells.sort(), [
        ['K-1', null, null],
        ['Q-1', 1.8, DOLLAR],
        ['Q-2', null, null],
      ]);

      // The cost basis taken off, then brought back by importing the workbook.
      await seedProducts(
        page,
        RECORDS.map(({ costAmount, costRate, ...rest }) => rest),
      );
      await reloadApp(page);
      await page.setInputFiles('#excelInput', {
        name: 'list.xlsx',
        mimeType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
        buffer,
      });
      await waitForDialogs(dialogs, 2);
      const stored = Object.fromEntries((await storedProducts(page)).map((r) => [r.id, r]));
      assert.deepEqual([stored[1].costAmount, stored[1].costRate], [1.8, DOLLAR]);
      assert.equal(stored[3].costAmount, undefined, 'an empty cell adds no cost');
    },
    { products: RECORDS, settings: { exportPrices: 'all' } },
  );
});
