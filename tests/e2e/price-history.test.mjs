// The products' price history in Chromium, through the real controls: what the editor, an import,
// a bulk change and an undo write into it, the editor's chart read back from its SVG, the change
// marks of the list and the catalogue as the page's clock moves on, the list's price-change filter,
// the report workbook read by exceljs, the backup and restore, removal, and writes the browser
// refuses. Read back from the browser's own databases.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import ExcelJS from 'exceljs';
import {
  fileSuite,
  withApp,
  reloadApp,
  waitForDialogs,
  storedProducts,
  storedPriceHistories,
  seedProducts,
} from './harness.mjs';
import { editProduct, saveEditor, removeProduct, storedUntil, fa, newProduct } from './products-ui.mjs';

fileSuite();

const RECORDS = [
  { id: 1, sku: 'L-1', name: 'لامپ', category: 'روشنایی', price: 100000, status: 'موجود', stock: 1 },
  {
    id: 2,
    sku: 'L-2',
    name: 'چراغ',
    category: 'روشنایی',
    price: 200000,
    purchasePrice: 150000,
    status: 'موجود',
    stock: 1,
  },
  { id: 3, sku: 'C-1', name: 'کابل', category: 'سیم', price: 50000, status: 'موجود', stock: 1 },
];

const UNCHANGED = 'قیمت این کالا هنوز تغییر نکرده است.';
const SAVE_FAILED = 'خطا در ذخیره کالا: ';
const DAY = 24 * 60 * 60 * 1000;

// Resolves once the dialog `id` has closed.
const closed = (page, id) =>
  page.waitForFunction((dialog) => !document.getElementById(dialog).classList.contains('show'), id);

async function seeded(page, records = RECORDS) {
  await seedProducts(page, records);
  await reloadApp(page);
}

// A product's changes as [field, from, to, source] lines.
async function changesOf(page, id) {
  const { histories } = await storedPriceHistories(page);
  return (histories[id]?.changes || []).map((c) => [
    c.field,
    c.from,
    c.to,
    c.file ? `${c.source} (${c.file})` : c.source,
  ]);
}

const csvFile = (name, lines) => ({
  name,
  mimeType: 'text/csv',
  buffer: Buffer.from('\uFEFF' + lines.map((l) => l.join(',')).join('\n'), 'utf8'),
});

async function setPrice(page, name, price) {
  await editProduct(page, name);
  await page.fill('#ePrice', String(price));
  await saveEditor(page);
  await closed(page, 'modal');
}

async function bulkRaise(page, percent, scope) {
  await page.click('button[data-action="openPriceModal"]');
  await page.waitForSelector('#priceModal.show');
  await page.selectOption('#bpScope', scope);
  await page.fill('#bpValue', String(percent));
  await page.click('button[data-action="applyBulkPrice"]');
  await closed(page, 'priceModal');
}

async function openHistory(page) {
  await page.click('button[data-action="openHistoryModal"]');
  await page.waitForSelector('#historyModal.show');
}

async function closeHistory(page) {
  await page.click('#historyModal .modal-foot button');
}

// The chart's points as the SVG draws them, turned back into moments and amounts by the scale the
// drawing names and the plot area it draws in.
function chartPoints(page) {
  return page.$eval('#priceHistoryBody svg.price-chart', (svg) => {
    const plot = svg.querySelector('rect.plot');
    const [x, y, w, h] = ['x', 'y', 'width', 'height'].map((a) => Number(plot.getAttribute(a)));
    const [from, to, low, high] = ['from', 'to', 'low', 'high'].map((k) => Number(svg.dataset[k]));
    return [...svg.querySelectorAll('circle.point')].map((c) => ({
      at: from + ((Number(c.getAttribute('cx')) - x) / w) * (to - from),
      amount: high - ((Number(c.getAttribute('cy')) - y) / h) * (high - low),
    }));
  });
}

