// The history of large changes: each is recorded before it writes anything, as pending, and done
// once its write has landed; any entry can be undone, and an undone entry done again. The newest
// 30 entries are kept (an undo is kept and goes with the entry it undid).
//
// How an operation records itself: after its questions, it hands its write to recordChange,
//   const done = await recordChange({ kind, detail, before, added }, () => write());
//   if (!done) return;
// `kind` names it (a key of HISTORY.kindNames), `detail` is the short text the list shows (a file
// name, category names, a product name), `before` the records it is about to change or remove as
// they are now, `added` the ids of the records it is about to add. An operation that replaces the
// whole set passes `whole: true` instead of `before` and `added`: every product, the store
// settings, the closing note, the rate book and the products' price histories are then recorded.
// The records are copied at the call, so the operation may change them right after. `attachment`
// (plain data, optional) is kept with the entry and read back by newestEntryOf. What the entry
// keeps beside its records (optional, see KEPT_BESIDE: `queue`, the ids of the labels' reprint
// queue as they were; `rates`, the part of the rate book the change sets, as it was) is put back
// by the entry's undo. Resolves with null when the entry could not be stored and the user chose to
// stop: nothing was written then. Otherwise resolves with { entryId, result }: the entry's id (null
// when it could not be stored and the user went on) and what `write(entryId)` resolved with.
// A write that throws drops its entry and throws on.
//
// A page closed while writing leaves its entry pending: the next start finds it (holding the set's
// lock, so never while its writer still works) and keeps it when the write landed, drops it when
// not (see settleUnfinished).
import { allProducts, replaceAll, restoreRecords } from '../products.js';
import { currentSettings, replaceSettings, closingNote, setClosingNote } from '../settings.js';
import { addEntry, reviseEntries, readSummaries, readEntry, readAttachment } from './history-store.js';
import {
  snapshot,
  withoutPictures,
  withPictures,
  heldCount,
  undoPlan,
  summary,
  entryName,
  isListed,
  isUndone,
  unfinished,
  afterWrite,
  afterRedo,
  markRedoing,
  dropped,
  keptNewest,
  ownEntries,
  asRecorded,
  settled,
} from './history-rules.js';
import { allHistories } from '../price-history/price-history.js';
import { carriedHistories } from '../price-history/price-history-rules.js';
import { queuedIds, replaceQueue } from '../reprint-queue.js';
import { bookPartNow, putBackBookPart, storedBookNow, putBackStoredBook } from '../pricing/rate-book.js';
import { HISTORY } from '../interface-texts.js';
import { pictureKeys } from '../picture-keys.js';

const KEEP = 30;

// What an entry may keep beside its records, by its field: `putBack(kept)` sets it as kept, after
// the records are written (their write queues labels, which a kept queue replaces); `now(kept)` is
// the same as it is at present, which an undo keeps in its own entry so that doing the entry again
// sets it back. `rateBook` is the whole stored book (null when none is stored), which a whole
// change keeps.
const KEPT_BESIDE = {
  queue: { now: queuedIds, putBack: replaceQueue },
  rates: { now: bookPartNow, putBack: putBackBookPart },
  rateBook: { now: storedBookNow, putBack: putBackStoredBook },
};

// Drops the oldest entries until at most `keep` are left; resolves with how many went.
async function keepNewest(keep) {
  return (await reviseEntries((summaries) => keptNewest(summaries, keep))).drop.length;
}

// Writes the entry; when the browser refuses the space, drops the oldest entries one by one and
// tries again. Throws when even an empty history cannot take it.
async function storeEntry(change, onProgress) {
  const { before, added = [], whole = false } = change;
  const keys = await pictureKeys(before, allProducts().length);
  const { records, pictureAt, pictureKeys: distinct } = withoutPictures(before, (data) => keys.get(data));
  const contents = { whole, records, pictureAt, pictureKeys: distinct, added };
  if (whole)
    Object.assign(contents, { settings: change.settings, note: change.note, priceHistories: change.priceHistories });
  if (change.attachment !== undefined) contents.attachment = change.attachment;
  for (const field of Object.keys(KEPT_BESIDE)) if (change[field] !== undefined) contents[field] = change[field];
  const pictures = new Map([...keys].map(([data, key]) => [key, data]));
  const listed = summary({ ...change, count: heldCount(before, whole ? [] : added) }, new Date());
  let id;
  for (;;) {
    try {
      id = await addEntry(listed, contents, pictures, { onProgress });
      break;
    } catch (error) {
      if (error?.name !== 'QuotaExceededError') throw error;
      const stored = ownEntries(await readSummaries()).length;
      if (!stored || !(await keepNewest(stored - 1))) throw error;
    }
  }
  await keepNewest(KEEP);
  return id;
}

// What a change is recorded as: its own records, or for a whole change the whole set with the
// store settings, the closing note, the rate book (null when none is stored) and the price
// histories, each copied now.
async function taken(change) {
  if (!change.whole) return { ...change, before: snapshot(change.before || []) };
  const now = {
    ...change,
    before: snapshot(allProducts()),
    settings: { ...currentSettings() },
    note: closingNote(),
    rateBook: storedBookNow(),
  };
  return { ...now, priceHistories: await allHistories() };
}

// Tells the history how a write went: `revise` says what becomes of the summaries. A failure here
// leaves the entry as it was, which the next start settles from the set as stored.
const revise = (revision) => reviseEntries(revision).catch(() => {});

