// Choosing products in the list in Chromium, through the row boxes, the heading's box and the
// selection bar: a choice kept across search, filters and sorting, the bulk price change and the
// removal on the chosen products, and choosing all of a long, windowed list. Then a barcode
// scanner typing into the page: its code and Enter, under the Latin and the Persian layout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileSuite, withApp, waitForDialogs, storedProducts } from './harness.mjs';
import { productRow, fa, storedUntil } from './products-ui.mjs';

fileSuite();
const withProducts = (products, check) => withApp(check, { products });

const RECORDS = [
  { id: 1, sku: 'L-1', name: 'لامپ کم‌مصرف', category: 'روشنایی', price: 100000, status: 'موجود' },
  { id: 2, sku: 'L-2', name: 'چراغ سقفی', category: 'روشنایی', price: 300000, status: 'موجود' },
  { id: 3, sku: 'C-1', name: 'کابل برق', category: 'سیم', price: 50000, status: 'موجود' },
  { id: 4, sku: 'C-2', name: 'سیم افشان', category: 'سیم', price: 70000, status: 'موجود' },
  { id: 5, sku: 'P-1', name: 'پریز', category: 'کلید', price: 20000, status: 'موجود' },
];

const rowBox = (page, name) => productRow(page, name).locator('input.row-choice');
const bar = (page) =>
  page.$eval('#selectionBar', (b) => (b.hidden ? null : b.querySelector('#selectionCount').textContent));
const headingBox = (page) => page.$eval('#chooseAll', (b) => (b.checked ? 'all' : b.indeterminate ? 'some' : 'none'));
const chosenNames = (page) =>
  page.$$eval('#tbody tr:has(input.row-choice:checked) td.name', (cells) => cells.map((c) => c.textContent));

test('a choice across search, filters and sorting; the bulk change and the removal act on it', async () => {
  await withProducts(RECORDS, async (page, app) => {
    assert.equal(await bar(page), null, 'no bar while nothing is chosen');
    await page.fill('#q', 'لامپ');
    await rowBox(page, 'لامپ کم‌مصرف').check();
    assert.equal(await headingBox(page), 'all', 'the one shown is chosen');
    await page.fill('#q', '');
    await page.selectOption('#sortBy', 'priceDesc');
    assert.deepEqual(await chosenNames(page), ['لامپ کم‌مصرف'], 'kept after the search and a new order');
    assert.equal(await headingBox(page), 'some');
    // The heading's box takes every product the category filter leaves.
    await page.selectOption('#cat', 'سیم');
    await page.check('#chooseAll');
    await page.selectOption('#cat', '');
    assert.deepEqual((await chosenNames(page)).sort(), ['سیم افشان', 'لامپ کم‌مصرف', 'کابل برق'].sort());
    assert.equal(await bar(page), `${fa(3)} کالا انتخاب شده`);

    // The bulk dialog opens on the chosen products.
    await page.click('#selectionBar button[data-action="openChosenPrice"]');
    await page.waitForSelector('#priceModal.show');
    assert.equal(await page.$eval('#bpScope', (s) => s.selectedOptions[0].textContent), 'کالاهای انتخاب\u200cشده');
    await page.fill('#bpValue', '10');
    assert.equal(await page.textContent('#bpScopeCount'), fa(3));
    await page.click('button[data-action="applyBulkPrice"]');
    await waitForDialogs(app.dialogs, 1);
    const prices = Object.fromEntries((await storedProducts(page)).map((r) => [r.id, r.price]));
    assert.deepEqual(prices, { 1: 110000, 2: 300000, 3: 55000, 4: 77000, 5: 20000 });
    assert.equal(await bar(page), `${fa(3)} کالا انتخاب شده`, 'still chosen after their records changed');

    // One question naming the count, one history entry, and the choice forgets them.
    await page.click('#selectionBar button[data-action="removeChosen"]');
    await page.waitForFunction(() => document.querySelectorAll('#tbody tr:has(input.row-choice)').length === 2);
    assert.equal(app.dialogs[1].message, `${fa(3)} کالای انتخاب‌شده حذف شود؟`);
    assert.deepEqual(
      (await storedProducts(page)).map((r) => r.id),
      [2, 5],
    );
    assert.equal(await bar(page), null);
    assert.equal(await headingBox(page), 'none');
    await page.click('button[data-action="openHistoryModal"]');
    await page.waitForSelector('#historyModal.show');
    const newest = await page.$eval('#historyList .history-item', (r) => r.querySelector('b').textContent);
    assert.equal(newest, 'حذف کالاهای انتخاب‌شده');
    await page.click('#historyList .history-item:nth-child(1) button');
    await page.waitForFunction(() => document.querySelectorAll('#tbody tr:has(input.row-choice)').length === 5);
    assert.equal(await bar(page), null, 'products put back come back unchosen');
  });
});

