// Prices that follow a rate: cost times rate, markups with the shop's rounding, a rate without a
// value, refused rates, products left alone, the rate book's history and the repricing's totals,
// and the part of the book a repricing's undo puts back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  startingBook,
  bookFromStored,
  rateRefusal,
  withRate,
  withNewRate,
  withMarkup,
  changedPart,
  samePart,
  withPart,
  repricedProduct,
  followedPrices,
  repricePlan,
  STARTING_RATES,
} from '../../web/src/pricing/rate-rules.js';

const DOLLAR = 'دلار';
const EURO = 'یورو';
const values = new Map([[DOLLAR, 1050000]]);
const NEAREST = { step: 0, mode: 'nearest' };

test('what the rates and markups make of one product', async (t) => {
  const phones = { price: 35 };
  // [case, product, category markups, rounding, expected]
  const cases = [
    [
      'cost × rate, to a whole Rial',
      { costAmount: 1.8, costRate: DOLLAR },
      {},
      NEAREST,
      {
        changes: { purchasePrice: [undefined, 1890000] },
      },
    ],
    [
      'a fraction of a Rial rounds to the nearest',
      { costAmount: 1.0000007, costRate: DOLLAR, purchasePrice: 5 },
      {},
      NEAREST,
      {
        changes: { purchasePrice: [5, 1050001] },
      },
    ],
    [
      'the rate name is read trimmed',
      { costAmount: 1, costRate: ` ${DOLLAR} ` },
      {},
      NEAREST,
      {
        changes: { purchasePrice: [undefined, 1050000] },
      },
    ],
    [
      'purchase already as the rate makes it: nothing changes',
      { costAmount: 1, costRate: DOLLAR, purchasePrice: 1050000 },
      {},
      NEAREST,
      {},
    ],
    [
      'the category markup sets the sale price over the cost',
      { category: 'گوشی', costAmount: 1.8, costRate: DOLLAR, price: 1 },
      { گوشی: phones },
      NEAREST,
      {
        changes: { purchasePrice: [undefined, 1890000], price: [1, 2551500] },
      },
    ],
    [
      'rounded to 10,000, nearest',
      { category: 'گوشی', costAmount: 1.8, costRate: DOLLAR },
      { گوشی: phones },
      { step: 10000, mode: 'nearest' },
      {
        changes: { purchasePrice: [undefined, 1890000], price: [undefined, 2550000] },
      },
    ],
    [
      'rounded to 100,000, up',
      { category: 'گوشی', costAmount: 1.8, costRate: DOLLAR },
      { گوشی: phones },
      { step: 100000, mode: 'up' },
      {
        changes: { purchasePrice: [undefined, 1890000], price: [undefined, 2600000] },
      },
    ],
    [
      'partner and consumer prices likewise; a discount price is never set',
      {
        category: 'گوشی',
        costAmount: 1,
        costRate: DOLLAR,
        discountPrice: 7,
      },
      { گوشی: { price: 30, wholesalePrice: 10, consumerPrice: 50 } },
      { step: 1000, mode: 'up' },
      {
        changes: {
          purchasePrice: [undefined, 1050000],
          price: [undefined, 1365000],
          wholesalePrice: [undefined, 1155000],
          consumerPrice: [undefined, 1575000],
        },
      },
    ],
    [
      "a product's own markup overrides its category's",
      {
        category: 'گوشی',
        costAmount: 1,
        costRate: DOLLAR,
        purchasePrice: 1050000,
        markup: { price: 10 },
      },
      { گوشی: phones },
      NEAREST,
      { changes: { price: [undefined, 1155000] } },
    ],
    [
      'a markup without a cost basis works from the stored purchase price',
      {
        category: 'گوشی',
        purchasePrice: '800000',
        price: 900000,
      },
      { گوشی: phones },
      { step: 1000, mode: 'nearest' },
      { changes: { price: [900000, 1080000] } },
    ],
    [
      'a marked-up product without a purchase price is left alone',
      { category: 'گوشی', price: 5 },
      { گوشی: phones },
      NEAREST,
      {},
    ],
    [
      'a product with a fixed price (no cost basis, no markup) is left alone',
      {
        category: 'کابل',
        price: 5,
        purchasePrice: 3,
      },
      { گوشی: phones },
      NEAREST,
      {},
    ],
    [
      'an amount without a rate, or a rate without an amount, is no cost basis',
      { costAmount: 3, purchasePrice: 1 },
      {},
      NEAREST,
      {},
    ],
    ['a zero amount is no cost basis', { costAmount: 0, costRate: DOLLAR, purchasePrice: 1 }, {}, NEAREST, {}],
    [
      'a rate without a value leaves the product alone, named',
      { costAmount: 2, costRate: EURO, price: 1 },
      { '': phones },
      NEAREST,
      {
        missing: EURO,
      },
    ],
    [
      'a rate the book does not have counts as missing too',
      { costAmount: 2, costRate: 'پوند' },
      {},
      NEAREST,
      { missing: 'پوند' },
    ],
    [
      'a category named like an object member is a category',
      { category: 'constructor', purchasePrice: 100 },
      {},
      NEAREST,
      {},
    ],
  ];
  for (const [name, product, markups, rounding, expected] of cases) {
    await t.test(name, () => {
      assert.deepEqual(repricedProduct(product, { values, markups, rounding }), expected);
    });
  }
});

