// The history of changes in Chromium, through the real controls: each recorded operation undone,
// an undone one done again, entries kept across reloads, pictures stored once, the oldest entry dropped past
// 30, a refused history write before clearing, and two open pages. Read back from both databases.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import {
  SETTINGS_KEY,
  NOTE_KEY,
  HISTORY_DB,
  ORIGIN,
  fileSuite,
  withApp,
  reloadApp,
  listReady,
  openApp,
  waitForDialogs,
  storedProducts,
  seedProducts,
  chooseFile,
} from './harness.mjs';
import { openCategories, renameCategory, removeProduct, storedUntil } from './products-ui.mjs';

const NOT_RECORDED = 'نسخه بازگشت ذخیره نشد. بدون امکان بازگرداندن ادامه می‌دهید؟';
const EMPTY = 'هنوز تغییری ثبت نشده است.';

const suite = fileSuite();

// Distinct small pictures, and records as operations leave them (unknown fields, field orders).
const picture = (n) => `data:image/jpeg;base64,/9j/${'A'.repeat(40)}${n}`;
const RECORDS = [
  {
    id: 1,
    sku: 'A-1',
    name: 'لامپ',
    category: 'روشنایی',
    price: 120000,
    imageName: 'a.jpg',
    imageData: picture(1),
    status: 'موجود',
    stock: 1,
  },
  { id: 2, name: 'کابل', category: 'سیم', price: 50000, imageData: picture(2), extra: { size: 3 } },
  { category: 'روشنایی', id: 4, name: 'چراغ', price: 900000, imageData: picture(1), isNew: true },
  { id: 7, name: 'پریز', category: 'سیم', imageData: '', updatedAt: '2026-01-05T10:20:30.400Z' },
];
const asStored = (records) => records.map((r) => JSON.stringify(r));

// The history database as the browser holds it: the summaries and how many pictures are stored.
function storedHistory(page) {
  return page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('entries')) {
            db.close();
            resolve({ entries: [], pictures: 0 });
            return;
          }
          const tx = db.transaction(['entries', 'pictures'], 'readonly');
          const entries = tx.objectStore('entries').getAll();
          const pictures = tx.objectStore('pictures').count();
          tx.oncomplete = () => {
            db.close();
            resolve({ entries: entries.result, pictures: pictures.result });
          };
        };
      }),
    HISTORY_DB,
  );
}

async function openHistory(page) {
  await page.click('button[data-action="openHistoryModal"]');
  await page.waitForSelector('#historyModal.show');
}

const REDO = 'انجام دوباره';
const UNDO = 'بازگرداندن';

// The dialog's rows as "label | detail | count | button", with " | undone" when it says so.
function historyRows(page) {
  return page.$$eval('#historyList .history-item', (rows) =>
    rows.map((r) =>
      [
        r.querySelector('b').textContent,
        r.querySelector('.history-detail')?.textContent ?? '',
        r.querySelector('.history-count').textContent,
        r.querySelector('button').textContent,
        ...(r.querySelector('.history-undone') ? ['undone'] : []),
      ].join(' | '),
    ),
  );
}

// Presses the button of the dialog's row `index` (0: newest), an undo or a redo, and waits until
// the dialog shows the row with the other button.
async function undo(page, index) {
  const button = `#historyList .history-item:nth-child(${index + 1}) button`;
  const label = await page.textContent(button);
  await page.click(button);
  await page.waitForFunction(
    ([selector, was]) => {
      const shown = document.querySelector(selector);
      return shown && !shown.disabled && shown.textContent !== was;
    },
    [button, label],
  );
}

async function seeded(page, records = RECORDS) {
  await seedProducts(page, records);
  await reloadApp(page);
}

const listedNames = (page) => page.$$eval('#tbody td.name', (cells) => cells.map((c) => c.textContent.trim()));

