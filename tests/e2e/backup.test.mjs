// Backup, restore and clearing in Chromium, through the sub-toolbar's real controls, read back
// from IndexedDB and localStorage and after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  ORIGIN,
  SETTINGS_KEY,
  NOTE_KEY,
  fileSuite,
  withApp,
  reloadApp,
  breakStore,
  waitForDialogs,
  storedProducts,
  seedProducts,
  chooseFile,
} from './harness.mjs';
import { DESCRIPTION_SAVE_DELAY } from '../../web/src/timing.js';

const RESTORE_FAILED = 'خطا در بازیابی: ';
const BAD_STRUCTURE = 'ساختار فایل معتبر نیست';
const RESTORED = 'بازیابی با موفقیت انجام شد.';
const CLEAR_WARNING = 'هشدار: کلیه کالاها، دسته‌بندی‌ها و تنظیمات برنامه پاک می‌شوند. آیا ادامه می‌دهید؟';
const CLEAR_FINAL = 'تأیید نهایی: این عملیات قابل بازگشت نیست مگر این‌که قبلاً پشتیبان گرفته باشید. مطمئن هستید؟';
const CLEARED = 'کلیه اطلاعات برنامه پاک شد.';
const CLEAR_FAILED = 'خطا در پاک کردن اطلاعات: ';
const NOT_A_BACKUP = 'فایل انتخاب\u200cشده یک فایل پشتیبان معتبر نیست.';
const RESTORE_EXTRAS = 'تنظیمات فروشگاه و متن انتهای لیست هم بازیابی شود؟';
const question = (count) =>
  `تعداد ${Number(count).toLocaleString('fa-IR')} کالا بازیابی شود و اطلاعات فعلی جایگزین گردد؟`;

const RESTORE_CHOOSER = 'label:has(#backupInput)';
const faCount = (n) => new Intl.NumberFormat('fa-IR').format(n);

// Records as different versions and operations leave them: fields in differing orders, unknown
// fields, pictures, line breaks and quotes. Stored out of id order on purpose.
const PICTURE = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL';
const RECORDS = [
  {
    id: 5,
    sku: 'HP-20',
    name: 'هدفون "بی سیم"',
    description: 'خط اول\nخط دوم',
    category: 'صوتی',
    price: 12500000,
    discountPrice: 11900000,
    status: 'موجود',
    stock: 1,
    url: 'shop.example/hp',
    imageName: 'hp.jpg',
    imageData: PICTURE,
    updatedAt: '2026-01-05T10:20:30.400Z',
    previousPrice: 13000000,
    isNew: false,
  },
  { name: 'کابل', id: 2, category: 'لوازم جانبی', price: 0, status: 'ناموجود', stock: 0, _placeholder: true },
  { id: 9, sku: '', name: 'قاب گوشی', category: 'لوازم جانبی', extra: { colours: ['قرمز', 'آبی'], size: 3 } },
];
const BY_ID = [...RECORDS].sort((a, b) => a.id - b.id);

fileSuite();

// The page's data as the browser holds it (records with their field order, settings, note) and
// the counter and last-change label it shows.
async function snapshot(page) {
  const records = await storedProducts(page);
  return {
    records: records.map((r) => JSON.stringify(r)),
    settings: await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY),
    note: await page.evaluate((k) => localStorage.getItem(k), NOTE_KEY),
    noteBox: await page.inputValue('#adText'),
    count: await page.textContent('#count'),
    updated: await page.textContent('#updated'),
  };
}

const jsonFile = (value, name = 'backup.json') => ({
  name,
  mimeType: 'application/json',
  buffer: Buffer.from(typeof value === 'string' ? value : JSON.stringify(value, null, 2)),
});

// Chooses a file in "restore data" and waits until `dialogsAfter` dialogs have been seen in all; the
// chooser must be empty afterwards whatever happened, so that the same file can be chosen again.
async function restore(page, app, file, dialogsAfter) {
  await chooseFile(page, RESTORE_CHOOSER, file);
  await waitForDialogs(app.dialogs, dialogsAfter);
  await page.waitForFunction(() => document.getElementById('backupInput').value === '');
}

async function seedAndReload(page, records) {
  await seedProducts(page, records);
  await reloadApp(page);
}

