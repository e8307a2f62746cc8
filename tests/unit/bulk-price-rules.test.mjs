// The bulk price change's rules: the typed value, the new amount, which products change, the
// refusals, the written record and the history's wording.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  changeValue,
  newAmount,
  roundedAmount,
  priceChanges,
  refusalOf,
  changedRecord,
  changeDetail,
} from '../../web/src/pricing/bulk-price-rules.js';
import { PRICING } from '../../web/src/interface-texts.js';

test('the typed value: Persian and Arabic-Indic digits, decimal and grouping marks', () => {
  const cases = [
    ['10', 10],
    ['۱۲٫۵', 12.5],
    ['١٢.٥', 12.5],
    [' 7.25 ', 7.25],
    ['.5', 0.5],
    ['۱٬۰۰۰٬۰۰۰', 1000000],
    ['50,000', 50000],
    ['0', 0],
    ['', null],
    ['   ', null],
    ['-5', null],
    ['10%', null],
    ['1.2.3', null],
    ['abc', null],
    [null, null],
  ];
  for (const [text, value] of cases) assert.equal(changeValue(text), value, JSON.stringify(text));
});

test('new amounts: percent and amount, each rounding step and mode, halves, the never-0 rule', () => {
  const cases = [
    // [old, kind, value, step, mode, new]
    [1000, 'pct-up', 10, 0, 'nearest', 1100],
    [1000, 'pct-down', 10, 0, 'nearest', 900],
    [1000, 'pct-up', 12.5, 0, 'nearest', 1125],
    [1001, 'pct-up', 50, 0, 'nearest', 1502], // 1501.5: the half goes up
    [1003, 'pct-down', 50, 0, 'nearest', 502], // 501.5
    [1000, 'amount-up', 250, 0, 'nearest', 1250],
    [1000, 'amount-down', 250, 0, 'nearest', 750],
    [123456, 'pct-up', 10, 1000, 'nearest', 136000], // 135801.6
    [125000, 'pct-up', 0, 10000, 'nearest', 130000], // a half of the step goes up
    [124999, 'pct-up', 0, 10000, 'nearest', 120000],
    [123456, 'pct-up', 10, 1000, 'up', 136000],
    [1000000, 'pct-up', 10, 100000, 'up', 1100000], // 1000000 * 1.1 is exactly a multiple
    [1000, 'pct-up', 10, 1000, 'up', 2000],
    [1000, 'pct-up', 0, 1000, 'up', 1000], // at a multiple: stays
    [1200, 'pct-up', 0, 1000, 'up', 2000],
    [150000, 'pct-down', 99.5, 100000, 'nearest', 100000], // 750 rounds to 0: the step instead
    [400, 'amount-down', 1000, 0, 'nearest', 1], // below zero: 1 without a step
    [400, 'amount-down', 1000, 10000, 'up', 10000],
    [0.4, 'pct-down', 10, 0, 'nearest', 1], // a non-zero price never becomes 0
    [2500.5, 'amount-up', 0, 0, 'nearest', 2501],
  ];
  for (const [old, kind, value, step, mode, expected] of cases) {
    assert.equal(newAmount(old, { kind, value, step, mode }), expected, `${old} ${kind} ${value} ${step} ${mode}`);
  }
});

test('rounding worked-out amounts: the noise of decimal arithmetic never decides the side', () => {
  const cases = [
    // [amount as computed, step, mode, rounded]
    [1.005 * 1000, 10, 'nearest', 1010], // 1004.9999999999999: a half of the step, under the noise
    [1.005 * 1000, 0, 'nearest', 1005],
    [2.0005 * 1000, 0, 'nearest', 2001], // 2000.5000000000002
    [0.0015 * 1000, 0, 'nearest', 2], // exactly a half
    [0.07 * 100, 1, 'up', 7], // 7.000000000000001: a whole unit, over the noise
    [1.1 * 3 * 1000, 1000, 'up', 4000], // 3300.0000000000005: well past a multiple
    [4.35 * 100, 10, 'up', 440], // 434.99999999999994
    [1.15 * 1000000, 10000, 'nearest', 1150000],
    [1234567.8, 0, 'nearest', 1234568],
  ];
  for (const [raw, step, mode, expected] of cases) {
    assert.equal(roundedAmount(raw, { step, mode }), expected, `${raw} ${step} ${mode}`);
  }
});

