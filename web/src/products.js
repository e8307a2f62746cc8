// The page's working set of products, and the one place that changes it. Every change is
// written to the store first, then announced to the other open pages, then told to this page's
// listeners: the array changes only once storage has taken the change, so a failed write leaves
// the page showing what is stored. Writers hand in new records and never change the set's own
// (copy, then put): a record changed in place would show a value that no write ever stored.
//
// Until the stored products have been read, the set is not known: every write is refused (a write
// then would run the id rule on an empty list, or replace the stored set with nothing), and so it
// stays after a failed read, so that a failed read is never followed by an overwrite.
//
// Every write also writes the price history of the products it changes (price-history/), first,
// and puts it back when the products' write fails: a write whose history cannot be written is not
// made. A writer that may change prices names its `source` ({ kind, file }: what made the change).
//
// Listeners hear a `change` event whose `detail` says what changed:
//   { replaced: true } for a whole new set, else { added, changed, removed } as lists of ids;
//   `labelMoves`: the change is the user's own edit, so the last-change label moves;
//   `redraw`: false when the change was typed where it is shown (a description box), so views
//   need not draw anything.
import { readAll, readSome, saveAll, saveMany, updateSome, deleteOne } from './store.js';
import { announce } from './sync.js';
import { amount, placeById, sameRecord } from './product.js';
import { markStoreWritten } from './safety/store-marker.js';
import {
  loadPriceHistory,
  reloadBriefs,
  priceHistoryChange,
  writePriceHistory,
  putBackPriceHistory,
  tookPriceHistory,
} from './price-history/price-history.js';
import { sameHistoryChange } from './price-history/price-history-rules.js';
import { START, PRICE_HISTORY } from './interface-texts.js';
import { SALE_PRICE, priceChanged } from './price-fields.js';
import { addToQueue, forgetQueued } from './reprint-queue.js';
import { readListCopy, checkListCopy, copyWritten, copyReplaced } from './list-copy/list-copy.js';

const products = [];

// Where each product stands in the set, by id (the first of a repeated id): made when first needed
// after the set's order changed, so that placing thousands of records does not search the whole
// set for each of them.
let positions = null;

const events = new EventTarget();

// 'loading' until the stored products are read, then 'loaded', or 'failed' when reading failed.
// In between, 'preview' while the set holds the list's light copy (list-copy/): records with
// thumbnails for pictures, for the list to show until the products are read; nothing else may use
// them, and every write is refused as while loading.
let loadState = 'loading';
let settleLoad;
const loaded = new Promise((resolve, reject) => {
  settleLoad = { resolve, reject };
});
// A failed load is told where it happens; waiting readers see it only through whenLoaded().
loaded.catch(() => {});

export function productsLoadState() {
  return loadState;
}

// Resolves once the stored products are in the set; rejects when they could not be read.
export function whenLoaded() {
  return loaded;
}

function refuseUntilLoaded() {
  if (loadState !== 'loaded') throw new Error(START.notLoaded);
}

function tell(detail) {
  events.dispatchEvent(new CustomEvent('change', { detail: { redraw: true, labelMoves: false, ...detail } }));
}

function byId(a, b) {
  return amount(a.id) - amount(b.id);
}

export function onProductsChange(listener) {
  events.addEventListener('change', (event) => listener(event.detail));
}

// Every product record, in id order after loading; later additions at the end. Readers must not
// change the array; they go through the operations below.
export function allProducts() {
  return products;
}

export function findProduct(id) {
  return products.find((p) => p.id === id);
}

// Each record that a write put in place of another, by the one it replaced: the product it still
// is. A whole new set starts no such chain.
const successors = new WeakMap();

// True while the product `record` was taken from is part of the set, as this record or as one
// that changes of that product put in its place since: a write kept for later must not bring back
// a product that was removed, or write into a set that was replaced as a whole, meanwhile.
export function holds(record) {
  let latest = record;
  while (successors.has(latest)) latest = successors.get(latest);
  return products.includes(latest);
}

// Looks a product up as the set holds it now (one map for a write of many records).
function currentLookup() {
  const byIdNow = new Map(products.map((p) => [p.id, p]));
  return (id) => byIdNow.get(id);
}

// Writes the price history of `change`, then the products (`write`); a failed products' write puts
// the history back. Resolves with what `write` resolves with.
async function withPriceHistory(change, write) {
  const written = await writePriceHistory(change);
  let result;
  try {
    result = await write();
  } catch (error) {
    await putBackPriceHistory(written).catch(() => {});
    throw error;
  }
  tookPriceHistory(written);
  return result;
}

function setAll(records) {
  products.length = 0;
  for (const r of records) products.push(r);
  positions = null;
}