test('backup file: UTC date in its name, exact content; it restores to the same records', async () => {
  // 01:00 on the 21st in Tehran is still the 20th in UTC.
  const moment = new Date('2026-03-20T21:30:00.000Z');
  await withApp(
    async (page, app) => {
      await seedProducts(page, RECORDS);
      await page.clock.setFixedTime(moment);
      await reloadApp(page);
      assert.equal(await page.evaluate(() => new Date().getDate()), 21, 'the local date is the 21st');

      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('button[data-action="exportBackup"]'),
      ]);
      assert.equal(download.suggestedFilename(), 'Tarnelo-Backup-2026-03-20.json');
      const bytes = readFileSync(await download.path());
      const settings = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY));
      const expected = JSON.stringify(
        {
          app: 'tarnelo',
          version: '1.5.0',
          createdAt: '2026-03-20T21:30:00.000Z',
          products: BY_ID,
          settings,
          adText: '',
          // Seeded products have no price history yet.
          priceHistory: [],
          reprintQueue: [],
        },
        null,
        2,
      );
      assert.equal(bytes.toString('utf8'), expected);
      assert.ok(bytes.toString('utf8').includes('"name": "کابل"'), 'Persian written as itself');
      assert.notEqual(bytes[0], 0xef, 'no byte-order mark');
      assert.deepEqual(app.dialogs, [], 'no message');

      // Something else in place of the data, then the backup brings every record back exactly.
      await restore(page, app, jsonFile([{ name: 'موقت' }]), 2);
      assert.equal((await storedProducts(page)).length, 1);
      const backupFile = { name: download.suggestedFilename(), mimeType: 'application/json', buffer: bytes };
      await restore(page, app, backupFile, 5);
      assert.deepEqual(app.dialogs.slice(2), [
        { type: 'confirm', message: question(3) },
        { type: 'alert', message: RESTORED },
        { type: 'confirm', message: RESTORE_EXTRAS },
      ]);
      const restored = await storedProducts(page);
      assert.deepEqual(restored, BY_ID);
      const inOrder = (records) => records.map((r) => JSON.stringify(r));
      assert.deepEqual(inOrder(restored), inOrder(BY_ID), 'field order');
      assert.equal(await page.textContent('#count'), faCount(3));
      await reloadApp(page);
      assert.deepEqual(await storedProducts(page), BY_ID);
      assert.equal(await page.textContent('#count'), faCount(3));
    },
    { contextOptions: { timezoneId: 'Asia/Tehran' } },
  );
});

