// The products an import's file left out, and how the report lists them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { notInFile, notInFileMarkup, SHOWN_MISSING } from '../../web/src/excel/not-in-file.js';

const stored = (n) =>
  new Map(Array.from({ length: n }, (_, i) => [i + 1, { id: i + 1, sku: `S-${i + 1}`, name: `کالا ${i + 1}` }]));
// Outcomes of rows reaching these ids; a new product (id past the stored ones) and skipped rows too.
const reaching = (ids) => [...ids.map((id) => ({ product: { id } })), { product: { id: 999 } }, { skip: 'noName' }];

test('the products left out are listed once the file reached at least half of them', () => {
  const cases = [
    ['half reached', 4, [1, 2, 2], [3, 4]],
    ['fewer than half', 5, [1, 2], []],
    ['every one reached', 2, [2, 1], []],
    ['an empty list', 0, [], []],
  ];
  for (const [what, count, ids, missing] of cases) {
    assert.deepEqual(
      notInFile(stored(count), reaching(ids)).map((m) => m.id),
      missing,
      what,
    );
  }
  assert.deepEqual(notInFile(new Map([[7, { id: 7, name: 'x' }]]), []), [], 'none reached of one');
  assert.deepEqual(
    notInFile(
      new Map([
        [7, { id: 7, name: 5 }],
        [8, { id: 8 }],
      ]),
      reaching([8]),
    ),
    [{ id: 7, sku: '', name: '5' }],
    'kept as text',
  );
});

test('the section lists a bounded number, says how many, and follows the search', () => {
  const missing = [...stored(SHOWN_MISSING + 50).values()].map(({ id, sku, name }) => ({ id, sku, name }));
  const rows = (markup) => (markup.match(/<tr>/g) || []).length - 1;
  const all = notInFileMarkup(missing);
  assert.equal(rows(all), SHOWN_MISSING);
  assert.match(all, /در این فایل نبود <span class="report-section-count">\(۲۵۰\)<\/span>/);
  assert.match(all, /و ۵۰ کالای دیگر/);
  assert.match(all, /data-action="markMissingUnavailable">ناموجود کردن این کالاها</);
  assert.match(all, /data-action="removeMissing">حذف این کالاها</);
  const found = notInFileMarkup(missing, 's-249');
  assert.equal(rows(found), 1);
  assert.ok(!found.includes('کالای دیگر'));
  assert.equal(notInFileMarkup(missing, 'nothing like it'), '');
  assert.equal(notInFileMarkup(undefined), '', 'an account kept before the section existed');
  assert.match(notInFileMarkup([{ id: 1, sku: '<b>', name: 'a&b' }]), /&lt;b&gt;.*a&amp;b/);
});