// The stored products, read once at start-up. The list's light copy, read first, stands in
// for them until they are read, and is checked against them afterwards.
export async function loadProducts() {
  // The copy and the price histories' briefs (the list's change marks read them) first: the
  // browser answers one read of the origin's databases after another, and the products' read,
  // pictures and all, would hold the others up until it is done.
  const [preview] = await Promise.all([readListCopy(), loadPriceHistory()]);
  const stored = readAll();
  if (preview) {
    setAll(preview.sort(byId));
    loadState = 'preview';
    tell({ replaced: true });
  }
  let records;
  try {
    records = await stored;
  } catch (e) {
    setAll([]);
    loadState = 'failed';
    settleLoad.reject(e);
    tell({ replaced: true });
    throw e;
  }
  setAll(records.sort(byId));
  loadState = 'loaded';
  settleLoad.resolve();
  tell({ replaced: true, labelMoves: true });
  checkListCopy(records);
}

// Afterwards the set, here and in storage, is exactly `records`. `onProgress(fraction)` hears how
// far a long write has come. `carried` (id -> history) replaces the price histories whole (a
// restored backup's); otherwise each product kept keeps its history, with the changes made now.
export async function replaceAll(records, { onProgress, source, carried = null } = {}) {
  refuseUntilLoaded();
  const change = priceHistoryChange({ before: currentLookup(), records, whole: true, source, carried });
  await withPriceHistory(change, () => saveAll(records, onProgress));
  announce({ replaced: true });
  const kept = new Set(records.map((r) => r.id));
  queueForLabels(records, currentLookup(), (id) => !kept.has(id));
  setAll(records);
  markStoreWritten(products.length);
  copyReplaced(records);
  tell({ replaced: true });
}

// Places the records the store has just taken and removes the ids it deleted, then tells the
// listeners. `inIdOrder`: a record that joins the set goes where its id puts it.
function settle(records, removed, { labelMoves = false, redraw = true, inIdOrder = false } = {}) {
  const gone = new Set(removed);
  queueForLabels(
    records,
    (id) => products[positionOf(id)],
    (id) => gone.has(id),
  );
  const detail = { added: [], changed: [], removed: [] };
  for (const id of removed) if (placeRecord(id, null)) detail.removed.push(id);
  for (const record of records) detail[placeRecord(record.id, record, { inIdOrder })].push(record.id);
  if (records.length || removed.length) markStoreWritten(products.length);
  copyWritten(records, removed);
  tell({ ...detail, labelMoves, redraw });
}

function announceWritten(records, removed) {
  if (records.length || removed.length) announce({ put: records.map((r) => r.id), deleted: removed });
}

// Writes these new records: a record takes the place of the one with its id, or joins the set at
// the end.
export async function putSome(records, { labelMoves = false, redraw = true, onProgress, source } = {}) {
  refuseUntilLoaded();
  const change = priceHistoryChange({ before: currentLookup(), records, adds: true, source });
  await withPriceHistory(change, () => saveMany(records, [], onProgress));
  announceWritten(records, []);
  settle(records, [], { labelMoves, redraw });
}

// Writes onto the records as they are stored at the moment of writing: `decide(stored)` is handed
// the stored records with these ids (null for an id no longer stored, e.g. removed by another page)
// and returns { put, remove }, new records and ids, which land in the same transaction as the read.
// Resolves with what `decide` returned.
//
// A writer that names a `source` may change prices: `decide` is first run on the records as read
// before the write, to write the price history of what it decides; when the records in the write's
// own transaction make it decide other price changes (another page changed a price in between),
// the write is refused. `setIsCurrent`: the writer holds the set's lock, which read the set again,
// so that first run takes the set's records instead of reading them all once more; when the write
// finds them out of date (another page's change not heard yet), it is made again from a read.
export async function updateStored(
  ids,
  decide,
  { labelMoves = false, redraw = true, onProgress, source, setIsCurrent = false } = {},
) {
  refuseUntilLoaded();
  const decided = source
    ? await updateWithPriceHistory(ids, decide, { source, onProgress, setIsCurrent })
    : await updateSome(ids, decide, onProgress);
  const { put = [], remove = [] } = decided;
  announceWritten(put, remove);
  settle(put, remove, { labelMoves, redraw });
  return decided;
}

// The price history of what `decide` decides on `stored` (the records of `ids`, null when not stored).
function decidedHistoryChange(ids, stored, { put = [], remove = [] }, source, at) {
  const was = new Map(ids.map((id, i) => [id, stored[i]]));
  return priceHistoryChange({
    before: (id) => was.get(id) || undefined,
    records: put,
    removed: remove,
    adds: true,
    source,
    at,
  });
}

class ChangedMeanwhile extends Error {}