test('restore: arrays, package files, coinciding ids, refusals, declining, same file twice', async () => {
  const answers = [];
  await withApp(
    async (page, app) => {
      await seedAndReload(page, RECORDS);
      await page.fill('#adText', 'یادداشت پایانی');
      const settingsBefore = await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY);
      const updatedBefore = await page.textContent('#updated');
      let seen = 0;

      // Coinciding ids: every entry is kept, the later one taking 1 more than the largest so far.
      const coinciding = [
        { id: 1, name: 'الف' },
        { id: 1, name: 'ب' },
        { name: 'پ' },
        { id: '3', name: 'ت' },
        { id: 0, name: 'ث' },
        { id: 'abc', name: 'ج' },
      ];
      await restore(page, app, jsonFile(coinciding), (seen += 2));
      assert.deepEqual(app.dialogs.slice(-2), [
        { type: 'confirm', message: question(6) },
        { type: 'alert', message: RESTORED },
      ]);
      const ids = (await storedProducts(page)).map((r) => [r.id, r.name]);
      assert.deepEqual(ids, [
        [1, 'الف'],
        [2, 'ب'],
        [3, 'پ'],
        [4, 'ت'],
        [5, 'ث'],
        [6, 'ج'],
      ]);
      assert.equal(await page.textContent('#count'), faCount(6));

      // The output package's data file, its settings and note declined: only its products are taken,
      // the same file twice in a row.
      const packageFile = jsonFile({
        app: 'tarnelo',
        version: '1.5.0',
        settings: { storeName: 'دیگر', color: '#000000', listNumber: 9 },
        adText: 'متن دیگر',
        products: [
          { id: 7, name: 'کالای بسته' },
          { id: 8, name: 'کالای دوم' },
        ],
      });
      for (let round = 0; round < 2; round++) {
        answers.push(true, false);
        await restore(page, app, packageFile, (seen += 3));
        assert.deepEqual(app.dialogs.slice(-3), [
          { type: 'confirm', message: question(2) },
          { type: 'alert', message: RESTORED },
          { type: 'confirm', message: RESTORE_EXTRAS },
        ]);
      }
      const afterPackage = await snapshot(page);
      assert.deepEqual(afterPackage.records, ['{"id":7,"name":"کالای بسته"}', '{"id":8,"name":"کالای دوم"}']);
      assert.equal(afterPackage.settings, settingsBefore, 'settings untouched');
      assert.equal(afterPackage.note, 'یادداشت پایانی', 'note untouched');
      assert.equal(afterPackage.noteBox, 'یادداشت پایانی');
      assert.equal(afterPackage.updated, updatedBefore, 'the last-change label untouched');

      // Refusals: one alert, no question, nothing changed.
      const refusals = [
        ['not JSON', '{"products": [', NOT_A_BACKUP],
        ['a damaged backup, cut short', '{\n  "products": [\n    {"id": 1, "name": "قاب', NOT_A_BACKUP],
        ['the JSON value null', 'null', BAD_STRUCTURE],
        ['an object without products', { app: 'tarnelo', version: '1.5.0' }, BAD_STRUCTURE],
        ['products that is no array', { products: { id: 1 } }, BAD_STRUCTURE],
        ['an entry that is null', [{ id: 1, name: 'x' }, null], BAD_STRUCTURE],
        ['an entry that is a number', { products: [{ id: 1 }, 42] }, BAD_STRUCTURE],
        ['an entry that is a text', ['کالا'], BAD_STRUCTURE],
      ];
      for (const [what, content, message] of refusals) {
        await restore(page, app, jsonFile(content), (seen += 1));
        const [shown] = app.dialogs.slice(-1);
        assert.equal(shown.type, 'alert', what);
        assert.equal(shown.message, RESTORE_FAILED + message, what);
        assert.deepEqual(await snapshot(page), afterPackage, what);
      }

      // Declining the question changes nothing.
      answers.push(false);
      await restore(page, app, jsonFile([]), (seen += 1));
      assert.deepEqual(app.dialogs.slice(-1), [{ type: 'confirm', message: question(0) }]);
      assert.deepEqual(await snapshot(page), afterPackage);

      // An empty backup empties the list when confirmed.
      await restore(page, app, jsonFile({ app: 'tarnelo', products: [] }), seen + 2);
      assert.deepEqual(await storedProducts(page), []);
      assert.equal(await page.textContent('#count'), faCount(0));

      await reloadApp(page);
      assert.deepEqual(await storedProducts(page), []);
      assert.equal(await page.inputValue('#adText'), 'یادداشت پایانی');
    },
    { answers },
  );
});

// Long enough for every pending description save to have come due.
const PAST_SAVE_DELAY = DESCRIPTION_SAVE_DELAY * 4;

test('restore and clearing drop description saves still waiting in the list', async () => {
  await withApp(async (page, app) => {
    await seedAndReload(page, RECORDS);
    // Timers under the test's control: the saves stay pending until the clock is run.
    await page.clock.install();
    await page.fill('textarea.inline-desc >> nth=0', 'توضیح تازه');
    await page.clock.runFor(PAST_SAVE_DELAY);
    const described = (await storedProducts(page)).filter((r) => r.description === 'توضیح تازه');
    assert.equal(described.length, 1, 'a save runs when its time comes');
    await page.fill('textarea.inline-desc >> nth=0', 'توضیح دیگر');
    await page.fill('textarea.inline-desc >> nth=1', 'توضیح سوم');
    await restore(page, app, jsonFile([{ id: 2, name: 'جایگزین' }]), 2);
    await page.clock.runFor(PAST_SAVE_DELAY);
    assert.deepEqual(await storedProducts(page), [{ id: 2, name: 'جایگزین' }]);

    await page.fill('textarea.inline-desc >> nth=0', 'باز هم');
    await page.click('button[data-action="clearAllData"]');
    await waitForDialogs(app.dialogs, 5);
    assert.equal(app.dialogs[4].message, CLEARED);
    await page.clock.runFor(PAST_SAVE_DELAY);
    assert.deepEqual(await storedProducts(page), []);
  });
});

