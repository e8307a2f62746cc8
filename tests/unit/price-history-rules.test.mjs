import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  PRICE_SOURCES,
  MAX_CHANGES,
  priceChangesOf,
  withChangesAdded,
  historyChange,
  nextHistories,
  touchedIds,
  briefOf,
  sameHistoryChange,
} from '../../web/src/price-history/price-history-rules.js';
import { salePoints } from '../../web/src/price-history/price-history-markup.js';

const AT = '2026-05-01T10:00:00.000Z';
const LATER = '2026-05-02T10:00:00.000Z';

test('the sources are written as the history names them', () => {
  assert.deepEqual(PRICE_SOURCES, {
    edit: 'ویرایش',
    import: 'ورود از Excel',
    bulk: 'تغییر گروهی قیمت',
    undo: 'بازگرداندن',
    restore: 'بازیابی اطلاعات',
    rates: 'نرخ ارز و طلا',
  });
});

test('a change of each price that changed as a number, absent as null; the import names its file', async (t) => {
  const cases = [
    ['no change, "10" equals 10, other fields ignored', { price: 10, name: 'a' }, { price: '10', name: 'b' }, []],
    ['sale price up', { price: 10 }, { price: 12 }, [['price', 10, 12]]],
    ['absent and 0 are both no amount', { price: 10 }, { price: 10, discountPrice: 0, purchasePrice: null }, []],
    ['a price taken down to 0', { price: 10 }, { price: 0 }, [['price', 10, 0]]],
    [
      'an amount in text is kept as its number',
      { wholesalePrice: '800' },
      { wholesalePrice: 880 },
      [['wholesalePrice', 800, 880]],
    ],
    [
      'a price given and one taken away',
      { price: 10, purchasePrice: 5 },
      { price: 10, wholesalePrice: 7 },
      [
        ['purchasePrice', 5, null],
        ['wholesalePrice', null, 7],
      ],
    ],
    [
      "all five, in the fields' order",
      {},
      { consumerPrice: 5, wholesalePrice: 4, purchasePrice: 3, discountPrice: 2, price: 1 },
      [
        ['price', null, 1],
        ['discountPrice', null, 2],
        ['purchasePrice', null, 3],
        ['wholesalePrice', null, 4],
        ['consumerPrice', null, 5],
      ],
    ],
  ];
  for (const [name, before, after, expect] of cases) {
    await t.test(name, () => {
      const found = priceChangesOf(before, after, AT, { kind: 'edit' });
      assert.deepEqual(
        found.map((c) => [c.field, c.from, c.to]),
        expect,
      );
      for (const c of found) assert.deepEqual([c.at, c.source, 'file' in c], [AT, 'ویرایش', false]);
    });
  }
  const [imported] = priceChangesOf({ price: 1 }, { price: 2 }, AT, { kind: 'import', file: 'لیست.xlsx' });
  assert.deepEqual(imported, { at: AT, field: 'price', from: 1, to: 2, source: 'ورود از Excel', file: 'لیست.xlsx' });
});

test('a history keeps its newest 200 changes', () => {
  const change = (n) => ({ at: AT, field: 'price', from: n, to: n + 1, source: 'ویرایش' });
  const full = { id: 1, addedAt: AT, changes: Array.from({ length: MAX_CHANGES - 1 }, (_, n) => change(n)) };
  const more = withChangesAdded(full, [change(199), change(200), change(201)]);
  assert.equal(more.changes.length, MAX_CHANGES);
  assert.deepEqual([more.changes[0].from, more.changes.at(-1).from, more.addedAt], [2, 201, AT]);
  assert.equal(full.changes.length, MAX_CHANGES - 1, 'the history handed in is not changed');
});

// A set of two products with histories, as stored.
const SET = new Map([
  [1, { id: 1, price: 10 }],
  [2, { id: 2, price: 20 }],
]);
const STORED = new Map([
  [1, { id: 1, addedAt: AT, changes: [{ at: AT, field: 'price', from: 5, to: 10, source: 'ویرایش' }] }],
  [2, { id: 2, changes: [] }],
]);
const before = (id) => SET.get(id);