test('moving the chosen products to a category, and cancelling the choice', async () => {
  await withProducts(RECORDS, async (page) => {
    await rowBox(page, 'پریز').check();
    await rowBox(page, 'کابل برق').check();
    await page.click('#selectionBar button[data-action="openMoveModal"]');
    await page.waitForSelector('#moveModal.show');
    await page.selectOption('#mvCategory', 'روشنایی');
    await page.click('button[data-action="applyMove"]');
    await page.waitForSelector('#moveModal:not(.show)', { state: 'hidden' });
    // The dialog closes as the move begins; the write lands a moment later.
    const moved = await storedUntil(page, (records) => records.find((r) => r.id === 3)?.category === 'روشنایی');
    const categories = Object.fromEntries(moved.map((r) => [r.id, r.category]));
    assert.deepEqual(categories, { 1: 'روشنایی', 2: 'روشنایی', 3: 'روشنایی', 4: 'سیم', 5: 'روشنایی' });
    await page.click('#selectionBar button[data-action="cancelChoice"]');
    assert.equal(await bar(page), null);
    assert.deepEqual(await chosenNames(page), []);
  });
});

test('the heading box chooses all of a windowed list, drawn or not', async () => {
  const many = Array.from({ length: 800 }, (_, i) => ({
    id: i + 1,
    sku: `S-${i + 1}`,
    name: `کالای ${i + 1}`,
    category: i % 2 ? 'الف' : 'ب',
    price: 1000 + i,
    status: 'موجود',
  }));
  await withProducts(many, async (page) => {
    assert.ok(await page.$('#tbody tr.list-spacer'), 'the list is windowed');
    await page.check('#chooseAll');
    assert.equal(await bar(page), `${fa(800)} کالا انتخاب شده`);
    await page.$eval('.table-box', (box) => (box.scrollTop = box.scrollHeight));
    await page.waitForSelector('#tbody tr:has-text("کالای 799")');
    assert.equal(await rowBox(page, 'کالای 799').isChecked(), true, 'a row drawn later shows its choice');
    await rowBox(page, 'کالای 799').uncheck();
    assert.equal(await headingBox(page), 'some');
    await page.click('#selectionBar button[data-action="openChosenLabels"]');
    await page.waitForSelector('#labelsModal.show');
    assert.equal(
      await page.$eval('#lbProducts', (s) => s.selectedOptions[0].textContent),
      `کالاهای انتخاب\u200cشده (${fa(799)})`,
    );
  });
});

// Key events as a keyboard under the standard Persian layout sends them: the key's place (`code`)
// with the Persian character it types.
async function typePersianKeys(page, keys) {
  const cdp = await page.context().newCDPSession(page);
  for (const [code, text, shift] of keys) {
    const modifiers = shift ? 8 : 0;
    await cdp.send('Input.dispatchKeyEvent', {
      type: 'keyDown',
      code,
      key: text,
      text,
      unmodifiedText: text,
      modifiers,
    });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key: text, modifiers });
  }
  await cdp.detach();
}

const SCANNED = [
  ...RECORDS,
  { id: 6, sku: '6260123456785', name: 'چسب', category: 'کلید', price: 9000, status: 'موجود' },
  { id: 7, sku: 'AB-12', name: 'فیوز', category: 'کلید', price: 8000, status: 'موجود' },
  { id: 8, sku: 'pk-45', name: 'سرپیچ', category: 'کلید', price: 7000, status: 'موجود' },
  { id: 9, sku: 'pk-456', name: 'سرپیچ بزرگ', category: 'کلید', price: 7000, status: 'موجود' },
];

test('a scan typed into the page opens its product, in the Latin and in the Persian layout', async () => {
  await withProducts(SCANNED, async (page) => {
    const scanned = async (type) => {
      await page.evaluate(() => document.activeElement?.blur());
      await type();
      await page.keyboard.press('Enter');
      await page.waitForSelector('#modal.show');
      const sku = await page.inputValue('#eSku');
      await page.click('button[data-action="closeModal"]');
      await page.waitForSelector('#modal:not(.show)', { state: 'hidden' });
      return sku;
    };
    // With no field focused: the keys go to the search box.
    assert.equal(await scanned(() => page.keyboard.type('6260123456785')), '6260123456785');
    assert.equal(await page.inputValue('#q'), '6260123456785');
    assert.equal(await scanned(() => page.keyboard.type('AB-12')), 'AB-12');
    // Persian digits, lower-case letters and Shift letters under the Persian layout.
    assert.equal(
      await scanned(() =>
        typePersianKeys(page, [
          ['KeyP', 'ح'],
          ['KeyK', 'ن'],
          ['Minus', '-'],
          ['Digit4', '۴'],
          ['Digit5', '۵'],
        ]),
      ),
      'pk-45',
    );
    assert.equal(
      await scanned(() =>
        typePersianKeys(page, [
          ['KeyA', 'ؤ', true],
          ['KeyB', '\u200C', true],
          ['Minus', '-'],
          ['Digit1', '۱'],
          ['Digit2', '۲'],
        ]),
      ),
      'AB-12',
    );
    // In the focused search box, a text that is no single product's code opens nothing.
    await page.fill('#q', 'L-');
    await page.press('#q', 'Enter');
    await page.fill('#q', 'pk-4');
    await page.press('#q', 'Enter');
    assert.equal(await page.$eval('#modal', (m) => m.classList.contains('show')), false);
    assert.deepEqual(await page.$$eval('#tbody td.name', (c) => c.map((e) => e.textContent)), ['سرپیچ', 'سرپیچ بزرگ']);
  });
});
