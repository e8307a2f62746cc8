// The list copy's entries and the check of a copy against the stored products.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyEntry, copyDifference } from '../../web/src/list-copy/list-copy-rules.js';

const PICTURE = 'data:image/jpeg;base64,AAAA';
const THUMB = 'data:image/webp;base64,BB';
const lamp = { id: 1, name: 'لامپ', price: 1000, imageData: PICTURE };
const cable = { id: 2, name: 'کابل', price: 2000, imageData: '' };
const keys = new Map([[PICTURE, 'k1']]);
const keyOf = (r) => (r.imageData ? (keys.get(r.imageData) ?? 'other') : null);
const copyOf = (records) => records.map((r) => copyEntry(r, keyOf(r), THUMB));

test('an entry holds the record with its thumbnail, or the whole record without a picture', () => {
  assert.deepEqual(copyEntry(lamp, 'k1', THUMB), { id: 1, record: { ...lamp, imageData: THUMB }, pictureKey: 'k1' });
  assert.deepEqual(copyEntry(cable, null, THUMB), { id: 2, record: cable, pictureKey: null });
  assert.equal(lamp.imageData, PICTURE, 'the record itself is left as it is');
});

test('the check finds each product whose entry is missing or differs, and the entries left over', () => {
  const cases = [
    ['the same', [lamp, cable], [], []],
    ['a field changed', [{ ...lamp, price: 1500 }, cable], [1], []],
    ['a field added', [lamp, { ...cable, quantity: 3 }], [2], []],
    ['another picture', [{ ...lamp, imageData: 'data:image/png;base64,CC' }, cable], [1], []],
    ['a picture added', [lamp, { ...cable, imageData: PICTURE }], [2], []],
    ['a picture taken away', [{ ...lamp, imageData: '' }, cable], [1], []],
    ['a product added', [lamp, cable, { id: 3, name: 'پریز' }], [3], []],
    ['a product removed', [cable], [], [1]],
  ];
  const entries = copyOf([lamp, cable]);
  for (const [what, records, stale, extra] of cases) {
    const found = copyDifference(entries, records, keyOf);
    assert.deepEqual({ stale: found.stale.map((r) => r.id), extra: found.extra }, { stale, extra }, what);
  }
  // An entry whose thumbnail was made from this very picture matches whatever the thumbnail is.
  const otherThumb = [copyEntry(lamp, 'k1', 'data:image/webp;base64,ZZ')];
  assert.deepEqual(copyDifference(otherThumb, [lamp], keyOf).stale, []);
});