test('what a write does to the histories', async (t) => {
  const cases = [
    {
      name: "a put appends to the product's history; a new product starts one; untouched ones are not read",
      options: {
        records: [
          { id: 1, price: 11 },
          { id: 3, price: 1 },
        ],
        adds: true,
        source: { kind: 'bulk' },
      },
      ids: [1, 3],
      expect: { 1: [5, 10, 11], 3: [] },
      added: [3],
    },
    {
      name: 'a record put back is no new product',
      options: { records: [{ id: 3, price: 1 }], source: { kind: 'undo' } },
      ids: [],
      expect: {},
    },
    {
      name: 'removed products take their histories with them',
      options: { records: [{ id: 1, price: 12 }], removed: [2], source: { kind: 'undo' } },
      ids: [1, 2],
      expect: { 1: [5, 10, 12], 2: null },
    },
    {
      name: 'a whole set keeps the histories of the products it keeps, with their changes',
      options: { records: [{ id: 1, price: 9 }], whole: true, source: { kind: 'restore' } },
      ids: null,
      expect: { 1: [5, 10, 9], 2: null },
    },
    {
      name: 'a whole set with carried histories takes those in place of every stored one',
      options: {
        records: [
          { id: 2, price: 1 },
          { id: 7, price: 3 },
        ],
        whole: true,
        source: { kind: 'restore' },
        carried: new Map([
          [7, { id: 7, changes: [{ at: AT, field: 'price', from: 2, to: 3, source: 'ویرایش' }] }],
          [8, { id: 8, changes: [] }],
        ]),
      },
      ids: null,
      expect: { 1: null, 2: null, 7: [2, 3] },
    },
  ];
  for (const { name, options, ids, expect, added = [] } of cases) {
    await t.test(name, () => {
      const change = historyChange({ before, at: LATER, ...options });
      assert.deepEqual(touchedIds(change), ids);
      assert.deepEqual(change.added, added);
      const next = nextHistories(change, STORED);
      const amounts = (h) => h && [h.changes[0]?.from, ...h.changes.map((c) => c.to)].filter((n) => n !== undefined);
      assert.deepEqual(Object.fromEntries([...next].map(([id, h]) => [id, amounts(h)])), expect);
      for (const id of added) assert.equal(next.get(id).addedAt, LATER);
    });
  }
});

test('a decision worked out again compares by what it writes', () => {
  const options = { before, records: [{ id: 1, price: 11 }], source: { kind: 'edit' }, at: LATER };
  assert.ok(
    sameHistoryChange(
      historyChange(options),
      historyChange({ ...options, records: [{ id: 1, price: 11, name: 'x' }] }),
    ),
  );
  assert.ok(!sameHistoryChange(historyChange(options), historyChange({ ...options, records: [{ id: 1, price: 12 }] })));
});

test('a brief: the added moment and the newest change of each price, oldest first', () => {
  const c = (field, at, to) => ({ at, field, from: 1, to, source: 'ویرایش' });
  const history = { id: 4, addedAt: AT, changes: [c('price', AT, 2), c('purchasePrice', AT, 3), c('price', LATER, 4)] };
  assert.deepEqual(briefOf(history), {
    id: 4,
    addedAt: AT,
    changes: [c('purchasePrice', AT, 3), c('price', LATER, 4)],
  });
  assert.deepEqual(briefOf({ id: 5, changes: [] }), { id: 5, changes: [] });
});

test("the chart's points: the price when added, then each new sale price", async (t) => {
  const sale = (at, from, to) => ({ at, field: 'price', from, to, source: 'ویرایش' });
  const cases = [
    ['added, never changed', { addedAt: AT, changes: [] }, { price: 7 }, [[AT, 7]]],
    [
      'added, then changed twice',
      {
        addedAt: AT,
        changes: [
          sale(LATER, 7, 8),
          { ...sale(LATER, 1, 2), field: 'purchasePrice' },
          sale('2026-06-01T00:00:00.000Z', 8, 6),
        ],
      },
      { price: 6 },
      [
        [AT, 7],
        [LATER, 8],
        ['2026-06-01T00:00:00.000Z', 6],
      ],
    ],
    [
      'older than the history: the first change shows where it came from',
      { changes: [sale(LATER, 7, 8)] },
      { price: 8 },
      [
        [LATER, 7],
        [LATER, 8],
      ],
    ],
    ['a price given where there was none', { changes: [sale(LATER, null, 8)] }, { price: 8 }, [[LATER, 8]]],
  ];
  for (const [name, history, product, expect] of cases) {
    await t.test(name, () =>
      assert.deepEqual(
        salePoints(history, product).map((p) => [p.at, p.amount]),
        expect,
      ),
    );
  }
});
