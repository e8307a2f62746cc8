// The change report of an import: report keys, the snapshot and what counts as new or changed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { reportKey, takeSnapshot, changeReport } from '../../web/src/excel/xlsx-report.js';
import { mergeRows } from '../../web/src/excel/xlsx-merge.js';
import { readLayout } from '../../web/src/excel/xlsx-layout.js';

const NOW = '2024-05-01T10:00:00.000Z';

test('report keys: the code lower-cased, else the name, else empty', () => {
  const cases = [
    [{ sku: 'AbC', name: 'x' }, 'abc'],
    [{ sku: '', name: 'Lamp' }, 'lamp'],
    [{ name: 'Lamp' }, 'lamp'],
    [{ sku: null, name: 'ΣΑ' }, 'σα'],
    [{}, ''],
    // Arabic yeh, alef maksura and kaf read as the Persian letters; the record keeps its text.
    [{ sku: 'كي-1', name: 'x' }, 'کی-1'],
    [{ name: 'چاي مشكى' }, 'چای مشکی'],
  ];
  for (const [product, key] of cases) assert.equal(reportKey(product), key, JSON.stringify(product));
});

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

test('products sharing a key are all compared with the last of them', () => {
  const before = [{ id: 1, name: 'Same', price: 10 }, { id: 2, name: 'same', price: 20 }];
  const after = before.map((p) => ({ ...p }));
  const { counts, marked } = report(before, after);
  assert.deepEqual(counts, { added: 0, priceChanged: 1, statusChanged: 0 });
  assert.deepEqual(marked, [after[0]]);
  assert.equal(after[0].previousPrice, 20);
});

test('after an import, a product whose key changed other than in case counts as new', () => {
  const header = ['کد کالا', 'نام کالا', 'قیمت'];
  const products = [
    { id: 1, sku: '', name: 'بی کد', price: 5 },
    { id: 2, sku: 'AB-1', name: 'با کد', price: 5 },
    { id: 3, sku: 'x9', name: 'حروف', price: 5 },
    { id: 4, sku: '', name: 'دست نخورده', price: 5 },
  ].map((p) => ({ ...p, status: 'موجود', stock: 1 }));
  const snapshot = takeSnapshot(products);
  const rows = [header, ['C-1', 'بی کد', '5'], ['ab\u200C-1', 'با کد', '5'], ['X9', 'حروف', '6']];
  const merged = mergeRows(products, rows, readLayout(rows));
  assert.deepEqual(merged.counts, { added: 0, updated: 3, skipped: 0 });
  const { counts, marked } = changeReport(products, snapshot, NOW);
  assert.deepEqual(counts, { added: 2, priceChanged: 1, statusChanged: 0 });
  assert.deepEqual(marked.map((p) => p.id), [1, 2, 3]);
  assert.deepEqual(products.map((p) => p.isNew), [true, true, undefined, undefined]);
});
