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
  summary,
  isListed,
  unfinished,
  afterWrite,
  afterRedo,
  keptNewest,
  asRecorded,
  settled,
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
  const back = withPictures(
    stripped,
    new Map([
      ['kA', P1],
      ['kB', P2],
    ]),
  );
  assert.deepEqual(
    back.map((r) => JSON.stringify(r)),
    records.map((r) => JSON.stringify(r)),
    'fields and their order',
  );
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
  const cases = [
    [0, 0],
    [2, 1],
    [5, 2],
    [8, 3],
    ['4', 2],
  ];
  for (const [id, at] of cases) assert.equal(placeById(list, id), at, String(id));
});

const NOW = new Date('2026-03-01T08:00:00.000Z');

test('an entry is listed once done, an undo never on its own; older entries read as done and not undone', () => {
  const fresh = { id: 1, ...summary({ kind: 'import', detail: 'a.csv', count: 3 }, NOW) };
  assert.deepEqual(fresh, { id: 1, at: NOW.toISOString(), kind: 'import', detail: 'a.csv', count: 3, pending: true });
  const undo = { id: 2, ...summary({ kind: 'undo', count: 3, undoes: 1 }, NOW) };
  const older = { id: 3, at: NOW.toISOString(), kind: 'undo', detail: 'حذف کالا (کابل)', count: 1 };
  const cases = [
    [fresh, false],
    [afterWrite([fresh], 1, NOW).put[0], true],
    [afterWrite([fresh, undo], 2, NOW).put[0], false],
    [older, true],
  ];
  for (const [entry, listed] of cases) assert.equal(isListed(entry), listed, JSON.stringify(entry));
  assert.deepEqual(
    unfinished([fresh, older, { id: 4, redoing: true }]).map((e) => e.id),
    [1, 4],
  );
});

test('how the summaries change as writes land, are undone, done again, dropped or found unfinished', () => {
  const at = NOW.toISOString();
  const entry = { id: 1, kind: 'import', pending: true };
  const done = { id: 1, kind: 'import' };
  const undo = { id: 2, kind: 'undo', undoes: 1, pending: true };
  const undone = { id: 1, kind: 'import', undoneAt: at, redoWith: 2 };
  const cases = [
    ['a write lands: its entry is done', afterWrite([entry], 1, NOW), { put: [done] }],
    [
      'an undo lands: it is done and its entry undone',
      afterWrite([done, undo], 2, NOW),
      { put: [{ id: 2, kind: 'undo', undoes: 1 }, undone] },
    ],
    ['an undo whose entry went meanwhile goes too', afterWrite([undo], 2, NOW), { drop: [2] }],
    [
      'a redo lands: the entry is done, its undo goes',
      afterRedo([{ ...undone, redoing: true }, undo], 1),
      { put: [done], drop: [2] },
    ],
    ['an entry gone meanwhile changes nothing', afterWrite([], 1, NOW), {}],
    [
      'the oldest own entries go past the limit, an undone one with its undo',
      keptNewest([undone, { id: 3 }, { ...undo, pending: undefined }, { id: 4 }], 2),
      { drop: [1, 2] },
    ],
    ['found unfinished and landed: done', settled([entry], entry, true, NOW), { put: [done] }],
    ['found unfinished and not landed: dropped', settled([entry], entry, false, NOW), { drop: [1] }],
    [
      'a redo found unfinished, landed',
      settled([{ ...undone, redoing: true }, undo], { ...undone, redoing: true }, true, NOW),
      { put: [done], drop: [2] },
    ],
    [
      'a redo found unfinished, not landed: still undone',
      settled([{ ...undone, redoing: true }], { ...undone, redoing: true }, false, NOW),
      { put: [undone] },
    ],
  ];
  for (const [what, got, expected] of cases) assert.deepEqual(got, expected, what);
});

test('whether the set still holds what an entry recorded (its write did not land)', () => {
  const set = [
    { id: 1, name: 'a', price: 5 },
    { id: 2, name: 'b' },
  ];
  const cases = [
    ['records as recorded, nothing added', { added: [9] }, [{ id: 1, price: 5, name: 'a' }], true],
    ['a record changed', { added: [] }, [{ id: 1, name: 'a', price: 4 }], false],
    ['a record removed', { added: [] }, [{ id: 3, name: 'c' }], false],
    ['a product it added is there', { added: [2] }, [], false],
    [
      'whole: exactly the set',
      { whole: true },
      [
        { id: 2, name: 'b' },
        { id: 1, name: 'a', price: 5 },
      ],
      true,
    ],
    ['whole: one more in the set', { whole: true }, [{ id: 1, name: 'a', price: 5 }], false],
    ['whole: an empty set recorded', { whole: true }, [], false],
  ];
  for (const [what, contents, records, expected] of cases)
    assert.equal(asRecorded(contents, records, set), expected, what);
});