test('absent, zero, text and other non-numbers stay exactly as they are', () => {
  const change = { kind: 'pct-up', value: 10, step: 1000, mode: 'up' };
  for (const old of [undefined, null, 0, '1500', NaN, Infinity, -500, true]) {
    assert.ok(Object.is(newAmount(old, change), old), String(old));
  }
});

test('which products change, and how many prices', () => {
  const products = [
    { id: 1, price: 1000, discountPrice: 900 },
    { id: 2, price: 0, discountPrice: 500 },
    { id: 3, name: 'no prices' },
    { id: 4, price: 2000, discountPrice: '700' },
  ];
  const change = { kind: 'pct-up', value: 10, step: 0, mode: 'nearest' };
  const { changed, prices } = priceChanges(products, ['price', 'discountPrice'], change);
  assert.deepEqual(
    changed.map(({ product, changes }) => [product.id, changes]),
    [
      [1, { price: [1000, 1100], discountPrice: [900, 990] }],
      [2, { discountPrice: [500, 550] }],
      [4, { price: [2000, 2200] }],
    ],
  );
  assert.equal(prices, 4);
  // Rounding only: a price already at a multiple does not change.
  const none = priceChanges([{ id: 1, price: 5000 }], ['price'], { kind: 'pct-up', value: 0, step: 1000, mode: 'up' });
  assert.deepEqual(none, { changed: [], prices: 0 });
});

test('refusals in their order', () => {
  const cases = [
    [{ kind: 'pct-up', value: null, fields: [] }, PRICING.refusals.value],
    [{ kind: 'pct-down', value: 100, fields: ['price'] }, PRICING.refusals.decrease],
    [{ kind: 'pct-down', value: 150, fields: [] }, PRICING.refusals.decrease],
    [{ kind: 'amount-down', value: 100, fields: ['price'] }, null],
    [{ kind: 'pct-down', value: 99.9, fields: ['price'] }, null],
    [{ kind: 'pct-up', value: 10, fields: [] }, PRICING.refusals.prices],
  ];
  for (const [input, refusal] of cases) assert.equal(refusalOf(input), refusal, JSON.stringify(input));
});

test('the written record: new prices, previousPrice only where price changed, the moment', () => {
  const now = new Date('2026-03-10T08:00:00.000Z');
  const product = { id: 1, name: 'a', price: 1000, discountPrice: 900, isNew: true, previousPrice: 800, extra: 1 };
  const both = changedRecord({ product, changes: { price: [1000, 1100], discountPrice: [900, 990] } }, now);
  assert.deepEqual(both, {
    id: 1,
    name: 'a',
    price: 1100,
    discountPrice: 990,
    isNew: true,
    previousPrice: 1000,
    extra: 1,
    updatedAt: '2026-03-10T08:00:00.000Z',
  });
  const discountOnly = changedRecord({ product, changes: { discountPrice: [900, 990] } }, now);
  assert.equal(discountOnly.previousPrice, 800);
  assert.equal(product.price, 1000, 'the product itself is left as it was');
});

test('the wording of a change in the history and the message after it', () => {
  const cases = [
    ['all', { kind: 'pct-up', value: 10, step: 1000, mode: 'nearest' }, 'همه کالاها، ۱۰٪ افزایش، گرد به ۱۰۰۰'],
    ['لامپ', { kind: 'pct-down', value: 12.5, step: 0 }, 'دسته «لامپ»، ۱۲٫۵٪ کاهش'],
    // A category whose name is also a name every object answers to.
    ['constructor', { kind: 'pct-up', value: 5 }, 'دسته «constructor»، ۵٪ افزایش'],
    [
      'filtered',
      { kind: 'amount-up', value: 50000, step: 100000, mode: 'up' },
      'کالاهای فهرست فعلی، ۵۰٬۰۰۰ ریال افزایش، گرد به ۱۰۰۰۰۰ رو به بالا',
    ],
    ['all', { kind: 'amount-down', value: 2000, step: 0 }, 'همه کالاها، ۲٬۰۰۰ ریال کاهش'],
  ];
  for (const [scope, change, text] of cases) assert.equal(changeDetail(scope, change), text);
  assert.equal(PRICING.applied(1250), 'قیمت ۱٬۲۵۰ کالا تغییر کرد.');
});