test('the editor, an import, a bulk change and an undo write the history with their sources; the chart draws it; removal takes it away', async () => {
  await withApp(
    async (page, app) => {
      await seeded(page);
      await setPrice(page, 'لامپ', 120000);
      // A save that changes only the description changes no price and writes no change.
      await editProduct(page, 'لامپ');
      await page.fill('#eDescription', 'کم‌مصرف');
      await saveEditor(page);
      await closed(page, 'modal');
      assert.deepEqual(await changesOf(page, 1), [['price', 100000, 120000, 'ویرایش']]);

      await page.setInputFiles(
        '#excelInput',
        csvFile('قیمت‌های نو.csv', [
          ['کد کالا', 'نام کالا', 'قیمت'],
          ['L-1', 'لامپ', '150000'],
          ['C-1', 'کابل', '50000'],
          ['N-1', 'پریز', '30000'],
        ]),
      );
      await waitForDialogs(app.dialogs, 2);
      await bulkRaise(page, 10, 'روشنایی');
      await waitForDialogs(app.dialogs, 3);
      await openHistory(page);
      await page.click('#historyList .history-item:nth-child(1) button');
      await waitForDialogs(app.dialogs, 4);
      await storedUntil(page, (rs) => rs[0].price === 150000);
      await closeHistory(page);

      const bulk = 'تغییر گروهی قیمت';
      assert.deepEqual(await changesOf(page, 1), [
        ['price', 100000, 120000, 'ویرایش'],
        ['price', 120000, 150000, 'ورود از Excel (قیمت‌های نو.csv)'],
        ['price', 150000, 165000, bulk],
        ['price', 165000, 150000, 'بازگرداندن'],
      ]);
      assert.deepEqual(await changesOf(page, 2), [
        ['price', 200000, 220000, bulk],
        ['price', 220000, 200000, 'بازگرداندن'],
      ]);
      assert.deepEqual(await changesOf(page, 3), [], 'the import left its price as it was');
      const { histories, briefs } = await storedPriceHistories(page);
      assert.equal(histories[1].addedAt, undefined, 'a product older than its history was not added now');
      assert.ok(Date.now() - Date.parse(histories[4].addedAt) < 60000, 'the imported product was added now');
      assert.deepEqual(
        briefs[1].changes.map((c) => c.to),
        [150000],
        'the brief keeps the newest change of each price',
      );

      // The chart: the price before the first change, then every new price, at their moments.
      await editProduct(page, 'لامپ');
      await page.waitForSelector('#priceHistoryBody svg.price-chart');
      const points = await chartPoints(page);
      const changes = histories[1].changes;
      const expected = [{ at: changes[0].at, amount: 100000 }, ...changes.map((c) => ({ at: c.at, amount: c.to }))];
      assert.equal(points.length, expected.length);
      points.forEach((p, i) => {
        assert.ok(Math.abs(p.at - Date.parse(expected[i].at)) < 50, `moment of point ${i}`);
        assert.ok(Math.abs(p.amount - expected[i].amount) < 200, `amount of point ${i}: ${p.amount}`);
      });
      const table = await page.$$eval('#priceHistoryBody tbody tr', (trs) =>
        trs.map((tr) => [...tr.children].slice(1).map((td) => td.textContent)),
      );
      assert.deepEqual(table[0], ['قیمت', fa(165000), fa(150000), 'بازگرداندن'], 'newest first');
      assert.equal(table.length, 4);
      await page.click('#priceHistoryBody circle.point >> nth=1');
      assert.match(await page.textContent('#priceHistoryBody .chart-caption'), new RegExp(`${fa(120000)} ریال$`));
      await page.click('button[data-action="closeModal"]');

      await editProduct(page, 'کابل');
      await page.waitForFunction(() => document.querySelector('#priceHistoryBody').textContent !== '');
      assert.equal(await page.textContent('#priceHistoryBody'), UNCHANGED);
      await page.click('button[data-action="closeModal"]');

      await newProduct(page);
      assert.ok(await page.$eval('#priceHistorySection', (s) => s.hidden), 'a new product has no history to show');
      await page.click('button[data-action="closeModal"]');

      await removeProduct(page, 'لامپ');
      await storedUntil(page, (rs) => !rs.some((r) => r.id === 1));
      const after = await storedPriceHistories(page);
      assert.deepEqual([after.histories[1], after.briefs[1]], [undefined, undefined]);
      assert.ok(after.histories[2], 'the others keep theirs');
    },
    { answers: [] },
  );
});

