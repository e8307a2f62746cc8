// The history of large changes: each is recorded before it writes anything, and any entry can be
// undone (the undo being recorded in turn). The newest 30 entries are kept.
//
// How an operation records itself: after its questions and before its first write,
//   if (!(await recordChange({ kind, detail, before, added }))) return;
// `kind` names it (a key of HISTORY.kindNames), `detail` is the short text the list shows (a file
// name, category names, a product name), `before` the records it is about to change or remove as
// they are now, `added` the ids of the records it is about to add. An operation that replaces the
// whole set passes `whole: true` instead of `before` and `added`: every product, the store settings
// and the closing note are then recorded. The records are copied at the call, so the operation may
// change them right after. `attachment` (plain data, optional) is kept with the entry and read
// back by newestEntryOf. `queue` (the ids of the labels' reprint queue as they were, optional)
// is put back by the entry's undo. Resolves with false when the entry could not be stored and the user
// chose to stop; the operation must then change nothing. Once recorded, resolves with the entry's
// id (a number from 1, so as true as before).
import { allProducts, replaceAll, restoreRecords } from '../products.js';
import { currentSettings, replaceSettings, closingNote, setClosingNote } from '../settings.js';
import { addEntry, keepNewest, readSummaries, readEntry, readAttachment } from './history-store.js';
import { snapshot, withoutPictures, withPictures, heldCount, undoPlan, summary, entryName } from './history-rules.js';
import { queuedIds, replaceQueue } from '../reprint-queue.js';
import { HISTORY } from '../interface-texts.js';
import { nextTurn } from '../timing.js';

const KEEP = 30;

// Picture data URL -> key. Hashing thousands of pictures takes a while, and the same pictures come
// back in entry after entry (a restore recorded twice, an undo of it), so each is hashed once.
let knownKeys = new Map();

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

const encoder = new TextEncoder();

// The buffer each picture is encoded into for its digest: the digest copies what it is given when
// it is called, so the buffer is free again at once (a new array per picture cost more than the
// hashing).
let scratch = new Uint8Array(0);

function utf8Of(text) {
  const room = text.length * 3;
  if (scratch.length < room) scratch = new Uint8Array(room);
  return scratch.subarray(0, encoder.encodeInto(text, scratch).written);
}

// Pictures hashed per turn: between turns the page draws and takes input. The digests may settle
// without the page's thread ever being given back, so each batch also waits for the next turn.
const HASH_BATCH = 100;

// The key of every distinct picture among the records, by its content (SHA-256 of the data URL).
async function pictureKeys(records) {
  const keys = new Map();
  let batch = [];
  for (const { imageData: data } of records) {
    if (typeof data !== 'string' || !data || keys.has(data)) continue;
    const known = knownKeys.get(data);
    keys.set(data, known);
    if (known) continue;
    batch.push(crypto.subtle.digest('SHA-256', utf8Of(data)).then((h) => keys.set(data, hex(h))));
    if (batch.length === HASH_BATCH) {
      await Promise.all(batch);
      await nextTurn();
      batch = [];
    }
  }
  await Promise.all(batch);
  // Pictures of earlier sets are forgotten once the map grows well past the set's size.
  if (knownKeys.size > 2 * allProducts().length + 1000) knownKeys = new Map(keys);
  else for (const [data, key] of keys) knownKeys.set(data, key);
  return keys;
}

// Writes the entry; when the browser refuses the space, drops the oldest entries one by one and
// tries again. Throws when even an empty history cannot take it.
async function storeEntry(change, onProgress) {
  const { before, added = [], whole = false } = change;
  const keys = await pictureKeys(before);
  const { records, pictureAt, pictureKeys: distinct } = withoutPictures(before, (data) => keys.get(data));
  const contents = { whole, records, pictureAt, pictureKeys: distinct, added };
  if (whole) Object.assign(contents, { settings: change.settings, note: change.note });
  if (change.attachment !== undefined) contents.attachment = change.attachment;
  if (change.queue) contents.queue = change.queue;
  const pictures = new Map([...keys].map(([data, key]) => [key, data]));
  const listed = summary({ ...change, count: heldCount(before, whole ? [] : added) }, new Date());
  let id;
  for (;;) {
    try {
      id = await addEntry(listed, contents, pictures, { onProgress });
      break;
    } catch (error) {
      if (error?.name !== 'QuotaExceededError') throw error;
      const stored = (await readSummaries()).length;
      if (!stored || !(await keepNewest(stored - 1))) throw error;
    }
  }
  await keepNewest(KEEP);
  return id;
}

// The API above. `onProgress(fraction)` hears how far a long recording has come.
export async function recordChange(change, { onProgress } = {}) {
  const taken = change.whole
    ? { ...change, before: snapshot(allProducts()), settings: { ...currentSettings() }, note: closingNote() }
    : { ...change, before: snapshot(change.before || []) };
  try {
    return await storeEntry(taken, onProgress);
  } catch {
    return confirm(HISTORY.notRecorded);
  }
}

// The entries, newest first.
export async function historyEntries() {
  return (await readSummaries()).reverse();
}

// The newest entry of this kind, with what it keeps beside its records; null when there is none.
export async function newestEntryOf(kind) {
  const entry = (await historyEntries()).find((e) => e.kind === kind);
  return entry ? { entry, attachment: await readAttachment(entry.id) } : null;
}

// Puts back what the entry recorded (its records as they were, without the records the operation
// added; for a whole entry the whole set, the settings and the note), after recording the present
// state as an entry of its own. Resolves with false when the user stopped at a failed recording;
// throws when storage fails, and then nothing has changed. `onProgress(fraction)` hears how far
// the three steps (reading, recording, writing) have come.
export async function undoEntry(entry, { onProgress = () => {} } = {}) {
  const step = (start) => (fraction) => onProgress((start + fraction) / 3);
  // The present pictures are hashed while the entry is read: the undo records them next.
  const [read] = await Promise.all([readEntry(entry.id, { onProgress: step(0) }), pictureKeys(allProducts())]);
  if (!read) throw new Error(HISTORY.entryGone);
  const records = withPictures(read.contents, read.pictures);
  const plan = undoPlan(read.contents, records, allProducts());
  const undo = { kind: 'undo', detail: entryName(entry), ...(read.contents.queue && { queue: queuedIds() }) };
  const recorded = plan.whole
    ? await recordChange({ ...undo, whole: true }, { onProgress: step(1) })
    : await recordChange({ ...undo, before: plan.before, added: plan.added }, { onProgress: step(1) });
  if (!recorded) return false;
  if (plan.whole) await replaceWhole(read.contents, plan.replaceWith, step(2));
  else await restoreRecords(plan.put, plan.remove, { onProgress: step(2) });
  if (read.contents.queue) replaceQueue(read.contents.queue);
  onProgress(1);
  return true;
}

// The settings and the note are set first (synchronous, and put back when the products' write
// fails), so that a failure leaves everything as it was.
async function replaceWhole(contents, records, onProgress) {
  const settings = currentSettings();
  const note = closingNote();
  try {
    if (contents.settings) replaceSettings(contents.settings);
    if (typeof contents.note === 'string') setClosingNote(contents.note);
    await replaceAll(records, { onProgress });
  } catch (error) {
    replaceSettings(settings);
    setClosingNote(note);
    throw error;
  }
}