test('restore: a refused storage write is reported and the stored set stays as it was', async () => {
  await withApp(async (page, app) => {
    // The browser's own quota, lowered for this origin before the page writes anything (the
    // browser caches the space it has granted): the small records fit, the restore does not.
    const devtools = await page.context().newCDPSession(page);
    await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN, quotaSize: 1000000 });
    await seedAndReload(page, RECORDS);
    const big = [1, 2, 3].map((id) => ({ id, name: `کالا ${id}`, imageData: 'x'.repeat(1000000) }));
    await restore(page, app, jsonFile(big), 2);
    assert.equal(app.dialogs[0].message, question(3));
    // The quota error carries no message in Chromium: its name is shown instead.
    const failure = app.dialogs[1];
    assert.equal(failure.type, 'alert');
    assert.ok(failure.message.startsWith(RESTORE_FAILED), failure.message);
    assert.match(failure.message.slice(RESTORE_FAILED.length), /quota/i);
    // The write is one transaction: storage keeps the earlier set, which the next start shows.
    assert.deepEqual(await storedProducts(page), BY_ID);
    await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN });
    await reloadApp(page);
    assert.equal(await page.textContent('#count'), faCount(3));
  });
});

test('clearing asks twice; declining either changes nothing; then everything is reset', async () => {
  const answers = [false, true, false];
  await withApp(
    async (page, app) => {
      // What a first start stores: the default settings.
      const defaults = await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY);
      await seedAndReload(page, RECORDS);
      await page.evaluate(
        ([k, v]) => localStorage.setItem(k, v),
        [SETTINGS_KEY, JSON.stringify({ storeName: 'نور', listNumber: 3, color: '#aa3300' })],
      );
      await reloadApp(page);
      await page.fill('#adText', 'یادداشت');
      const before = await snapshot(page);
      const clear = () => page.click('button[data-action="clearAllData"]');
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click('button[data-action="exportBackup"]'),
      ]);
      const backupFile = {
        name: 'backup.json',
        mimeType: 'application/json',
        buffer: readFileSync(await download.path()),
      };

      await clear();
      await waitForDialogs(app.dialogs, 1);
      await clear();
      await waitForDialogs(app.dialogs, 3);
      assert.deepEqual(app.dialogs, [
        { type: 'confirm', message: CLEAR_WARNING },
        { type: 'confirm', message: CLEAR_WARNING },
        { type: 'confirm', message: CLEAR_FINAL },
      ]);
      assert.deepEqual(await snapshot(page), before);

      await clear();
      await waitForDialogs(app.dialogs, 6);
      assert.deepEqual(app.dialogs.slice(3), [
        { type: 'confirm', message: CLEAR_WARNING },
        { type: 'confirm', message: CLEAR_FINAL },
        { type: 'alert', message: CLEARED },
      ]);
      const cleared = async () => {
        const now = await snapshot(page);
        assert.deepEqual(now.records, []);
        assert.equal(now.settings, defaults);
        assert.equal(now.note, '');
        assert.equal(now.noteBox, '');
        assert.equal(now.count, faCount(0));
        assert.equal(await page.evaluate(() => document.getElementById('cat').options.length), 1);
        const accent = () => getComputedStyle(document.documentElement).getPropertyValue('--p').trim();
        assert.equal(await page.evaluate(accent), '#155e75');
      };
      await cleared();
      await reloadApp(page);
      await cleared();

      // The backup taken before brings back the products and, when asked, the settings and note.
      await restore(page, app, backupFile, 9);
      assert.deepEqual(app.dialogs.slice(6), [
        { type: 'confirm', message: question(3) },
        { type: 'alert', message: RESTORED },
        { type: 'confirm', message: RESTORE_EXTRAS },
      ]);
      const accent = () => getComputedStyle(document.documentElement).getPropertyValue('--p').trim();
      assert.equal(await page.evaluate(accent), '#aa3300');
      await reloadApp(page);
      // Everything but the last-change label, which shows the moment of loading.
      assert.deepEqual({ ...(await snapshot(page)), updated: '' }, { ...before, updated: '' });
    },
    { answers },
  );
});

test('clearing: a failed storage step is reported and the later steps do not run', async () => {
  await withApp(async (page, app) => {
    await seedAndReload(page, RECORDS);
    await page.fill('#adText', 'یادداشت');
    const settingsBefore = await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY);
    // Another program upgrading the database makes the page's own version refused.
    await breakStore(page);
    await page.click('button[data-action="clearAllData"]');
    await waitForDialogs(app.dialogs, 3);
    const failure = app.dialogs[2];
    assert.equal(failure.type, 'alert');
    assert.ok(failure.message.startsWith(CLEAR_FAILED) && failure.message !== CLEAR_FAILED, failure.message);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY), settingsBefore);
    assert.equal(await page.inputValue('#adText'), 'یادداشت');
    assert.deepEqual(await storedProducts(page), BY_ID);
  });
});