// The list's change marks beside the prices: [name, marks] for the rows that show any.
function listMarks(page) {
  return page.$$eval('#tbody tr', (rows) =>
    rows
      .filter((tr) => tr.querySelector('.list-mark'))
      .map((tr) => [
        tr.querySelector('td.name').textContent.trim(),
        [...tr.querySelectorAll('.list-mark')].map((m) => m.textContent.trim()).join(' '),
      ]),
  );
}

async function saveSettingsWith(page, { showChanges, days }) {
  await page.click('button[data-action="openSettingsModal"]');
  await page.waitForSelector('#settingsModal.show');
  if (showChanges !== undefined) await page.setChecked('#sShowChanges', showChanges);
  if (days !== undefined) await page.fill('#sChangeMarkDays', String(days));
  await page.click('button[data-action="saveSettings"]');
}

async function catalogText(page) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.click('button[data-action="exportInteractiveHtml"]'),
  ]);
  return readFileSync(await download.path(), 'utf8');
}

const listedNames = (page) => page.$$eval('#tbody td.name', (cells) => cells.map((c) => c.textContent.trim()));

async function chooseSpan(page, span, date) {
  await page.selectOption('#changedSpan', span);
  if (date !== undefined) await page.fill('#changedFrom', date);
}

test('marks show within their window and go after it; the span filter narrows the list and the outputs', async () => {
  await withApp(async (page, app) => {
    const start = new Date('2026-03-01T09:00:00.000Z');
    await page.clock.install({ time: start });
    await reloadApp(page);
    await seeded(page);
    await setPrice(page, 'لامپ', 90000);
    await setPrice(page, 'کابل', 60000);
    await page.click('button[data-action="openProductModal"]');
    await page.fill('#eName', 'پریز');
    await page.fill('#ePrice', '30000');
    await saveEditor(page);
    await closed(page, 'modal');
    assert.deepEqual(await listMarks(page), [], 'marks are off by default');

    await saveSettingsWith(page, { showChanges: true });
    const marked = [
      ['پریز', 'جدید'],
      ['لامپ', `▼ ${fa(100000)}`],
      ['کابل', `▲ ${fa(50000)}`],
    ];
    assert.deepEqual(await listMarks(page), marked);
    const catalog = await catalogText(page);
    assert.equal(catalog.match(/class="chg (up|down)"/g)?.length, 2);
    assert.equal(catalog.match(/<span class="new">جدید<\/span>/g)?.length, 1);

    // 15 days on: past the 14 days the marks last, within 30.
    await page.clock.setSystemTime(new Date(start.getTime() + 15 * DAY));
    await page.selectOption('#sortBy', 'name');
    await page.selectOption('#sortBy', 'category');
    assert.deepEqual(await listMarks(page), []);
    const later = await catalogText(page);
    assert.ok(!/class="chg |<span class="new">/.test(later), 'the catalogue shows no mark either');
    await saveSettingsWith(page, { days: 30 });
    assert.deepEqual(await listMarks(page), marked);

    // A change now: the last 7 days hold it alone, the last 30 all three changes.
    await setPrice(page, 'چراغ', 210000);
    await chooseSpan(page, '7');
    assert.deepEqual(await listedNames(page), ['چراغ']);
    assert.match(await page.textContent('#outputScope'), /۱/);
    const weekCatalog = await catalogText(page);
    assert.ok(weekCatalog.includes('چراغ') && !weekCatalog.includes('کابل'), "the catalogue holds the week's changes");
    await chooseSpan(page, '30');
    assert.deepEqual(await listedNames(page), ['چراغ', 'لامپ', 'کابل'], 'being added is no price change');
    // From a date: 1404/12/20 is 2026-03-11, between the two rounds of changes.
    await chooseSpan(page, 'from', '۱۴۰۴/۱۲/۲۰');
    assert.deepEqual(await listedNames(page), ['چراغ']);
    await page.fill('#changedFrom', '1404/12/');
    assert.equal(await page.getAttribute('#changedFrom', 'aria-invalid'), '', 'a date typed halfway is marked');
    assert.equal((await listedNames(page)).length, 4, 'and narrows nothing');
    await chooseSpan(page, '');
    assert.ok(await page.$eval('#changedFrom', (box) => box.hidden));
    assert.equal((await listedNames(page)).length, 4);
    assert.equal(
      app.dialogs.filter((d) => d.type === 'alert').length,
      2,
      'the settings were saved twice, nothing else',
    );
  });
});

test("the report workbook lists the span's changes, read by exceljs", async () => {
  await withApp(async (page, app) => {
    await seeded(page);
    await setPrice(page, 'لامپ', 120000);
    await editProduct(page, 'چراغ');
    await page.fill('#ePurchasePrice', '160000');
    await saveEditor(page);
    await closed(page, 'modal');
    await openHistory(page);
    await page.selectOption('#reportSpan', '7');
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[data-action="downloadPriceReport"]'),
    ]);
    assert.match(download.suggestedFilename(), /^Tarnelo-Price-Changes-\d{4}-\d\d-\d\d\.xlsx$/);
    const workbook = new ExcelJS.Workbook();
    await workbook.xlsx.load(readFileSync(await download.path()));
    const sheet = workbook.worksheets[0];
    assert.equal(sheet.name, 'گزارش تغییر قیمت');
    const rows = sheet
      .getSheetValues()
      .slice(1)
      .map((row) => row.slice(1));
    assert.deepEqual(rows[0], [
      'تاریخ',
      'کد',
      'نام کالا',
      'قیمت',
      'قیمت قبلی (ریال)',
      'قیمت جدید (ریال)',
      'درصد تغییر',
    ]);
    assert.deepEqual(
      rows.slice(1).map((r) => r.slice(1)),
      [
        ['L-1', 'لامپ', 'قیمت', 100000, 120000, 20],
        ['L-2', 'چراغ', 'قیمت خرید', 150000, 160000, 6.67],
      ],
    );
    for (const row of rows.slice(1)) assert.match(row[0], /^14\d\d\/\d\d\/\d\d \d\d:\d\d$/);

    await page.selectOption('#reportSpan', 'from');
    await page.fill('#reportFrom', 'فردا');
    await page.click('button[data-action="downloadPriceReport"]');
    await waitForDialogs(app.dialogs, 1);
    assert.deepEqual(app.dialogs, [{ type: 'alert', message: 'تاریخ شروع را به شکل ۱۴۰۳/۰۱/۰۱ وارد کنید.' }]);
    assert.equal(await page.getAttribute('#reportFrom', 'aria-invalid'), '');
  });
});

