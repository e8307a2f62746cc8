// The backup's age in calendar days, when a backup is overdue, when the reminder shows, and the
// vanished-store message.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  daysBetween,
  backupAgeText,
  backupOverdue,
  reminderShown,
  vanishedMessage,
} from '../../web/src/safety/safety-rules.js';

// Local moments (the process's own time zone), so calendar days are the local ones.
const at = (y, m, d, h = 12, min = 0) => new Date(y, m - 1, d, h, min);

test('age of the last backup in calendar days', () => {
  const backup = at(2026, 3, 10, 23, 30).toISOString();
  const cases = [
    [at(2026, 3, 10, 23, 59), 'آخرین پشتیبان: امروز'],
    [at(2026, 3, 11, 0, 1), 'آخرین پشتیبان: دیروز'],
    [at(2026, 3, 11, 23, 59), 'آخرین پشتیبان: دیروز'],
    [at(2026, 3, 12, 0, 0), 'آخرین پشتیبان: ۲ روز پیش'],
    [at(2026, 4, 20), 'آخرین پشتیبان: ۴۱ روز پیش'],
    // A clock set back before the backup reads as today rather than a negative age.
    [at(2026, 3, 9), 'آخرین پشتیبان: امروز'],
  ];
  for (const [now, text] of cases) assert.equal(backupAgeText(backup, now), text, now.toString());
  assert.equal(backupAgeText(null, at(2026, 3, 10)), 'هنوز پشتیبان گرفته نشده');
  assert.equal(backupAgeText('not a date', at(2026, 3, 10)), 'هنوز پشتیبان گرفته نشده');
  assert.equal(daysBetween(at(2026, 12, 31, 23), at(2027, 1, 1, 1)), 1, 'across a year');
});

test('a backup is overdue past 7 calendar days with changes after it, or when there is none', () => {
  const backup = at(2026, 3, 10, 23, 30).toISOString();
  const after = at(2026, 3, 11, 9).toISOString();
  const before = at(2026, 3, 10, 8).toISOString();
  const cases = [
    ['7 days: not yet', { lastBackup: backup, lastWrite: after, count: 5, now: at(2026, 3, 17, 23, 59) }, false],
    ['8 days, changed after it', { lastBackup: backup, lastWrite: after, count: 5, now: at(2026, 3, 18, 0, 1) }, true],
    [
      '8 days, nothing changed since',
      { lastBackup: backup, lastWrite: before, count: 5, now: at(2026, 3, 18, 0, 1) },
      false,
    ],
    [
      '8 days, time of the last change unknown',
      { lastBackup: backup, lastWrite: null, count: 5, now: at(2026, 3, 18, 1) },
      true,
    ],
    ['no backup, products', { lastBackup: null, lastWrite: after, count: 1, now: at(2026, 3, 11) }, true],
    ['no products', { lastBackup: null, lastWrite: after, count: 0, now: at(2026, 3, 11) }, false],
  ];
  for (const [what, input, overdue] of cases) assert.equal(backupOverdue(input), overdue, what);
});

test('a closed reminder stays hidden for a day', () => {
  const closed = at(2026, 3, 18, 10).toISOString();
  const cases = [
    [true, null, at(2026, 3, 18, 10), true],
    [false, null, at(2026, 3, 18, 10), false],
    [true, closed, at(2026, 3, 19, 9, 59), false],
    [true, closed, at(2026, 3, 19, 10, 1), true],
    // Closed "in the future" (a clock set back): not trusted.
    [true, closed, at(2026, 3, 18, 9), true],
  ];
  for (const [overdue, closedAt, now, shown] of cases) {
    assert.equal(reminderShown(overdue, closedAt, now), shown, `${overdue} ${closedAt} ${now}`);
  }
});

test('the vanished-store message: how many, when, and where to look', () => {
  const marker = { count: 1250, at: '2026-03-10T08:00:00.000Z' };
  const withHistory = vanishedMessage(marker, true, () => 'لحظه');
  assert.ok(withHistory.startsWith('کالاهای ذخیره‌شده در این مرورگر پیدا نشد'));
  assert.match(withHistory, /۱٬۲۵۰ کالا در لحظه/);
  assert.match(withHistory, /«بازیابی اطلاعات»/);
  assert.match(withHistory, /«تاریخچه تغییرات»/);
  assert.doesNotMatch(
    vanishedMessage(marker, false, () => 'لحظه'),
    /تاریخچه/,
  );
});
