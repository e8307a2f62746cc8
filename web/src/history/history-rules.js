// What a history entry holds and how undoing it is worked out. Pure: no DOM, no storage.
//
// An entry is either whole (restore, clearing, the undo of either: every product in list order,
// with the store settings and the closing note) or partial (the records an operation is about to
// change or remove, as they were, and the ids of the records it is about to add).
import { HISTORY } from '../interface-texts.js';

export const kindLabel = (kind) => HISTORY.kindNames[kind] || String(kind);

// What happened, with its detail when there is one: "حذف کالا (گوشی)".
export const entryName = ({ kind, detail }) => kindLabel(kind) + (detail ? ` (${detail})` : '');

// A copy of each record as it is now: the operation goes on to change the records themselves, and
// the entry is written later. Field values are never changed inside, only replaced, so one level
// is enough.
export const snapshot = (records) => records.map((r) => ({ ...r }));

// The records with each picture (a non-empty `imageData` text) taken out and replaced by "": the
// pictures are kept apart, once per distinct content. `keyOf(data)` gives a picture's key.
// `pictureAt[i]` is the key of record i's picture or null; `pictureKeys` the distinct keys.
export function withoutPictures(records, keyOf) {
  const pictureAt = [];
  const pictureKeys = new Set();
  const stripped = records.map((r) => {
    const data = r.imageData;
    if (typeof data !== 'string' || !data) {
      pictureAt.push(null);
      return r;
    }
    const key = keyOf(data);
    pictureAt.push(key);
    pictureKeys.add(key);
    return { ...r, imageData: '' };
  });
  return { records: stripped, pictureAt, pictureKeys: [...pictureKeys] };
}

// The records as they were recorded: each picture put back in its place from `pictures`
// (key -> data URL).
export function withPictures({ records, pictureAt }, pictures) {
  return records.map((r, i) => (pictureAt[i] ? { ...r, imageData: pictures.get(pictureAt[i]) } : r));
}

// How many products an entry holds: the records it keeps, and for a partial one the records it
// would remove again.
export const heldCount = (before, added = []) => before.length + added.length;

// What undoing an entry does to the set `current`, and what the undo records of the set first
// (so that the undo can be undone):
//   whole:   `replaceWith` the recorded records; the undo records the whole set;
//   partial: `put` the recorded records back as they were and `remove` the records the operation
//            added; the undo records the current state of each of those ids: the ones present as
//            they are now (`before`), the ones absent as `added`.
export function undoPlan(entry, records, current) {
  if (entry.whole) return { whole: true, replaceWith: records };
  const byId = new Map(current.map((p) => [p.id, p]));
  const putIds = new Set(records.map((r) => r.id));
  const remove = (entry.added || []).filter((id) => !putIds.has(id) && byId.has(id));
  const touched = [...records.map((r) => r.id), ...remove];
  return {
    whole: false,
    put: records,
    remove,
    before: touched.filter((id) => byId.has(id)).map((id) => byId.get(id)),
    added: records.filter((r) => !byId.has(r.id)).map((r) => r.id),
  };
}

// The summary the dialog lists.
export function summary({ kind, detail = '', count }, now) {
  return { at: now.toISOString(), kind, detail: String(detail), count };
}
