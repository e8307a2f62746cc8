// The safety net in Chromium: the backup's age and the reminder at the day boundaries (the clock
// set by the test), the vanished-store alert after the store is emptied behind the page's back,
// and the storage status in the settings dialog.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  LAST_BACKUP_KEY,
  MARKER_KEY,
  PRODUCTS_DB,
  HISTORY_DB,
  fileSuite,
  withApp,
  reloadApp,
  waitForDialogs,
  storedProducts,
  seedProducts,
} from './harness.mjs';
import { removeProduct, storedUntil } from './products-ui.mjs';

const VANISHED = 'کالاهای ذخیره‌شده در این مرورگر پیدا نشد';

fileSuite();

const TEHRAN = { contextOptions: { timezoneId: 'Asia/Tehran' } };
const RECORDS = [
  { id: 1, name: 'لامپ', category: 'روشنایی', price: 1000 },
  { id: 2, name: 'کابل', category: 'سیم', price: 2000 },
];

const setItems = (page, items) =>
  page.evaluate((entries) => {
    for (const [k, v] of entries) {
      if (v === null) localStorage.removeItem(k);
      else localStorage.setItem(k, v);
    }
  }, Object.entries(items));

// The label, whether it is in the danger colour, and whether the reminder shows.
const backupState = (page) =>
  page.evaluate(() => {
    const label = document.getElementById('backupAge');
    return [label.textContent, label.classList.contains('overdue'), !document.getElementById('backupReminder').hidden];
  });

test('the backup label and the reminder at the day boundaries; closing hides it for a day', async () => {
  await withApp(async (page) => {
    await seedProducts(page, RECORDS);
    // Tehran is 3:30 ahead of UTC: the backup at 23:30 on 10 March, local time; a change after it.
    const backup = '2026-03-10T20:00:00.000Z';
    const marker = (at) => JSON.stringify({ count: 2, at });
    const changedAfter = marker('2026-03-11T05:00:00.000Z');
    const cases = [
      ['23:59 the same day', '2026-03-10T20:29:00Z', backup, changedAfter, ['آخرین پشتیبان: امروز', false, false]],
      ['00:01 the next day', '2026-03-10T20:31:00Z', backup, changedAfter, ['آخرین پشتیبان: دیروز', false, false]],
      ['7 days, 23:59', '2026-03-17T20:29:00Z', backup, changedAfter, ['آخرین پشتیبان: ۷ روز پیش', false, false]],
      ['8 days, 00:01', '2026-03-17T20:31:00Z', backup, changedAfter, ['آخرین پشتیبان: ۸ روز پیش', true, true]],
      [
        '8 days, nothing changed since',
        '2026-03-17T20:31:00Z',
        backup,
        marker('2026-03-10T19:00:00.000Z'),
        ['آخرین پشتیبان: ۸ روز پیش', false, false],
      ],
      ['never a backup', '2026-03-11T08:00:00Z', null, changedAfter, ['هنوز پشتیبان گرفته نشده', true, true]],
    ];
    for (const [what, now, lastBackup, lastWrite, expected] of cases) {
      await page.clock.setFixedTime(new Date(now));
      await setItems(page, { [LAST_BACKUP_KEY]: lastBackup, [MARKER_KEY]: lastWrite });
      await reloadApp(page);
      assert.deepEqual(await backupState(page), expected, what);
    }

    // Closed: hidden for a day, then back.
    await page.click('button[data-action="closeBackupReminder"]');
    assert.deepEqual(await backupState(page), ['هنوز پشتیبان گرفته نشده', true, false]);
    await page.clock.setFixedTime(new Date('2026-03-12T07:59:00Z'));
    await reloadApp(page);
    assert.equal((await backupState(page))[2], false, 'a minute short of a day');
    await page.clock.setFixedTime(new Date('2026-03-12T08:01:00Z'));
    await reloadApp(page);
    assert.equal((await backupState(page))[2], true, 'a day later');

    // "Back up now" takes the data backup and puts the label right.
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[data-action="backupNow"]'),
    ]);
    assert.match(download.suggestedFilename(), /^Tarnelo-Backup-2026-03-12\.json$/);
    assert.deepEqual(await backupState(page), ['آخرین پشتیبان: امروز', false, false]);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), LAST_BACKUP_KEY), '2026-03-12T08:01:00.000Z');

    // With no products there is nothing to remind of.
    await seedProducts(page, []);
    await setItems(page, { [LAST_BACKUP_KEY]: null });
    await reloadApp(page);
    assert.deepEqual(await backupState(page), ['هنوز پشتیبان گرفته نشده', false, false]);
  }, TEHRAN);
});

test("a store emptied behind the page's back is told once at start, and nothing is written", async () => {
  await withApp(async (page, app) => {
    await seedProducts(page, RECORDS);
    await reloadApp(page);
    await removeProduct(page, 'کابل');
    await storedUntil(page, (records) => records.length === 1);
    const marker = await page.evaluate((k) => localStorage.getItem(k), MARKER_KEY);
    assert.equal(JSON.parse(marker).count, 1);

    await seedProducts(page, []);
    await reloadApp(page);
    await waitForDialogs(app.dialogs, 2);
    const [alerted] = app.dialogs.slice(1);
    assert.equal(alerted.type, 'alert');
    assert.ok(alerted.message.startsWith(VANISHED), alerted.message);
    assert.match(alerted.message, /۱ کالا در /);
    assert.match(alerted.message, /«بازیابی اطلاعات»/);
    assert.match(alerted.message, /«تاریخچه تغییرات»/, 'the removal is in the history');
    assert.deepEqual(await storedProducts(page), []);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), MARKER_KEY), marker);

    // Both databases gone: the history is not pointed to.
    await page.evaluate(
      (names) =>
        Promise.all(
          names.map((name) => new Promise((resolve) => (indexedDB.deleteDatabase(name).onsuccess = resolve))),
        ),
      [PRODUCTS_DB, HISTORY_DB],
    );
    await reloadApp(page);
    await waitForDialogs(app.dialogs, 3);
    assert.ok(app.dialogs[2].message.startsWith(VANISHED));
    assert.doesNotMatch(app.dialogs[2].message, /تاریخچه/);
  });
});

test('the settings dialog shows the space used and left and whether storage is persistent', async () => {
  await withApp(async (page) => {
    await page.click('button[data-action="openSettingsModal"]');
    await page.waitForFunction(() => document.getElementById('storageStatus').textContent.includes('ماندگار'));
    const text = await page.textContent('#storageStatus');
    const persisted = await page.evaluate(() => navigator.storage.persisted());
    assert.match(text, /فضای استفاده‌شده: [۰-۹٫٬]+ مگابایت/);
    assert.match(text, /فضای در دسترس: [۰-۹٫٬]+ مگابایت/);
    assert.ok(text.includes(persisted ? 'ماندگار: بله' : 'ماندگار: خیر'), text);
  });
});
