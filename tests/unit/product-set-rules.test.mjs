// The rules over the whole set: category list, search and filters, the five sort orders,
// grouping, the id rule, and reading records of unexpected types.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { categoryList, filterProducts, sortProducts, groupByCategory } from '../../web/src/product-set-rules.js';
import { nextId, DEFAULT_CATEGORY, AVAILABLE, UNAVAILABLE } from '../../web/src/product.js';

const ids = (list) => list.map((p) => p.id);

test('category list: trimmed, default label for none, blanks-only dropped, distinct, sorted for "fa"', () => {
  const cases = [
    [[], []],
    [
      [{ category: ' ب ' }, { category: 'الف' }, { category: 'ب' }],
      ['الف', 'ب'],
    ],
    [[{}, { category: '' }, { category: '   ' }], [DEFAULT_CATEGORY]],
    [[{ category: 'پ' }, {}], [DEFAULT_CATEGORY, 'پ'].sort(new Intl.Collator('fa').compare)],
    [
      [{ category: 12 }, { category: { a: 1 } }, { category: null }],
      ['[object Object]', '12', DEFAULT_CATEGORY].sort(new Intl.Collator('fa').compare),
    ],
    [
      [{ category: 'Ab' }, { category: 'ab' }],
      ['ab', 'Ab'],
    ],
  ];
  for (const [products, expected] of cases) assert.deepEqual(categoryList(products), expected);
});

const shop = [
  { id: 1, name: 'Lamp Red', sku: 'X-10', category: 'نور', description: 'گرم', status: AVAILABLE, price: 300 },
  { id: 2, name: 'کابل', sku: 'c2', category: '', status: UNAVAILABLE },
  { id: 3, name: 'lamp blue', sku: 'Y', category: ' نور ', description: 'سرد', status: AVAILABLE, price: 100 },
  { id: 4, name: 'پریز', sku: 'p', category: DEFAULT_CATEGORY, status: 'نامعلوم', price: 100 },
];

test('filtering: search over name, code, category and description; category and status filters', () => {
  const cases = [
    [{}, [1, 2, 3, 4]],
    [{ q: '  LAMP ' }, [1, 3]],
    [{ q: 'red x-1' }, [1]], // across the blank that joins name and code
    [{ q: 'سرد' }, [3]], // description
    [{ q: 'نور' }, [1, 3]], // category as stored
    [{ q: 'undefined' }, []], // absent fields are empty text
    [{ cat: 'نور' }, [1, 3]], // a category with blanks belongs to the trimmed name
    [{ cat: DEFAULT_CATEGORY }, [2, 4]], // empty category and the default label itself
    [{ st: AVAILABLE }, [1, 3]],
    [{ st: UNAVAILABLE }, [2]], // an unknown status is neither choice
    [{ q: 'lamp', cat: 'نور', st: AVAILABLE }, [1, 3]],
  ];
  for (const [filters, expected] of cases) {
    assert.deepEqual(ids(filterProducts(shop, filters)), expected, JSON.stringify(filters));
  }
});

test('sorting: the five orders, stable, absent values where they belong; unknown order as "category"', () => {
  const products = [
    { id: 1, name: 'ج', category: 'ب', price: 50, updatedAt: '2024-01-02T00:00:00.000Z' },
    { id: 2, name: 'الف', category: 'ب' },
    { id: 3, name: 'ب', category: '', price: 50 },
    { id: 4, name: 'د', category: 'الف', price: '70', updatedAt: '2024-03-01T00:00:00.000Z' },
    { id: 5, name: 'ه', price: 'abc', updatedAt: '' },
    { id: 6, name: 'آ', category: 'ب', price: 0, updatedAt: '2024-02-01T00:00:00.000Z' },
  ];
  const cases = [
    ['category', [3, 5, 4, 6, 2, 1]], // no category first, then category, then name
    ['name', [6, 2, 3, 1, 4, 5]],
    ['priceAsc', [2, 5, 6, 1, 3, 4]], // absent or non-numeric as 0, equal ones in list order
    ['priceDesc', [4, 1, 3, 2, 5, 6]],
    ['updated', [4, 6, 1, 2, 3, 5]], // latest first, never-changed last in list order
    ['whatever', [3, 5, 4, 6, 2, 1]],
    ['constructor', [3, 5, 4, 6, 2, 1]],
  ];
  for (const [order, expected] of cases) assert.deepEqual(ids(sortProducts(products, order)), expected, order);
  assert.deepEqual(ids(products), [1, 2, 3, 4, 5, 6], 'the input is not reordered');
});

