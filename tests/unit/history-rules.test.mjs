// What a history entry keeps and how an undo is worked out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  snapshot,
  withoutPictures,
  withPictures,
  heldCount,
  undoPlan,
  entryName,
} from '../../web/src/history/history-rules.js';
import { placeById } from '../../web/src/product.js';

const P1 = 'data:image/jpeg;base64,AAAA';
const P2 = 'data:image/jpeg;base64,BBBB';

test('pictures leave the records once per content and come back in their places', () => {
  const records = [
    { id: 1, name: 'a', imageData: P1, imageName: 'a.jpg' },
    { id: 2, imageData: '' },
    { id: 3, imageData: P2 },
    { imageData: P1, id: 4 },
    { id: 5 },
    { id: 6, imageData: 42 },
  ];
  const keyOf = (data) => `k${data.slice(-1)}`;
  const stripped = withoutPictures(records, keyOf);
  assert.deepEqual(stripped.pictureKeys, ['kA', 'kB']);
  assert.deepEqual(stripped.pictureAt, ['kA', null, 'kB', 'kA', null, null]);
  assert.ok(stripped.records.every((r) => !String(r.imageData ?? '').startsWith('data:')));
  const back = withPictures(stripped, new Map([['kA', P1], ['kB', P2]]));
  assert.deepEqual(back.map((r) => JSON.stringify(r)), records.map((r) => JSON.stringify(r)), 'fields and their order');
});

test('a snapshot keeps the records as they were when the operation goes on to change them', () => {
  const records = [{ id: 1, category: 'الف' }];
  const taken = snapshot(records);
  records[0].category = 'ب';
  assert.deepEqual(taken, [{ id: 1, category: 'الف' }]);
});

test('undo plans: what is put back, removed, and recorded of the present for the undo itself', () => {
  const now = [
    { id: 1, name: 'one, renamed' },
    { id: 3, name: 'three, imported' },
    { id: 9, name: 'nine, added later' },
  ];
  const cases = [
    {
      what: 'a removal: the record comes back; the undo records it as added',
      entry: { added: [] },
      records: [{ id: 2, name: 'two' }],
      plan: { put: [{ id: 2, name: 'two' }], remove: [], before: [], added: [2] },
    },
    {
      what: 'a rename: the records as they were; the undo records their present state',
      entry: { added: [] },
      records: [{ id: 1, name: 'one' }],
      plan: { put: [{ id: 1, name: 'one' }], remove: [], before: [now[0]], added: [] },
    },
    {
      what: 'an import: overwritten records back, added ones removed (an id no longer here is skipped)',
      entry: { added: [3, 4] },
      records: [{ id: 1, name: 'one' }],
      plan: { put: [{ id: 1, name: 'one' }], remove: [3], before: [now[0], now[1]], added: [] },
    },
  ];
  for (const { what, entry, records, plan } of cases) {
    assert.deepEqual(undoPlan(entry, records, now), { whole: false, ...plan }, what);
  }
  const whole = undoPlan({ whole: true }, [{ id: 5 }], now);
  assert.deepEqual(whole, { whole: true, replaceWith: [{ id: 5 }] }, 'a whole entry replaces the set');
});

test('counts, names and the place of a record put back', () => {
  assert.equal(heldCount([{ id: 1 }, { id: 2 }], [3]), 3);
  assert.equal(heldCount([]), 0);
  assert.equal(entryName({ kind: 'remove', detail: 'کابل' }), 'حذف کالا (کابل)');
  assert.equal(entryName({ kind: 'clear', detail: '' }), 'پاک کردن کلیه اطلاعات');
  const list = [{ id: 1 }, { id: 3 }, { id: '7' }];
  const cases = [[0, 0], [2, 1], [5, 2], [8, 3], ['4', 2]];
  for (const [id, at] of cases) assert.equal(placeById(list, id), at, String(id));
});