async function updateWithPriceHistory(ids, decide, { source, onProgress, setIsCurrent }) {
  const at = new Date().toISOString();
  const writeFrom = (read) => {
    const planned = decidedHistoryChange(ids, read, decide(read), source, at);
    return withPriceHistory(planned, () =>
      updateSome(
        ids,
        (stored) => {
          const decided = decide(stored);
          if (!sameHistoryChange(planned, decidedHistoryChange(ids, stored, decided, source, at))) {
            throw new ChangedMeanwhile(PRICE_HISTORY.changedMeanwhile);
          }
          return decided;
        },
        onProgress,
      ),
    );
  };
  if (setIsCurrent) {
    const lookup = currentLookup();
    try {
      return await writeFrom(ids.map((id) => lookup(id) ?? null));
    } catch (error) {
      if (!(error instanceof ChangedMeanwhile)) throw error;
    }
  }
  return writeFrom(await readSome(ids));
}

export async function removeOne(id) {
  refuseUntilLoaded();
  await withPriceHistory(priceHistoryChange({ before: currentLookup(), records: [], removed: [id] }), () =>
    deleteOne(id),
  );
  announceWritten([], [id]);
  settle([], [id]);
}

// Puts records back as they were and removes the records with the ids `removed`, in one write
// (an undo). A record no longer in the set returns to its place in id order.
export async function restoreRecords(records, removed, { onProgress, source } = {}) {
  refuseUntilLoaded();
  const change = priceHistoryChange({ before: currentLookup(), records, removed, source });
  await withPriceHistory(change, () => saveMany(records, removed, onProgress));
  announceWritten(records, removed);
  settle(records, removed, { inIdOrder: true });
}

// The records with these ids as stored right now (null for an id not stored), whatever this page
// has heard of them.
export function storedRecords(ids) {
  return readSome(ids);
}

// Brings the set in line with the store as it is now: a large change holding the set's lock reads
// it before deciding anything, since another page may have written what this page has not heard
// yet. Resolves with whether the set differed (its listeners are then told of a new set).
export async function refreshProducts() {
  refuseUntilLoaded();
  const stored = await readAll((id) => Boolean(products[positionOf(id)]?.imageData));
  const current = new Map(products.map((p) => [p.id, p]));
  const same =
    stored.length === products.length && stored.every((r) => current.has(r.id) && sameRecord(current.get(r.id), r));
  if (same) return false;
  await reloadBriefs();
  setAll(stored.sort(byId));
  tell({ replaced: true });
  return true;
}

// Another page wrote to the store: the records it names are read back and merged here. A change
// heard while this page still loads waits for the load (which may not have seen it yet); after a
// failed load there is no set to merge into.
export async function applyOtherPageChange(change) {
  await loaded;
  if (change?.replaced) {
    const [records] = await Promise.all([readAll(), reloadBriefs()]);
    setAll(records.sort(byId));
    tell({ replaced: true });
    return;
  }
  const ids = [...(change?.put || []), ...(change?.deleted || [])];
  if (!ids.length) return;
  const [records] = await Promise.all([readSome(ids), reloadBriefs(ids)]);
  const detail = { added: [], changed: [], removed: [] };
  ids.forEach((id, i) => {
    const how = placeRecord(id, records[i]);
    if (how) detail[how].push(id);
  });
  tell(detail);
}

// This page's every write passes here before the set takes it: a product whose sale price the
// write changes (`current` looks it up as it was) waits in the reprint queue for a new label, and a
// removed one leaves the queue. Changes heard from another page were queued by the page that wrote
// them.
function queueForLabels(records, current, isRemoved) {
  addToQueue(
    records
      .filter((r) => {
        const was = current(r.id);
        return was && priceChanged(was[SALE_PRICE], r[SALE_PRICE]);
      })
      .map((r) => r.id),
  );
  forgetQueued(isRemoved);
}

// Where the product with this id stands in the set; -1 when it is not there.
function positionOf(id) {
  if (!positions) {
    positions = new Map();
    products.forEach((p, i) => positions.has(p.id) || positions.set(p.id, i));
  }
  return positions.get(id) ?? -1;
}

// The record with this id replaced in place, added (at the end, or `inIdOrder` where its id puts
// it), or (null) removed. Says which of the three happened, if any.
function placeRecord(id, record, { inIdOrder = false } = {}) {
  const at = positionOf(id);
  if (record && at >= 0) {
    if (products[at] !== record) successors.set(products[at], record);
    products[at] = record;
    return 'changed';
  }
  if (record) {
    products.splice(inIdOrder ? placeById(products, id) : products.length, 0, record);
    positions = null;
    return 'added';
  }
  if (at >= 0) {
    products.splice(at, 1);
    positions = null;
    return 'removed';
  }
  return null;
}
