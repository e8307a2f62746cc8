// What a history entry holds and how undoing it is worked out. Pure: no DOM, no storage.
//
// An entry is either whole (restore, clearing, the undo of either: every product in list order,
// with the store settings and the closing note) or partial (the records an operation is about to
// change or remove, as they were, and the ids of the records it is about to add).
import { HISTORY } from '../interface-texts.js';
import { sameRecord } from '../product.js';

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

// The summary of a new entry. It is pending until its write has landed (see afterWrite); an undo
// names the entry it undoes (`undoes`) and is shown through that entry, never on its own.
export function summary({ kind, detail = '', count, undoes }, now) {
  const listed = { at: now.toISOString(), kind, detail: String(detail), count, pending: true };
  return undoes === undefined ? listed : { ...listed, undoes };
}

// Stored summaries may come from before these fields: an entry without `pending` is done, one
// without `undoneAt` is not undone.
//   pending    recorded, its write not known to have landed;
//   undoneAt   the moment it was undone; `redoWith` is the undo entry whose records do it again;
//   redoing    being done again, that write not known to have landed.

// Whether the dialog lists the entry: done, and not the undo of another entry.
export const isListed = (entry) => !entry.pending && entry.undoes === undefined;

export const isUndone = (entry) => Boolean(entry.undoneAt);

// The entries whose write was begun and not known to have landed.
export const unfinished = (summaries) => summaries.filter((s) => s.pending || s.redoing);

const byIdOf = (summaries) => new Map(summaries.map((s) => [s.id, s]));

function without(entry, ...fields) {
  const rest = { ...entry };
  for (const field of fields) delete rest[field];
  return rest;
}

// Changes of the summaries, as { put, drop } (summaries to write, ids of entries to drop), once the
// write of entry `id` has landed: the entry is done, and the entry an undo undid is undone.
export function afterWrite(summaries, id, now) {
  const byId = byIdOf(summaries);
  const entry = byId.get(id);
  if (!entry) return {};
  if (entry.undoes === undefined) return { put: [without(entry, 'pending')] };
  // An undo whose entry went meanwhile (dropped as the oldest) has nothing to stand for.
  const undone = byId.get(entry.undoes);
  if (!undone) return { drop: [id] };
  return { put: [without(entry, 'pending'), { ...undone, undoneAt: now.toISOString(), redoWith: id }] };
}

// Once entry `id` is done again: it is no longer undone, and the undo that held the records to do
// it again goes.
export function afterRedo(summaries, id) {
  const entry = byIdOf(summaries).get(id);
  if (!entry) return {};
  return {
    put: [without(entry, 'undoneAt', 'redoWith', 'redoing')],
    drop: entry.redoWith === undefined ? [] : [entry.redoWith],
  };
}

// Entry `id` marked (or no longer marked) as being done again.
export function markRedoing(summaries, id, redoing) {
  const entry = byIdOf(summaries).get(id);
  if (!entry) return {};
  return { put: [redoing ? { ...entry, redoing: true } : without(entry, 'redoing')] };
}

// Entries `ids` dropped, each with the undo that would do it again.
export function dropped(summaries, ids) {
  const byId = byIdOf(summaries);
  const drop = new Set(ids);
  for (const id of ids) {
    const redoWith = byId.get(id)?.redoWith;
    if (redoWith !== undefined) drop.add(redoWith);
  }
  return { drop: [...drop] };
}

// The entries that count as the history's own: every entry but the undos, which live and go with
// the entry they undid.
export const ownEntries = (summaries) => summaries.filter((s) => s.undoes === undefined);

// The oldest entries dropped until at most `keep` are left (`summaries` oldest first).
export function keptNewest(summaries, keep) {
  const own = ownEntries(summaries);
  return dropped(
    summaries,
    own.slice(0, Math.max(0, own.length - keep)).map((s) => s.id),
  );
}

// Whether the set `current` still holds what the entry recorded: its records each exactly as
// recorded and none of the records it was about to add (a whole entry: exactly its records). An
// entry whose write was begun before the page died is thus known not to have landed, its write
// being one transaction.
export function asRecorded(contents, records, current) {
  const byId = new Map(current.map((p) => [p.id, p]));
  if (contents.whole && current.length !== records.length) return false;
  if (!contents.whole && (contents.added || []).some((id) => byId.has(id))) return false;
  return records.every((r) => byId.has(r.id) && sameRecord(byId.get(r.id), r));
}

// What becomes of an entry found unfinished at start-up, its write having landed or not: a write
// that landed is done; one that did not is dropped (a redo stays undone).
export function settled(summaries, entry, landed, now) {
  if (entry.redoing) return landed ? afterRedo(summaries, entry.id) : markRedoing(summaries, entry.id, false);
  return landed ? afterWrite(summaries, entry.id, now) : dropped(summaries, [entry.id]);
}