test('removal and rename are undone to the exact records; an undone one is done again; kept across a reload', async () => {
  await withApp(async (page, app) => {
    await seeded(page);
    await openHistory(page);
    assert.equal(await page.textContent('#historyList'), EMPTY);
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#historyModal', (m) => m.classList.contains('show')), false, 'Escape closes');

    const shownBefore = await listedNames(page);
    await page.click('#tbody tr:has-text("کابل") button[data-action="remove"]');
    await storedUntil(page, (records) => records.length === 3);
    await openCategories(page);
    await renameCategory(page, 'روشنایی', 'نور');
    await storedUntil(page, (records) => records.filter((r) => r.category === 'نور').length === 2);
    await page.click('#categoryModal .modal-foot button');

    await openHistory(page);
    assert.deepEqual(await historyRows(page), [
      `تغییر نام دسته | «روشنایی» به «نور» | ۲ کالا | ${UNDO}`,
      `حذف کالا | کابل | ۱ کالا | ${UNDO}`,
    ]);
    // Both undone, newest first: the store and the list are as they were, and each entry says so
    // in its place, its button now doing it again.
    await undo(page, 0);
    await undo(page, 1);
    assert.deepEqual(asStored(await storedProducts(page)), asStored([...RECORDS].sort((a, b) => a.id - b.id)));
    assert.deepEqual(await listedNames(page), shownBefore);
    assert.deepEqual(await historyRows(page), [
      `تغییر نام دسته | «روشنایی» به «نور» | ۲ کالا | ${REDO} | undone`,
      `حذف کالا | کابل | ۱ کالا | ${REDO} | undone`,
    ]);
    assert.match(await page.textContent('#historyList .history-item:nth-child(2) .history-undone'), /^بازگردانده شد: /);

    // The removal done again: the product is gone again, and the entry can be undone once more.
    await undo(page, 1);
    assert.deepEqual(
      (await storedProducts(page)).map((r) => r.id),
      [1, 4, 7],
    );
    assert.equal((await historyRows(page))[1], `حذف کالا | کابل | ۱ کالا | ${UNDO}`);

    await reloadApp(page);
    await openHistory(page);
    assert.deepEqual(
      await historyRows(page),
      [`تغییر نام دسته | «روشنایی» به «نور» | ۲ کالا | ${REDO} | undone`, `حذف کالا | کابل | ۱ کالا | ${UNDO}`],
      'kept across a reload',
    );
    assert.equal((await storedHistory(page)).pictures, 2, 'the two distinct pictures, once each');
    const confirms = app.dialogs.filter((d) => d.type === 'confirm').map((d) => d.message);
    assert.ok(
      confirms.some((m) => m.startsWith('«حذف کالا (کابل)» از ')),
      confirms.join('\n'),
    );
    // Doing it again asks in its own words: the top button pressed twice never re-applies unasked.
    assert.ok(
      confirms.some((m) => m.startsWith('«حذف کالا (کابل)» که ') && m.includes('دوباره انجام شود؟')),
      confirms.join('\n'),
    );
  });
});

test('an import records and writes only the products it changed; undone, they come back with their pictures', async () => {
  const stocked = { category: 'روشنایی', status: 'موجود', stock: 1 };
  const records = [
    RECORDS[0],
    { id: 2, sku: 'C-1', name: 'کابل', price: 50000, imageData: picture(2), extra: { size: 3 }, ...stocked },
    { id: 3, sku: 'L-1', name: 'چراغ', price: 900000, imageData: picture(3), ...stocked },
  ];
  await withApp(async (page, app) => {
    await seeded(page, records);
    // The lamp at a new price, the cable and the light as they are, and a new product.
    const rows = ['A-1,لامپ,130000', 'C-1,کابل,50000', 'L-1,چراغ,900000', 'N-1,فیش,3000'];
    const file = {
      name: 'هفته.csv',
      mimeType: 'text/csv',
      buffer: Buffer.from(['کد کالا,نام کالا,قیمت فروش', ...rows].join('\r\n')),
    };
    await chooseFile(page, 'label:has(#excelInput)', file);
    await waitForDialogs(app.dialogs, 2);
    const imported = await storedProducts(page);
    assert.deepEqual(
      imported.map((r) => [r.id, r.price]),
      [
        [1, 130000],
        [2, 50000],
        [3, 900000],
        [4, 3000],
      ],
    );
    assert.deepEqual(asStored(imported.slice(1, 3)), asStored(records.slice(1)), 'the products left as they were');

    await openHistory(page);
    assert.deepEqual(
      (await historyRows(page))[0],
      `ورود از Excel | هفته.csv | ۲ کالا | ${UNDO}`,
      'the lamp as it was and the product added',
    );
    await undo(page, 0);
    assert.deepEqual(asStored(await storedProducts(page)), asStored(records));
  });
});

const jsonFile = (value, name = 'backup.json') => ({
  name,
  mimeType: 'application/json',
  buffer: Buffer.from(JSON.stringify(value)),
});

// A rate book as the rates dialog stores it, the dollar at `value`.
const RATES_KEY = 'tarnelo_rates_v1';
const rateBook = (value) => ({
  rates: [{ name: 'دلار', value, setAt: '2026-11-01T08:00:00.000Z', earlier: [] }],
  markups: { روشنایی: { price: 30 } },
  rounding: { step: 1000, mode: 'up' },
});

