// Comparing records and carrying a change worked out on an earlier copy over to the stored record.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sameRecord, withChanges } from '../../web/src/product.js';

test('records are the same when every field holds the same value', () => {
  const record = { id: 1, name: 'a', price: 5, extra: { keep: [1] }, odd: NaN };
  const cases = [
    [{ ...record }, true],
    [{ ...record, extra: { keep: [1] } }, true],
    [{ ...record, price: '5' }, false],
    [{ ...record, extra: { keep: [2] } }, false],
    [{ ...record, more: undefined }, false],
    [(({ odd, ...rest }) => ({ ...rest, other: NaN }))(record), false],
  ];
  for (const [other, same] of cases) assert.equal(sameRecord(record, other), same, JSON.stringify(other));
  // A field set apart counts only by being there.
  assert.equal(sameRecord(record, { ...record, name: 'b' }, 'name'), true);
  assert.equal(sameRecord(record, { ...record, name: 'b', price: 6 }, 'name'), false);
  assert.equal(sameRecord(record, (({ name, ...rest }) => ({ ...rest, other: 'a' }))(record), 'name'), false);
});

test('a change is carried onto the stored record: fields set, changed and removed, the rest as stored', () => {
  const from = { id: 1, name: 'a', price: 5, previousPrice: 3 };
  const to = { id: 1, name: 'a', price: 6, isNew: true };
  const stored = { id: 1, name: 'b', price: 5, previousPrice: 3, description: 'from another page' };
  assert.deepEqual(withChanges(stored, from, to), {
    id: 1,
    name: 'b',
    price: 6,
    description: 'from another page',
    isNew: true,
  });
  assert.equal(stored.price, 5);
});
