// What the list's light copy holds and how it is checked against the stored products. Pure: no
// DOM, no storage.
//
// An entry is { id, record, pictureKey, pictureMark }: `record` is the product's record with a
// small thumbnail in place of its picture (the list draws it as it draws any record), `pictureKey`
// the key of the picture the thumbnail was made from, null when the product has no picture (its
// record is then kept whole), and `pictureMark` that picture's mark (see pictureMark).
import { sameRecord } from '../product.js';

// Raised whenever what an entry holds changes: a copy written in another format is no copy.
export const COPY_FORMAT = 2;

export const hasPicture = (record) => typeof record.imageData === 'string' && record.imageData !== '';

// Characters of a picture's text that its mark is taken from, spread over the whole of it.
const MARK_SAMPLES = 64;

// A cheap mark of a picture (a data URL): its length and a hash of characters taken across it.
// Its key hashes every byte, which for thousands of pictures holds a start up for seconds; a
// product whose picture still bears its entry's mark keeps the entry's key (two pictures of the
// same length alike at every sampled place are not met in practice: a JPEG's text differs
// throughout).
export function pictureMark(data) {
  let hash = 0x811c9dc5;
  const step = Math.max(1, Math.floor(data.length / MARK_SAMPLES));
  for (let i = 0; i < data.length; i += step) hash = Math.imul(hash ^ data.charCodeAt(i), 0x01000193);
  return `${data.length}:${(hash >>> 0).toString(36)}`;
}

// The entry of `record`, whose picture has the key `pictureKey` and the thumbnail `thumbnail`.
export function copyEntry(record, pictureKey, thumbnail) {
  if (!hasPicture(record)) return { id: record.id, record, pictureKey: null };
  const thumbnailed = { ...record, imageData: thumbnail };
  return { id: record.id, record: thumbnailed, pictureKey, pictureMark: pictureMark(record.imageData) };
}

// The pictures of `records` whose key the copy's `entries` still hold: id -> { data, key }, for
// each pictured record whose picture bears the mark of its entry.
export function picturesStillMarked(entries, records) {
  const byId = new Map(entries.map((e) => [e.id, e]));
  const pictures = new Map();
  for (const { id, imageData: data } of records) {
    const entry = byId.get(id);
    if (hasPicture({ imageData: data }) && entry?.pictureKey && entry.pictureMark === pictureMark(data))
      pictures.set(id, { data, key: entry.pictureKey });
  }
  return pictures;
}

// Whether `entry` is the entry of `record` (whose picture has the key `pictureKey`): every field
// the same, and the thumbnail made from this very picture.
function entryMatches(entry, record, pictureKey) {
  if (!entry) return false;
  if (!hasPicture(record)) return entry.pictureKey === null && sameRecord(entry.record, record);
  return entry.pictureKey === pictureKey && sameRecord(entry.record, record, 'imageData');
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
