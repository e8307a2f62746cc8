// The change report of an import: the snapshot and what counts as new or changed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { takeSnapshot, changeReport } from '../../web/src/excel/xlsx-report.js';
import { mergeRows } from '../../web/src/excel/xlsx-merge.js';
import { readLayout } from '../../web/src/excel/xlsx-layout.js';

const NOW = '2024-05-01T10:00:00.000Z';

// Runs the report over `after` (the list after an import) against a snapshot of `before`.
function report(before, after) {
  return changeReport(after, takeSnapshot(before), NOW);
}

test('price and status changes against the snapshot', () => {
  const cases = [
    // [price/status before, after, counts {price, status}, previousPrice after]
    [{ price: 10, status: 'موجود' }, { price: 10, status: 'موجود' }, [0, 0], undefined],
    [{ price: 10, status: 'موجود' }, { price: 12, status: 'موجود' }, [1, 0], 10],
    [{ price: 10, status: 'موجود' }, { price: '10', status: 'ناموجود' }, [0, 1], undefined],
    [{ status: 'موجود' }, { price: 0, status: 'موجود' }, [1, 0], undefined],
    [{ price: 0 }, { status: 'موجود' }, [1, 1], 0],
    [{}, {}, [0, 0], undefined],
    [{ price: 'n/a' }, { price: 'n/a' }, [0, 0], undefined],
  ];
  for (const [before, after, [price, status], previous] of cases) {
    const product = { id: 1, sku: 'K', ...after };
    const { counts, marked } = report([{ id: 1, sku: 'K', ...before }], [product]);
    const label = JSON.stringify([before, after]);
    assert.deepEqual(counts, { added: 0, priceChanged: price, statusChanged: status }, label);
    assert.equal(product.previousPrice, previous, label);
    assert.equal('previousPrice' in product, previous !== undefined, label);
    assert.equal(product.updatedAt, price || status ? NOW : undefined, label);
    assert.deepEqual(marked, price || status ? [product] : [], label);
    assert.equal(product.isNew, undefined, label);
  }
});

test('a product without a snapshot entry is new; others keep their isNew', () => {
  const old = { id: 1, sku: 'A', price: 1, isNew: true };
  const added = { id: 2, sku: 'B', price: 2 };
  const { counts, marked } = report([{ id: 1, sku: 'A', price: 1 }], [old, added]);
  assert.deepEqual(counts, { added: 1, priceChanged: 0, statusChanged: 0 });
  assert.deepEqual(marked, [added]);
  assert.deepEqual([added.isNew, added.updatedAt], [true, NOW]);
  assert.equal(old.isNew, true);
  assert.equal(old.updatedAt, undefined);
});

test('products sharing a code or a name are each compared with their own record', () => {
  const before = [
    { id: 1, name: 'Same', price: 10 },
    { id: 2, name: 'same', price: 20 },
    { id: 3, sku: 'K', price: 30 },
    { id: 4, sku: 'K', price: 40 },
  ];
  const after = before.map((p) => ({ ...p }));
  const { counts, marked } = report(before, after);
  assert.deepEqual(counts, { added: 0, priceChanged: 0, statusChanged: 0 });
  assert.deepEqual(marked, []);
});

test('the report counts as new exactly the products the merge added', () => {
  const header = ['کد کالا', 'نام کالا', 'قیمت'];
  const products = [
    { id: 1, sku: 'AB 1', name: 'فاصله', price: 5 },
    { id: 2, sku: '', name: 'بی کد', price: 5 },
    { id: 3, sku: 'AB-2', name: 'نیم فاصله', price: 5 },
    { id: 4, sku: 'x9', name: 'حروف', price: 5 },
    { id: 5, sku: '', name: 'دست نخورده', price: 5 },
  ].map((p) => ({ ...p, status: 'موجود', stock: 1 }));
  const snapshot = takeSnapshot(products);
  // A code written with other spacing, a code given to a product that had none, a code with a
  // joiner, a code in other letter case, then a new product.
  const rows = [
    header,
    ['ab  1', 'فاصله', '6'],
    ['C-1', 'بی کد', '5'],
    ['ab\u200C-2', 'نیم فاصله', '5'],
    ['X9', 'حروف', '5'],
    ['N', 'نو', '1'],
  ];
  const merged = mergeRows(products, rows, readLayout(rows));
  assert.deepEqual(merged.counts, { added: 1, updated: 4, skipped: 0 });
  const { counts, marked } = changeReport(products, snapshot, NOW);
  assert.deepEqual(counts, { added: 1, priceChanged: 1, statusChanged: 0 });
  assert.deepEqual(
    marked.map((p) => p.id),
    [1, 6],
  );
  assert.deepEqual(
    products.map((p) => p.isNew),
    [undefined, undefined, undefined, undefined, undefined, true],
  );
  assert.equal(products[0].previousPrice, 5);
});