test('restore and clearing are undone with the settings, the closing note and the rate book', async () => {
  await withApp(async (page, app) => {
    await seeded(page);
    const settings = JSON.stringify({ storeName: 'نور', listNumber: 3, color: '#aa3300', logoData: picture(9) });
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [SETTINGS_KEY, settings]);
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [RATES_KEY, JSON.stringify(rateBook(600000))]);
    await reloadApp(page);
    await page.fill('#adText', 'یادداشت پایانی');
    const state = async () => ({
      records: asStored(await storedProducts(page)),
      settings: await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY),
      book: await page.evaluate((k) => localStorage.getItem(k), RATES_KEY),
      note: await page.evaluate((k) => localStorage.getItem(k), NOTE_KEY),
      box: await page.inputValue('#adText'),
      accent: await page.evaluate(() => document.documentElement.style.getPropertyValue('--p')),
      names: await listedNames(page),
    });
    const original = await state();

    // The file carries a rate book of its own, restored at the question that follows.
    const file = jsonFile({ products: [{ id: 3, name: 'جایگزین' }], rates: rateBook(900000) }, 'قدیمی.json');
    await chooseFile(page, 'label:has(#backupInput)', file);
    await waitForDialogs(app.dialogs, 3);
    const restored = await state();
    assert.deepEqual(restored.records, ['{"id":3,"name":"جایگزین"}']);
    assert.equal(JSON.parse(restored.book).rates[0].value, 900000);
    await page.click('button[data-action="clearAllData"]');
    await waitForDialogs(app.dialogs, 6);
    assert.deepEqual((await state()).records, []);
    assert.equal((await state()).book, null);

    await openHistory(page);
    assert.deepEqual(await historyRows(page), [
      `پاک کردن کلیه اطلاعات |  | ۱ کالا | ${UNDO}`,
      `بازیابی اطلاعات | قدیمی.json | ۴ کالا | ${UNDO}`,
    ]);
    await undo(page, 0);
    assert.deepEqual(await state(), restored, 'the clearing undone');
    await undo(page, 1);
    assert.deepEqual(await state(), original, 'the restore undone: the list as it was, in its order');
    await reloadApp(page);
    assert.deepEqual(await state(), original);
    // The restore done again, with what it restored.
    await openHistory(page);
    await undo(page, 1);
    const redone = await state();
    assert.deepEqual([redone.records, redone.book], [restored.records, restored.book]);
  });
});

test('pictures are stored once however many entries hold them; past 30 entries the oldest goes', async () => {
  await withApp(async (page) => {
    await seeded(page);
    // Renaming back and forth: each entry holds the two records of one picture. With the removal
    // after the first rename, 31 entries are made.
    for (let i = 0; i < 30; i++) {
      await openCategories(page);
      const [from, to] = i % 2 ? ['نور', 'روشنایی'] : ['روشنایی', 'نور'];
      await renameCategory(page, from, to);
      await storedUntil(page, (records) => records.filter((r) => r.category === to).length === 2);
      await page.click('#categoryModal .modal-foot button');
      if (i === 0) {
        await page.click('#tbody tr:has-text("کابل") button[data-action="remove"]');
        await storedUntil(page, (records) => records.length === 3);
      }
    }
    const history = await storedHistory(page);
    assert.equal(history.entries.length, 30);
    assert.equal(history.entries[0].kind, 'remove', 'the first rename went; the removal after it stays');
    assert.equal(history.pictures, 2);
    // Past the removal too: its picture, used by no entry any more, goes with it.
    await openCategories(page);
    await renameCategory(page, 'روشنایی', 'نور');
    await storedUntil(page, (records) => records.filter((r) => r.category === 'نور').length === 2);
    const later = await storedHistory(page);
    assert.equal(later.entries.length, 30);
    assert.ok(later.entries.every((e) => e.kind === 'rename'));
    assert.equal(later.pictures, 1);
  });
});

test('a history write refused by the browser asks before clearing; cancel changes nothing', async () => {
  const answers = [true, true, false, true, true, true];
  await withApp(
    async (page, app) => {
      // The browser's own quota, lowered before the page writes anything (it caches what it has
      // granted). The products are small and fit; the entry of a clearing also holds the closing
      // note, here 2 MB of text that does not compress, which cannot fit.
      const devtools = await page.context().newCDPSession(page);
      await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN, quotaSize: 1500000 });
      const note = randomBytes(1500000).toString('base64');
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [NOTE_KEY, note]);
      await seeded(page);
      assert.equal((await page.inputValue('#adText')).length, note.length, 'the note is in its box');
      await page.click('button[data-action="clearAllData"]');
      await waitForDialogs(app.dialogs, 3);
      assert.deepEqual(
        app.dialogs.map((d) => d.type),
        ['confirm', 'confirm', 'confirm'],
      );
      assert.equal(app.dialogs[2].message, NOT_RECORDED);
      assert.equal((await storedProducts(page)).length, RECORDS.length, 'cancel: nothing cleared');
      await page.click('button[data-action="clearAllData"]');
      await waitForDialogs(app.dialogs, 7);
      assert.equal(app.dialogs[5].message, NOT_RECORDED);
      assert.equal(app.dialogs[6].message, 'کلیه اطلاعات برنامه پاک شد.');
      assert.deepEqual(await storedProducts(page), []);
      assert.deepEqual((await storedHistory(page)).entries, []);
      await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN });
    },
    { answers },
  );
});

test('an undo in one page shows in the other', async () => {
  const first = await openApp(suite.browser);
  const second = await first.context.newPage();
  try {
    await listReady(first.page);
    await seeded(first.page);
    await second.goto(first.page.url());
    await listReady(second);
    await removeProduct(first.page, 'لامپ');
    await second.waitForFunction(() => !document.getElementById('tbody').textContent.includes('لامپ'));
    await openHistory(first.page);
    await undo(first.page, 0);
    await second.waitForFunction(() => document.getElementById('tbody').textContent.includes('لامپ'));
    assert.deepEqual(asStored(await storedProducts(second)), asStored([...RECORDS].sort((a, b) => a.id - b.id)));
  } finally {
    await first.context.close();
  }
});