test('a backup carries the histories and a restore brings them back; an older backup restores as before', async () => {
  await withApp(async (page, app) => {
    await seeded(page);
    await setPrice(page, 'لامپ', 120000);
    await setPrice(page, 'کابل', 40000);
    const before = await storedPriceHistories(page);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[data-action="exportBackup"]'),
    ]);
    const text = readFileSync(await download.path(), 'utf8');
    const backup = JSON.parse(text);
    assert.deepEqual(Object.keys(backup), [
      'app',
      'version',
      'createdAt',
      'products',
      'settings',
      'adText',
      'priceHistory',
      'reprintQueue',
    ]);
    assert.deepEqual(Object.fromEntries(backup.priceHistory.map((h) => [h.id, h])), before.histories);

    await page.click('button[data-action="clearAllData"]');
    await storedUntil(page, (rs) => rs.length === 0);
    assert.deepEqual((await storedPriceHistories(page)).histories, {}, 'cleared with the products');

    const chosen = app.dialogs.length;
    await page.setInputFiles('#backupInput', {
      name: 'backup.json',
      mimeType: 'application/json',
      buffer: Buffer.from(text),
    });
    await storedUntil(page, (rs) => rs.length === 3);
    await waitForDialogs(app.dialogs, chosen + 2);
    assert.deepEqual(await storedPriceHistories(page), before);

    // A backup without the member: the products restore, each kept product keeps its history and
    // the prices the restore changes are recorded as its changes.
    const older = { ...backup, products: backup.products.map((p) => (p.id === 1 ? { ...p, price: 130000 } : p)) };
    delete older.priceHistory;
    const next = app.dialogs.length;
    await page.setInputFiles('#backupInput', {
      name: 'older.json',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(older)),
    });
    await storedUntil(page, (rs) => rs[0].price === 130000);
    await waitForDialogs(app.dialogs, next + 2);
    assert.deepEqual(await changesOf(page, 1), [
      ['price', 100000, 120000, 'ویرایش'],
      ['price', 120000, 130000, 'بازیابی اطلاعات'],
    ]);
    assert.deepEqual(await changesOf(page, 3), [['price', 50000, 40000, 'ویرایش']]);
  });
});

