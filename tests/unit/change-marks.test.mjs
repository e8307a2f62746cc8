import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  changeMark,
  priceChangedWithin,
  lastChangeMoment,
  jalaliDayStart,
  spanStart,
  changedSince,
} from '../../web/src/price-history/change-marks.js';
import { changePercent, reportRows, momentText } from '../../web/src/price-history/price-change-report.js';

const NOW = new Date('2026-05-20T12:00:00.000Z');
const DAY = 86400000;
const ago = (days) => new Date(NOW.getTime() - days * DAY).toISOString();
const sale = (from, to, days, field = 'price') => ({ at: ago(days), field, from, to, source: 'ویرایش' });

test('change marks within the window: new, up, down with the old price; nothing older', async (t) => {
  const cases = [
    ['no history', { price: 5 }, undefined, 14, { isNew: false, change: '', previous: 0 }],
    ['added a day ago', { price: 5 }, { addedAt: ago(1), changes: [] }, 14, { isNew: true, change: '', previous: 0 }],
    [
      'added 15 days ago',
      { price: 5 },
      { addedAt: ago(15), changes: [] },
      14,
      { isNew: false, change: '', previous: 0 },
    ],
    [
      "added exactly at the window's edge",
      { price: 5 },
      { addedAt: ago(14), changes: [] },
      14,
      { isNew: true, change: '', previous: 0 },
    ],
    ['up 3 days ago', { price: 12 }, { changes: [sale(10, 12, 3)] }, 14, { isNew: false, change: 'up', previous: 10 }],
    [
      'down 3 days ago, after an older rise',
      { price: 8 },
      { changes: [sale(5, 10, 40), sale(10, 8, 3)] },
      14,
      { isNew: false, change: 'down', previous: 10 },
    ],
    [
      'changed 20 days ago',
      { price: 12 },
      { changes: [sale(10, 12, 20)] },
      14,
      { isNew: false, change: '', previous: 0 },
    ],
    [
      'changed 20 days ago, window of 30',
      { price: 12 },
      { changes: [sale(10, 12, 20)] },
      30,
      { isNew: false, change: 'up', previous: 10 },
    ],
    [
      'only another price changed',
      { price: 12 },
      { changes: [sale(10, 12, 1, 'purchasePrice')] },
      14,
      { isNew: false, change: '', previous: 0 },
    ],
    [
      'a price given where there was none',
      { price: 12 },
      { changes: [sale(null, 12, 1)] },
      14,
      { isNew: false, change: '', previous: 0 },
    ],
    [
      'new and up',
      { price: 12 },
      { addedAt: ago(2), changes: [sale(10, 12, 1)] },
      14,
      { isNew: true, change: 'up', previous: 10 },
    ],
  ];
  for (const [name, product, history, days, expect] of cases) {
    await t.test(name, () => {
      assert.deepEqual(changeMark(product, history, NOW, days), expect);
      assert.equal(priceChangedWithin(product, history, NOW, days), expect.change !== '');
    });
  }
});

test('Jalali dates typed for "from a date"', async (t) => {
  const cases = [
    ['1405/2/30', [2026, 5, 20]],
    ['۱۴۰۵/۰۲/۳۰', [2026, 5, 20]],
    [' 1403-01-01 ', [2024, 3, 20]],
    ['1403/12/30', [2025, 3, 20]], // a leap year's last day
    ['1404/12/30', null], // not a leap year
    ['1403/13/01', null],
    ['1403/01', null],
    ['', null],
  ];
  for (const [text, ymd] of cases) {
    await t.test(text || 'empty', () => {
      const start = jalaliDayStart(text);
      assert.deepEqual(
        start && [start.getFullYear(), start.getMonth() + 1, start.getDate(), start.getHours()],
        ymd && [...ymd, 0],
      );
    });
  }
});

test('spans and the newest change of a product', () => {
  assert.equal(spanStart('', NOW), null);
  assert.equal(spanStart('7', NOW), NOW.getTime() - 7 * DAY);
  assert.equal(spanStart('30', NOW), NOW.getTime() - 30 * DAY);
  assert.equal(spanStart('from', NOW, '1405/2/30'), new Date(2026, 4, 20).getTime());
  assert.ok(Number.isNaN(spanStart('from', NOW, '1405/2')));
  const history = { changes: [sale(1, 2, 10, 'purchasePrice'), sale(1, 2, 3)] };
  assert.equal(lastChangeMoment(history), NOW.getTime() - 3 * DAY);
  assert.equal(lastChangeMoment(undefined), -Infinity);
  assert.ok(changedSince(history, spanStart('7', NOW)));
  assert.ok(!changedSince({ changes: [sale(1, 2, 8)] }, spanStart('7', NOW)));
  assert.ok(!changedSince({ addedAt: ago(1), changes: [] }, spanStart('7', NOW)), 'being added is no price change');
});

test("the report's rows: the span's changes of products in the set, oldest first; percents", () => {
  const products = [
    { id: 1, sku: 'A', name: 'الف' },
    { id: 2, sku: 'B', name: 'ب' },
  ];
  const histories = [
    { id: 2, changes: [sale(100, 110, 2), sale(110, 99, 1)] },
    { id: 1, changes: [sale(50, 60, 40), sale(60, 66, 5, 'wholesalePrice')] },
    { id: 9, changes: [sale(1, 2, 1)] },
  ];
  const rows = reportRows(histories, products, spanStart('30', NOW));
  assert.deepEqual(
    rows.map(({ product, change }) => [product.sku, change.field, change.to]),
    [
      ['A', 'wholesalePrice', 66],
      ['B', 'price', 110],
      ['B', 'price', 99],
    ],
  );
  assert.equal(reportRows(histories, products).length, 4);
  assert.deepEqual(
    [changePercent(100, 110), changePercent(110, 99), changePercent(3, 4), changePercent(null, 4), changePercent(0, 4)],
    [10, -10, 33.33, null, null],
  );
  assert.match(momentText('2024-07-22T10:05:00.000Z'), /^1403\/05\/0[12] \d\d:\d5$/);
});
