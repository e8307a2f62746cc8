// What the list's light copy holds and how it is checked against the stored products. Pure: no
// DOM, no storage.
//
// An entry is { id, record, pictureKey }: `record` is the product's record with a small thumbnail
// in place of its picture (the list draws it as it draws any record), `pictureKey` the key of the
// picture the thumbnail was made from, null when the product has no picture (its record is then
// kept whole).
import { sameRecord } from '../product.js';

// Raised whenever what an entry holds changes: a copy written in another format is no copy.
export const COPY_FORMAT = 1;

export const hasPicture = (record) => typeof record.imageData === 'string' && record.imageData !== '';

// The entry of `record`, whose picture has the key `pictureKey` and the thumbnail `thumbnail`.
export function copyEntry(record, pictureKey, thumbnail) {
  if (!hasPicture(record)) return { id: record.id, record, pictureKey: null };
  return { id: record.id, record: { ...record, imageData: thumbnail }, pictureKey };
}

// Whether `entry` is the entry of `record` (whose picture has the key `pictureKey`): every field
// the same, and the thumbnail made from this very picture.
function entryMatches(entry, record, pictureKey) {
  if (!entry) return false;
  if (!hasPicture(record)) return entry.pictureKey === null && sameRecord(entry.record, record);
  return (
    entry.pictureKey === pictureKey && sameRecord({ ...entry.record, imageData: '' }, { ...record, imageData: '' })
  );
}

// Where the copy `entries` differs from the stored `records`: the records whose entry is missing
// or differs, and the ids of entries with no stored record. `keyOf(record)` is its picture's key.
export function copyDifference(entries, records, keyOf) {
  const byId = new Map(entries.map((e) => [e.id, e]));
  const stale = records.filter((r) => !entryMatches(byId.get(r.id), r, keyOf(r)));
  const stored = new Set(records.map((r) => r.id));
  const extra = entries.filter((e) => !stored.has(e.id)).map((e) => e.id);
  return { stale, extra };
}