test('the prices a product follows, whether or not they differ from its stored ones', async (t) => {
  const phones = { price: 20 };
  // [case, product, category markups, rounding, expected]
  const cases = [
    [
      'its own markup over the cost basis, stored price already as it gives',
      { category: 'قاب', costAmount: 1.8, costRate: DOLLAR, markup: { price: 35 }, price: 2551500 },
      {},
      NEAREST,
      { prices: { purchasePrice: 1890000, price: 2551500 }, markup: { price: 35 } },
    ],
    [
      "its category's markup over a typed purchase price",
      { category: 'گوشی', purchasePrice: 2100000, price: 1060000 },
      { گوشی: phones },
      NEAREST,
      { prices: { price: 2520000 }, markup: phones },
    ],
    [
      'partner and consumer prices where their markups are set, rounded',
      { category: 'گوشی', purchasePrice: 1234567 },
      { گوشی: { wholesalePrice: 10, consumerPrice: 15 } },
      { step: 10000, mode: 'up' },
      {
        prices: { wholesalePrice: 1360000, consumerPrice: 1420000 },
        markup: { wholesalePrice: 10, consumerPrice: 15 },
      },
    ],
    [
      'a cost basis without a markup sets only the purchase price',
      { category: 'کابل', costAmount: 2, costRate: DOLLAR, price: 5 },
      { گوشی: phones },
      NEAREST,
      { prices: { purchasePrice: 2100000 }, markup: null },
    ],
    [
      'neither a cost basis nor a markup: nothing',
      { category: 'کابل', purchasePrice: 3, price: 5 },
      { گوشی: phones },
      NEAREST,
      { prices: {}, markup: null },
    ],
    [
      'a markup without a purchase price: nothing to work from',
      { category: 'گوشی', price: 5 },
      { گوشی: phones },
      NEAREST,
      { prices: {}, markup: phones },
    ],
    ['a rate without a value', { costAmount: 2, costRate: EURO }, {}, NEAREST, { missing: EURO }],
  ];
  for (const [name, product, markups, rounding, expected] of cases) {
    await t.test(name, () => {
      assert.deepEqual(followedPrices(product, { values, markups, rounding }), expected);
    });
  }
});

test('a rate is a positive amount: zero, negative and no number are refused', () => {
  for (const value of [0, -1050000, NaN, Infinity, null, undefined, '1050000']) {
    assert.equal(rateRefusal(DOLLAR, value), `نرخ «${DOLLAR}» باید بیشتر از صفر باشد.`, String(value));
  }
  assert.equal(rateRefusal(DOLLAR, 1), null);
  assert.equal(rateRefusal(DOLLAR, 1050000), null);
});

test('the plan: products changed in order, prices counted, missing rates counted, the total change', () => {
  let book = withRate(startingBook(), DOLLAR, 1000, new Date('2026-01-01T00:00:00Z'));
  book = withMarkup(book, 'گوشی', { price: 50 });
  const products = [
    { id: 1, costAmount: 2, costRate: DOLLAR, purchasePrice: 1000 },
    { id: 2, price: 70 },
    { id: 3, costAmount: 1, costRate: EURO, purchasePrice: 9 },
    { id: 4, category: 'گوشی', costAmount: 1, costRate: DOLLAR, purchasePrice: 1000, price: 1000 },
    { id: 5, costAmount: 4, costRate: EURO },
  ];
  const plan = repricePlan(products, book);
  assert.deepEqual(
    plan.changed.map(({ product, changes }) => [product.id, changes]),
    [
      [1, { purchasePrice: [1000, 2000] }],
      [4, { price: [1000, 1500] }],
    ],
  );
  assert.equal(plan.prices, 2);
  assert.deepEqual([...plan.missing], [[EURO, 2]]);
  // 2000 → 3500: +75 %.
  assert.equal(plan.percent, 75);
  assert.equal(repricePlan([{ id: 2, price: 70 }], book).percent, null);
});