// Makes the next write to the named object store fail the way a full disk does.
function refuseNextWrite(page, storeName) {
  return page.evaluate((name) => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === name) {
        IDBObjectStore.prototype.put = put;
        throw new DOMException('disk full', 'QuotaExceededError');
      }
      return put.apply(this, args);
    };
  }, storeName);
}

test('a write the browser refuses leaves the products and their histories as they were', async () => {
  await withApp(
    async (page, app) => {
      await seeded(page);
      await setPrice(page, 'لامپ', 120000);
      const before = await storedPriceHistories(page);

      // The history is written first, then the products: their write refused puts the history back.
      await refuseNextWrite(page, 'products');
      await editProduct(page, 'لامپ');
      await page.fill('#ePrice', '130000');
      await saveEditor(page);
      await waitForDialogs(app.dialogs, 1);
      assert.ok(app.dialogs[0].message.startsWith(SAVE_FAILED), JSON.stringify(app.dialogs));
      assert.deepEqual(await storedPriceHistories(page), before);
      assert.equal((await storedProducts(page))[0].price, 120000);

      // The history's own write refused: the products are not written at all.
      await refuseNextWrite(page, 'histories');
      await saveEditor(page);
      await waitForDialogs(app.dialogs, 2);
      assert.ok(app.dialogs[1].message.startsWith(SAVE_FAILED));
      assert.deepEqual(await storedPriceHistories(page), before);
      assert.equal((await storedProducts(page))[0].price, 120000);

      // The same with a bulk change: neither its records nor any history is written. (Closing the
      // editor asks whether to drop what was typed: the third dialog.)
      await page.click('button[data-action="closeModal"]');
      await refuseNextWrite(page, 'products');
      await page.click('button[data-action="openPriceModal"]');
      await page.waitForSelector('#priceModal.show');
      await page.selectOption('#bpScope', 'all');
      await page.fill('#bpValue', '10');
      await page.click('button[data-action="applyBulkPrice"]');
      await waitForDialogs(app.dialogs, 4);
      assert.deepEqual(await storedPriceHistories(page), before);
      assert.deepEqual(
        (await storedProducts(page)).map((r) => r.price),
        [120000, 200000, 50000],
      );

      // Once the browser takes writes again, the save goes through and is recorded once.
      await page.click('button[data-action="closePriceModal"]');
      await setPrice(page, 'لامپ', 130000);
      assert.deepEqual(await changesOf(page, 1), [
        ['price', 100000, 120000, 'ویرایش'],
        ['price', 120000, 130000, 'ویرایش'],
      ]);
    },
    { answers: [] },
  );
});

test('large changes read the histories they extend, and only those: every product keeps each change', async () => {
  // More products than a change reads one by one; the odd ones in one category, the even in another.
  const records = Array.from({ length: 260 }, (_, i) => ({
    id: i + 1,
    sku: `K-${i + 1}`,
    name: `کالا ${i + 1}`,
    category: i % 2 ? 'سیم' : 'روشنایی',
    price: 100000,
    status: 'موجود',
  }));
  await withApp(async (page) => {
    await seeded(page, records);
    await bulkRaise(page, 10, 'all');
    await bulkRaise(page, 10, 'روشنایی');
    await bulkRaise(page, 10, 'all');
    const { histories } = await storedPriceHistories(page);
    const steps = (prices) => prices.slice(1).map((to, k) => [prices[k], to]);
    for (const { id, category } of records) {
      const expected =
        category === 'روشنایی' ? steps([100000, 110000, 121000, 133100]) : steps([100000, 110000, 121000]);
      const changes = (histories[id]?.changes || []).map((c) => [c.from, c.to]);
      assert.deepEqual(changes, expected, `product ${id}`);
    }
  });
});
