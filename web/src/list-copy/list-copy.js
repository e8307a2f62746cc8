// The list's light copy: every product's record with a small thumbnail in place of its picture, in
// a database of its own, so that a start draws the list's first screen from a few kilobytes per
// product while the products themselves (pictures and all) are still being read. The products
// store stays the truth: the copy is derived from it, written after each of the product owner's
// writes, and checked against the products once they are read at start, where whatever differs
// is written again. Nothing of the copy may fail a write of the products: a copy that cannot be
// written is logged and dropped (the next start reads the products alone and makes it anew).
//
// Work on the copy runs in the background, one job after another in the order of the writes it
// follows; a page closed meanwhile leaves the copy behind the products, which the next start's
// check puts right.
import { readCopy, writeCopy, dropCopy } from './list-copy-store.js';
import { COPY_FORMAT, copyEntry, copyDifference, hasPicture, picturesStillMarked } from './list-copy-rules.js';
import { thumbnailOf } from './thumbnails.js';
import { pictureKeys } from '../picture-keys.js';
import { nextTurn } from '../timing.js';

// Entries written per transaction: a long job (the first copy of thousands of pictures) keeps what
// it has done so far when the page is closed, and the next start takes its thumbnails up again.
const WRITE_BATCH = 500;

// The entries read at start and whether they were a whole copy in this page's format, until the
// check has used them.
let startCopy = null;
// Thumbnail by picture key: a picture that comes back (an undo, a restore, a picture two products
// share) is not scaled again.
let thumbnails = new Map();
// Per product id with a picture: the picture its entry was last made from, and the picture's key,
// so that a write that keeps a product's picture does not hash it again.
let pictures = new Map();
let dropped = false;
let jobs = Promise.resolve();

function enqueue(job) {
  if (dropped) return;
  jobs = jobs.then(job).catch(async (error) => {
    if (dropped) return;
    dropped = true;
    console.warn('The list copy could not be written and is dropped:', error);
    await dropCopy();
  });
}

// The products as the copy holds them (thumbnails for pictures), in key order; null when there is
// no whole copy in this page's format, or it cannot be read.
export async function readListCopy() {
  let read;
  try {
    read = await readCopy();
  } catch (error) {
    console.warn('The list copy could not be read:', error);
    return null;
  }
  if (read.about?.format !== COPY_FORMAT) return null;
  for (const { pictureKey, record } of read.entries) {
    if (pictureKey && record.imageData) thumbnails.set(pictureKey, record.imageData);
  }
  startCopy = { entries: read.entries, whole: read.about.whole };
  return startCopy.whole ? read.entries.map((e) => e.record) : null;
}

// The key of each record's picture, hashing only pictures this page has not seen on that product.
async function learnPictures(records, setSize) {
  const unseen = records.filter((r) => hasPicture(r) && pictures.get(r.id)?.data !== r.imageData);
  const keys = unseen.length ? await pictureKeys(unseen, setSize) : new Map();
  for (const r of unseen) pictures.set(r.id, { data: r.imageData, key: keys.get(r.imageData) });
}

const keyOf = (record) => (hasPicture(record) ? pictures.get(record.id).key : null);

async function entriesOf(records) {
  const entries = [];
  for (const record of records) {
    const key = keyOf(record);
    if (key && !thumbnails.has(key)) thumbnails.set(key, await thumbnailOf(record.imageData));
    entries.push(copyEntry(record, key, thumbnails.get(key)));
  }
  return entries;
}

// Writes the entries of `records` and deletes those of `removed`, a batch at a time; `whole`: the
// copy becomes exactly these records (marked whole once the last batch is in).
async function writeEntries(records, removed, { whole = false } = {}) {
  await learnPictures(records, Math.max(records.length, pictures.size));
  for (const id of removed) pictures.delete(id);
  if (!whole && !records.length && !removed.length) return;
  for (let at = 0; at === 0 || at < records.length; at += WRITE_BATCH) {
    const first = at === 0;
    const last = at + WRITE_BATCH >= records.length;
    await writeCopy({
      clear: whole && first,
      remove: first ? removed : [],
      put: await entriesOf(records.slice(at, at + WRITE_BATCH)),
      about: whole && (first || last) ? { format: COPY_FORMAT, whole: last } : undefined,
    });
  }
}

// Start-up, once the products are read: the copy read at start is checked against them, and
// whatever differs is written again (all of it when there was no whole copy). An empty store
// needs no copy: a first start writes nothing.
export function checkListCopy(records) {
  const copy = startCopy;
  startCopy = null;
  if (!copy && !records.length) return;
  enqueue(async () => {
    if (!copy?.whole) return writeEntries(records, [], { whole: true });
    // Only the pictures that changed since their entries were made are hashed. The check runs
    // in turns of its own: the page is taking input by now.
    for (const [id, picture] of picturesStillMarked(copy.entries, records)) pictures.set(id, picture);
    await nextTurn();
    await learnPictures(records, records.length);
    await nextTurn();
    const { stale, extra } = copyDifference(copy.entries, records, keyOf);
    return writeEntries(stale, extra);
  });
}

// After a write of the products that put `records` and deleted the products with the ids `removed`.
export function copyWritten(records, removed) {
  enqueue(() => writeEntries(records, removed));
}

// After a write that replaced the whole set with `records`.
export function copyReplaced(records) {
  enqueue(async () => {
    const ids = new Set(records.map((r) => r.id));
    for (const id of pictures.keys()) if (!ids.has(id)) pictures.delete(id);
    await writeEntries(records, [], { whole: true });
    // Thumbnails of pictures no product shows any more are let go.
    const kept = new Set(records.map(keyOf));
    thumbnails = new Map([...thumbnails].filter(([key]) => kept.has(key)));
  });
}
