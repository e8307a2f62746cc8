// Writes of the product set as the browser sees them: a write it refuses leaves the list showing
// what is stored, and two pages of one browser changing the same set never undo or interleave
// each other's changes (a save while the other page changed the price, a restore and a bulk
// change, an import and a removal, an undo and an edit).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import {
  ORIGIN,
  APP_URL,
  fileSuite,
  listCopyWhole,
  listReady,
  reloadApp,
  seedProducts,
  storedProducts,
  waitForDialogs,
} from './harness.mjs';
import {
  listLines,
  fa,
  fillStorage,
  storedUntil,
  editProduct,
  saveEditor,
  editorOpen,
  removeProduct,
  openCategories,
  renameCategory,
} from './products-ui.mjs';

const WAITING = 'در انتظار صفحه دیگر…';
const CHANGED_ELSEWHERE = 'این کالا در صفحه دیگری تغییر کرده است. تغییرات شما جایگزین شود؟';
const REMOVED_ELSEWHERE = 'در صفحه دیگری حذف شد';
const NOT_RECORDED = 'نسخه بازگشت ذخیره نشد. بدون امکان بازگرداندن ادامه می‌دهید؟';
const SAVE_FAILED = 'خطا در ذخیره کالا: ';
const CATEGORY_SAVE_FAILED = 'خطا در ذخیره دسته‌بندی: ';
const IMPORT_FAILED = 'خطا در ورود فایل Excel: ';
const RESTORE_QUESTION = (count) => `تعداد ${fa(count)} کالا بازیابی شود و اطلاعات فعلی جایگزین گردد؟`;

const suite = fileSuite();

const RECORDS = [
  {
    id: 1,
    sku: 'L-1',
    name: 'لامپ',
    category: 'روشنایی',
    price: 100000,
    status: 'موجود',
    stock: 1,
    description: 'سفید',
  },
  { id: 2, sku: 'L-2', name: 'چراغ', category: 'روشنایی', price: 200000, status: 'موجود', stock: 1 },
  { id: 3, sku: 'C-1', name: 'کابل', category: 'سیم', price: 50000, status: 'موجود', stock: 1 },
];

// A confirm held open until `release(answer)` is called.
function gate() {
  let release;
  const answered = new Promise((resolve) => (release = resolve));
  return { answered, release };
}

// A page of the app in `context`, its list drawn. Its dialogs are recorded; a confirm is answered
// by `answer(message)` (true, false, or a promise that holds the confirm open meanwhile).
async function appPage(context, answer = () => true) {
  const page = await context.newPage();
  const dialogs = [];
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('dialog', async (dialog) => {
    dialogs.push({ type: dialog.type(), message: dialog.message() });
    const yes = dialog.type() !== 'confirm' || (await answer(dialog.message()));
    await (yes ? dialog.accept() : dialog.dismiss());
  });
  await page.goto(APP_URL);
  await listReady(page);
  return { page, dialogs, errors };
}

// Two pages of one browser on a store holding `records`; `answers` answer each page's confirms.
async function withTwoPages(records, check, answers = [() => true, () => true]) {
  const context = await suite.browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
  try {
    const first = await appPage(context, answers[0]);
    await seedProducts(first.page, records);
    await reloadApp(first.page);
    const second = await appPage(context, answers[1]);
    await check(first, second);
    assert.deepEqual([...first.errors, ...second.errors], [], 'no script errors');
  } finally {
    await context.close();
  }
}

const csvFile = (lines) => ({
  name: 'list.csv',
  mimeType: 'text/csv',
  buffer: Buffer.from('\uFEFF' + lines.map((l) => l.join(',')).join('\n'), 'utf8'),
});

const priceShown = (page, sku) => page.textContent(`#tbody tr:has-text("${sku}") td:nth-child(6)`);

// Draws the list again from the set, as any later change would.
async function redraw(page) {
  await page.selectOption('#sortBy', 'name');
  await page.selectOption('#sortBy', 'category');
}

const alertsStarting = (dialogs, prefix) => dialogs.filter((d) => d.type === 'alert' && d.message.startsWith(prefix));