test('setting a rate keeps its earlier values, newest first, at most ten', () => {
  const at = (day) => new Date(Date.UTC(2026, 0, day));
  let book = startingBook();
  assert.deepEqual(
    book.rates.map((r) => r.name),
    STARTING_RATES,
  );
  book = withRate(book, DOLLAR, 1000, at(1));
  assert.deepEqual(book.rates[0], { name: DOLLAR, value: 1000, setAt: at(1).toISOString(), earlier: [] });
  book = withRate(book, DOLLAR, 1100, at(2));
  assert.deepEqual(book.rates[0].earlier, [{ value: 1000, setAt: at(1).toISOString() }]);
  assert.equal(withRate(book, DOLLAR, 1100, at(3)), book, 'the same value changes nothing');
  for (let day = 3; day < 20; day++) book = withRate(book, DOLLAR, 1000 + day, at(day));
  assert.equal(book.rates[0].earlier.length, 10);
  assert.equal(book.rates[0].earlier[0].value, 1018);
  // A rate the book lacks joins it.
  assert.deepEqual(withRate(book, 'پوند', 5, at(1)).rates.at(-1).name, 'پوند');
});

test('new rates, markups, and the book as stored', () => {
  const book = startingBook();
  assert.equal(withNewRate(book, ` ${DOLLAR} `), null, 'taken');
  assert.equal(withNewRate(book, '  '), null, 'empty');
  assert.deepEqual(withNewRate(book, ' پوند ').rates.at(-1), { name: 'پوند', value: null, setAt: null, earlier: [] });

  const marked = withMarkup(book, 'گوشی', { price: 35, wholesalePrice: undefined, consumerPrice: -1 });
  assert.deepEqual(marked.markups, { گوشی: { price: 35 } });
  assert.deepEqual(withMarkup(marked, 'گوشی', {}).markups, {});

  for (const text of [null, '', 'not json', '[]', '7']) assert.deepEqual(bookFromStored(text), startingBook(), text);
  const stored = JSON.stringify(marked);
  assert.deepEqual(bookFromStored(stored), marked);
  assert.deepEqual(bookFromStored('{"markups":{"a":{"price":1}}}').rates, startingBook().rates);
});

test("a repricing's undo puts back the rates and rounding it set, and doing it again sets them anew", () => {
  const at = (day) => new Date(Date.UTC(2026, 0, day));
  const before = withRate(withRate(startingBook(), DOLLAR, 1050000, at(1)), EURO, 1200000, at(1));
  const applied = { ...withRate(before, DOLLAR, 1120000, at(2)), rounding: { step: 10000, mode: 'up' } };
  const part = changedPart(before, applied);
  assert.deepEqual(part, { rates: [before.rates[0]], rounding: before.rounding }, 'only what the apply set');
  assert.deepEqual(changedPart(before, withRate(before, EURO, 1300000, at(2))), { rates: [before.rates[1]] });
  assert.deepEqual(changedPart(before, before), { rates: [] });

  // After the apply the dollar was set once more and a rate added: the undo still puts back the
  // dollar as it was before the apply and leaves the new rate alone; doing it again gives the
  // book as it was at the undo.
  const later = withNewRate(withRate(applied, DOLLAR, 1150000, at(3)), 'پوند');
  const redo = samePart(later, part);
  assert.deepEqual(redo, { rates: [later.rates[0]], rounding: later.rounding });
  const undone = withPart(later, part);
  assert.deepEqual(undone, { ...later, rates: [before.rates[0], ...later.rates.slice(1)], rounding: before.rounding });
  assert.deepEqual(withPart(undone, redo), later);

  // A book that lost the rate meanwhile gets it back; a part without rounding keeps the book's.
  const lost = { ...later, rates: later.rates.slice(1) };
  assert.deepEqual(withPart(lost, { rates: part.rates }), { ...lost, rates: [...lost.rates, before.rates[0]] });
});