test('grouping: one group per untrimmed label, in the order of first appearance', () => {
  const list = [
    { id: 1, category: 'ب', price: 1 },
    { id: 2, category: 'الف' },
    { id: 3 },
    { id: 4, category: 'ب' },
    { id: 5, category: DEFAULT_CATEGORY },
    { id: 6, category: ' ب' },
  ];
  const groups = groupByCategory(list).map((g) => [g.label, ids(g.items)]);
  assert.deepEqual(groups, [
    ['ب', [1, 4]],
    ['الف', [2]],
    [DEFAULT_CATEGORY, [3, 5]],
    [' ب', [6]],
  ]);
  assert.deepEqual(groupByCategory([]), []);
});

test('id rule: one more than the largest numeric id, non-numeric ids count as 0', () => {
  const cases = [
    [[], 1],
    [[{ id: 1 }, { id: 2 }, { id: 5 }], 6],
    [[{ id: 1 }, { id: 2 }], 3],
    [[{ id: 'x' }, { id: null }, {}], 1],
    [[{ id: '7' }, { id: 3 }], 8],
    [[{ id: -4 }], 1],
  ];
  for (const [products, expected] of cases) assert.equal(nextId(products), expected);
});

test('records of unexpected types never throw anywhere in the set rules', () => {
  const odd = [
    { id: 1, name: 42, sku: { a: 1 }, category: ['x', 'y'], description: null, price: 'text', status: 5, updatedAt: 7 },
    { id: 2, name: null, category: { deep: true }, price: {}, updatedAt: { t: 1 } },
    { id: 3, name: true, price: Infinity },
  ];
  assert.doesNotThrow(() => categoryList(odd));
  for (const order of ['category', 'name', 'priceAsc', 'priceDesc', 'updated']) {
    assert.equal(sortProducts(odd, order).length, 3);
  }
  assert.deepEqual(ids(filterProducts(odd, { q: '42' })), [1]);
  assert.deepEqual(ids(filterProducts(odd, { cat: 'x,y' })), [1]);
  assert.equal(groupByCategory(odd).length, 3);
});

test('filtering the sorted list equals sorting the filtered list (the list keeps one sorted copy)', () => {
  const many = Array.from({ length: 60 }, (_, i) => ({
    id: i + 1,
    name: ['lamp', 'کابل', 'Lamp', 'پریز', ''][i % 5] + (i % 7),
    category: ['نور', '', ' نور ', 'ابزار', undefined][i % 4],
    price: [100, 0, undefined, '50', 100][i % 5],
    status: i % 3 ? AVAILABLE : UNAVAILABLE,
    updatedAt: i % 4 ? `2024-01-${String((i % 9) + 1).padStart(2, '0')}T00:00:00.000Z` : undefined,
  }));
  const filters = [{}, { q: 'la' }, { q: '1' }, { cat: 'نور' }, { st: UNAVAILABLE, q: 'a' }];
  for (const order of ['category', 'name', 'priceAsc', 'priceDesc', 'updated']) {
    for (const f of filters) {
      const sortedThenFiltered = filterProducts(sortProducts(many, order), f);
      const filteredThenSorted = sortProducts(filterProducts(many, f), order);
      assert.deepEqual(ids(sortedThenFiltered), ids(filteredThenSorted), `${order} ${JSON.stringify(f)}`);
    }
  }
});

test('the search text follows changes of a record', () => {
  const record = { id: 2, name: 'Alpha' };
  assert.equal(filterProducts([record], { q: 'alpha' }).length, 1);
  record.name = 'Beta';
  assert.equal(filterProducts([record], { q: 'alpha' }).length, 0);
  record.description = 'alpha again';
  assert.equal(filterProducts([record], { q: 'alpha' }).length, 1);
});
