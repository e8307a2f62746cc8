// The list copy's entries and the check of a copy against the stored products.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  copyEntry,
  copyDifference,
  picturesStillMarked,
  pictureMark,
} from '../../web/src/list-copy/list-copy-rules.js';

const PICTURE = 'data:image/jpeg;base64,AAAA';
const THUMB = 'data:image/webp;base64,BB';
const lamp = { id: 1, name: 'لامپ', price: 1000, imageData: PICTURE };
const cable = { id: 2, name: 'کابل', price: 2000, imageData: '' };
const keys = new Map([[PICTURE, 'k1']]);
const keyOf = (r) => (r.imageData ? (keys.get(r.imageData) ?? 'other') : null);
const copyOf = (records) => records.map((r) => copyEntry(r, keyOf(r), THUMB));

test('an entry holds the record with its thumbnail, or the whole record without a picture', () => {
  assert.deepEqual(copyEntry(lamp, 'k1', THUMB), {
    id: 1,
    record: { ...lamp, imageData: THUMB },
    pictureKey: 'k1',
    pictureMark: pictureMark(PICTURE),
  });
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

test("a start keeps an entry's picture key only while the picture bears the entry's mark", () => {
  // A picture as long as a shop's: 30,000 characters of base64 text.
  const photo =
    'data:image/jpeg;base64,/9j/' +
    Array.from({ length: 30000 }, (_, i) => 'ABCDEFGHabcdefgh'[(i * 7919) % 16]).join('');
  const change = (at, c) => photo.slice(0, at) + c + photo.slice(at + 1);
  const entries = [copyEntry({ id: 1, imageData: photo }, 'k1', THUMB), copyEntry(cable, null, THUMB)];
  const cases = [
    ['the same picture', photo, true],
    ['a longer picture', photo + 'A', false],
    ['a shorter picture', photo.slice(0, -1), false],
    ['one character changed where the mark looks', change(0, 'x'), false],
    ['a picture of the same length, changed throughout', photo.replace(/A/g, 'B'), false],
    ['no picture', '', false],
  ];
  for (const [what, imageData, kept] of cases) {
    const keys = picturesStillMarked(entries, [{ id: 1, imageData }, cable]);
    assert.deepEqual([...keys], kept ? [[1, { data: photo, key: 'k1' }]] : [], what);
  }
  assert.deepEqual(
    [...picturesStillMarked(entries, [{ id: 3, imageData: photo }])],
    [],
    'a product the copy does not hold',
  );
});