test('a write the browser refuses leaves the list showing what is stored: editor, rename, import', async () => {
  const context = await suite.browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
  try {
    const { page, dialogs, errors } = await appPage(context);
    // The browser's own quota, lowered before the page writes anything, then filled once the
    // pictured products are in: every write of a pictured record (and the history's copy) is refused.
    const devtools = await context.newCDPSession(page);
    await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN, quotaSize: 1500000 });
    try {
      const pictured = RECORDS.map((r) => ({
        ...r,
        imageData: 'data:image/jpeg;base64,' + randomBytes(30000).toString('base64'),
      }));
      await seedProducts(page, pictured);
      await reloadApp(page);
      // The start's own writes (the list's light copy) finish first: space they gave back after the
      // filler would let a refused write through.
      await listCopyWhole(page, pictured.length);
      const shown = await listLines(page);
      assert.ok((await page.evaluate(fillStorage)) > 0, 'the filler took some space');

      await editProduct(page, 'لامپ');
      await page.fill('#eName', 'لامپ نو');
      await page.fill('#ePrice', '120000');
      await saveEditor(page);
      await waitForDialogs(dialogs, 1);
      assert.equal(alertsStarting(dialogs, SAVE_FAILED).length, 1, JSON.stringify(dialogs));
      await page.click('button[data-action="closeModal"]');

      await openCategories(page);
      await renameCategory(page, 'روشنایی', 'نور');
      await waitForDialogs(dialogs, 4);
      assert.equal(alertsStarting(dialogs, CATEGORY_SAVE_FAILED).length, 1, JSON.stringify(dialogs));
      await page.click('#categoryModal .modal-foot button');

      await page.setInputFiles(
        '#excelInput',
        csvFile([
          ['کد کالا', 'نام کالا', 'قیمت'],
          ['C-1', 'کابل', '77000'],
        ]),
      );
      await waitForDialogs(dialogs, 7);
      assert.equal(alertsStarting(dialogs, IMPORT_FAILED).length, 1, JSON.stringify(dialogs));

      await redraw(page);
      assert.deepEqual(await listLines(page), shown);
      assert.equal(await priceShown(page, 'C-1'), fa(50000));
      assert.equal(await priceShown(page, 'L-1'), fa(100000));
      assert.deepEqual(
        (await storedProducts(page)).map(({ imageData, ...r }) => r),
        RECORDS,
      );
      assert.deepEqual(errors, []);
    } finally {
      await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN });
    }
  } finally {
    await context.close();
  }
});

test("a save writes only what the user changed, and asks before replacing another page's change", async () => {
  const answersOfFirst = [false, true];
  await withTwoPages(
    RECORDS,
    async (first, second) => {
      // The first page edits the description while the second changes the price.
      await editProduct(first.page, 'لامپ');
      await first.page.fill('#eDescription', 'سفید مات');
      await editProduct(second.page, 'لامپ');
      await second.page.fill('#ePrice', '150000');
      await saveEditor(second.page);
      await storedUntil(first.page, (rs) => rs[0].price === 150000);
      await saveEditor(first.page);
      let lamp = (await storedUntil(first.page, (rs) => rs[0].description === 'سفید مات'))[0];
      assert.equal(lamp.price, 150000, "the other page's price stays");
      assert.deepEqual(first.dialogs, [], 'nothing to ask: the fields differ');
      await first.page.waitForFunction(
        (text) => document.querySelector('#tbody').textContent.includes(text),
        fa(150000),
      );

      // Both change the price: the later save asks; declined, nothing is written and the editor
      // stays open; accepted, the user's price replaces the other one.
      await editProduct(first.page, 'لامپ');
      await first.page.fill('#ePrice', '170000');
      await editProduct(second.page, 'لامپ');
      await second.page.fill('#ePrice', '160000');
      await saveEditor(second.page);
      await storedUntil(first.page, (rs) => rs[0].price === 160000);
      await saveEditor(first.page);
      await waitForDialogs(first.dialogs, 1);
      assert.deepEqual(first.dialogs[0], { type: 'confirm', message: CHANGED_ELSEWHERE });
      assert.equal(await editorOpen(first.page), true);
      assert.equal((await storedProducts(first.page))[0].price, 160000);
      await saveEditor(first.page);
      lamp = (await storedUntil(first.page, (rs) => rs[0].price === 170000))[0];
      assert.equal(lamp.description, 'سفید مات');
      assert.equal(await editorOpen(first.page), false);
    },
    [() => answersOfFirst.shift(), () => true],
  );
});