// The API above. `onProgress(fraction)` hears how far a long recording has come.
export async function recordChange(change, write, { onProgress } = {}) {
  let entryId = null;
  try {
    entryId = await storeEntry(await taken(change), onProgress);
  } catch {
    if (!confirm(HISTORY.notRecorded)) return null;
  }
  let result;
  try {
    result = await write(entryId);
  } catch (error) {
    if (entryId !== null) await revise((summaries) => dropped(summaries, [entryId]));
    throw error;
  }
  if (entryId !== null) await revise((summaries) => afterWrite(summaries, entryId, new Date()));
  return { entryId, result };
}

// The entries the dialog lists, newest first: done ones, an undone entry standing for its undo.
export async function historyEntries() {
  return (await readSummaries()).filter(isListed).reverse();
}

// The newest entry of this kind, with what it keeps beside its records; null when there is none.
export async function newestEntryOf(kind) {
  const entry = (await historyEntries()).find((e) => e.kind === kind);
  return entry ? { entry, attachment: await readAttachment(entry.id) } : null;
}

// The entry's records as it recorded them (pictures in place) and its contents.
async function recordedOf(id, onProgress) {
  const read = await readEntry(id, { onProgress });
  if (!read) throw new Error(HISTORY.entryGone);
  return { contents: read.contents, records: withPictures(read.contents, read.pictures) };
}

// Puts back what the entry recorded, or for an undone entry what its undo recorded (the entry is
// done again): for a partial entry its records as they were, without the records the operation
// added; for a whole entry the whole set, the settings, the note and the rate book. An undo
// records the present state first, as an entry of its own that the undone entry shows; doing again
// needs none.
// Resolves with false when the user stopped at a failed recording; throws when storage fails, and
// then nothing has changed. `onProgress(fraction)` hears how far the three steps (reading,
// recording, writing) have come.
export async function undoEntry(entry, { onProgress = () => {} } = {}) {
  const step = (start) => (fraction) => onProgress((start + fraction) / 3);
  const redo = isUndone(entry);
  // The present pictures are hashed while the entry is read: an undo records them next.
  const [read] = await Promise.all([
    recordedOf(redo ? entry.redoWith : entry.id, step(0)),
    redo ? null : pictureKeys(allProducts(), allProducts().length),
  ]);
  const plan = undoPlan(read.contents, read.records, allProducts());
  const kept = Object.keys(KEPT_BESIDE).filter((field) => read.contents[field] !== undefined);
  const write = async () => {
    await applyPlan(plan, read.contents, step(2));
    for (const field of kept) KEPT_BESIDE[field].putBack(read.contents[field]);
  };
  if (redo) await redoWrite(entry.id, write);
  else {
    const undo = { kind: 'undo', detail: entryName(entry), undoes: entry.id };
    for (const field of kept) undo[field] = KEPT_BESIDE[field].now(read.contents[field]);
    const change = plan.whole ? { ...undo, whole: true } : { ...undo, before: plan.before, added: plan.added };
    if (!(await recordChange(change, write, { onProgress: step(1) }))) return false;
  }
  onProgress(1);
  return true;
}

// What the price history names as the maker of an undo's (and a redo's) changes.
const UNDONE = { kind: 'undo' };

// Doing an undone entry again, marked as under way while it writes.
async function redoWrite(id, write) {
  await reviseEntries((summaries) => markRedoing(summaries, id, true));
  try {
    await write();
  } catch (error) {
    await revise((summaries) => markRedoing(summaries, id, false));
    throw error;
  }
  await revise((summaries) => afterRedo(summaries, id));
}

function applyPlan(plan, contents, onProgress) {
  return plan.whole
    ? replaceWhole(contents, plan.replaceWith, onProgress)
    : restoreRecords(plan.put, plan.remove, { onProgress, source: UNDONE });
}

// The settings and the note are set first (synchronous, and put back when the products' write
// fails), so that a failure leaves everything as it was. The price histories come back as recorded
// with the set; an entry recorded before they were kept leaves them as they are, with the undo's
// changes.
async function replaceWhole(contents, records, onProgress) {
  const settings = currentSettings();
  const note = closingNote();
  try {
    if (contents.settings) replaceSettings(contents.settings);
    if (typeof contents.note === 'string') setClosingNote(contents.note);
    await replaceAll(records, { onProgress, source: UNDONE, carried: carriedHistories(contents.priceHistories) });
  } catch (error) {
    replaceSettings(settings);
    setClosingNote(note);
    throw error;
  }
}

// Whether some entry's write was begun and is not known to have landed.
export async function anyUnfinished() {
  return unfinished(await readSummaries()).length > 0;
}

// Start-up, holding the set's lock once the products are read: every entry whose write was begun
// and not known to have landed (its page closed meanwhile) is settled by the set as stored: kept
// as done when its write landed, dropped when not. Resolves with the entries dropped.
export async function settleUnfinished() {
  const found = unfinished(await readSummaries());
  const notDone = [];
  for (const entry of found) {
    const read = await readEntry(entry.id);
    const landed = read ? !asRecorded(read.contents, withPictures(read.contents, read.pictures), allProducts()) : false;
    if (!landed && !entry.redoing) notDone.push(entry);
    await reviseEntries((summaries) => settled(summaries, entry, landed, new Date()));
  }
  return notDone;
}