test("a bulk change waits for another page's restore, then previews the restored set before applying", async () => {
  const restoring = gate();
  const backup = RECORDS.concat([
    { id: 4, sku: 'R-4', name: 'پریز', category: 'سیم', price: 30000, status: 'موجود', stock: 1 },
  ]).map((r) => ({ ...r, price: r.price + 1000 }));
  const question = RESTORE_QUESTION(backup.length);
  await withTwoPages(
    RECORDS,
    async (first, second) => {
      await second.page.click('button[data-action="openPriceModal"]');
      await second.page.selectOption('#bpScope', 'all');
      await second.page.fill('#bpValue', '10');
      assert.equal(await second.page.textContent('#bpScopeCount'), fa(3));

      // The first page's restore asks its question holding the set's lock.
      await first.page.setInputFiles('#backupInput', {
        name: 'backup.json',
        mimeType: 'application/json',
        buffer: Buffer.from(JSON.stringify({ products: backup })),
      });
      await waitForDialogs(first.dialogs, 1);
      const apply = second.page.locator('button[data-action="applyBulkPrice"]');
      const label = await apply.textContent();
      await apply.click();
      await second.page.waitForFunction(
        (text) => document.querySelector('button[data-action="applyBulkPrice"]').textContent === text,
        WAITING,
      );
      assert.equal(await apply.isDisabled(), true);

      restoring.release(true);
      await storedUntil(second.page, (rs) => rs.length === 4);
      await second.page.waitForFunction(
        (count) => document.getElementById('bpScopeCount').textContent === count,
        fa(4),
      );
      assert.equal(await apply.textContent(), label);
      assert.deepEqual(await storedProducts(second.page), backup, 'the restored set, whole and unchanged');
      assert.deepEqual(second.dialogs, [], 'nothing applied yet');

      await apply.click();
      const changed = await storedUntil(second.page, (rs) => rs[3].price === 34100);
      assert.deepEqual(
        changed.map((r) => r.price),
        backup.map((r) => Math.round(r.price * 1.1)),
      );
      assert.deepEqual(
        changed.map((r) => r.sku),
        backup.map((r) => r.sku),
      );
    },
    [(message) => (message === question ? restoring.answered : true), () => true],
  );
});

test('an import does not bring back a product another page removed while it was being written', async () => {
  const recording = gate();
  await withTwoPages(
    RECORDS,
    async (first, second) => {
      // The first page's history refuses the import's entry (the first record it adds), so the import
      // stops at its question after reading the set and before writing.
      await first.page.evaluate(() => {
        const add = IDBObjectStore.prototype.add;
        let refused = false;
        IDBObjectStore.prototype.add = function (...args) {
          if (!refused) {
            refused = true;
            throw new DOMException('disk full', 'QuotaExceededError');
          }
          return add.apply(this, args);
        };
      });
      await first.page.setInputFiles(
        '#excelInput',
        csvFile([
          ['کد کالا', 'نام کالا', 'قیمت'],
          ['L-1', 'لامپ', '111000'],
          ['L-2', 'چراغ', '222000'],
          ['N-1', 'فیش', '3000'],
        ]),
      );
      await waitForDialogs(first.dialogs, 1);
      assert.deepEqual(first.dialogs[0], { type: 'confirm', message: NOT_RECORDED });

      await removeProduct(second.page, 'لامپ');
      await storedUntil(second.page, (rs) => !rs.some((r) => r.id === 1));
      recording.release(true);
      await waitForDialogs(first.dialogs, 3);
      const stored = await storedProducts(first.page);
      assert.deepEqual(
        stored.map((r) => [r.sku, r.price]),
        [
          ['L-2', 222000],
          ['C-1', 50000],
          ['N-1', 3000],
        ],
      );
      assert.equal(
        first.dialogs[1].message.split('\n').slice(1).join(' '),
        `کالای جدید: ${fa(1)} به‌روزرسانی: ${fa(1)} ردیف ردشده: ${fa(1)}`,
      );
      await first.page.waitForFunction(() => !document.querySelector('#tbody').textContent.includes('L-1'));

      await first.page.click('#importReportButton');
      const skipped = await first.page.textContent('#importReportSections .report-section[data-kind="skipped"]');
      assert.ok(skipped.includes('L-1') && skipped.includes(REMOVED_ELSEWHERE), skipped);
    },
    [(message) => (message === NOT_RECORDED ? recording.answered : true), () => true],
  );
});

test('an undo in one page and an edit saved in the other both stand', async () => {
  await withTwoPages(RECORDS, async (first, second) => {
    await first.page.click('button[data-action="openPriceModal"]');
    await first.page.selectOption('#bpScope', 'all');
    await first.page.fill('#bpValue', '10');
    await first.page.click('button[data-action="applyBulkPrice"]');
    await storedUntil(second.page, (rs) => rs[0].price === 110000);
    await second.page.waitForFunction(
      (text) => document.querySelector('#tbody').textContent.includes(text),
      fa(110000),
    );

    await editProduct(second.page, 'لامپ');
    await second.page.fill('#eDescription', 'آفتابی');

    await first.page.click('button[data-action="openHistoryModal"]');
    await first.page.click('#historyList .history-item:first-child button');
    await storedUntil(first.page, (rs) => rs[0].price === 100000);

    await saveEditor(second.page);
    const stored = await storedUntil(second.page, (rs) => rs[0].description === 'آفتابی');
    assert.deepEqual(
      stored.map((r) => r.price),
      [100000, 200000, 50000],
      'the undo stands',
    );
    assert.deepEqual(second.dialogs, []);
  });
});
