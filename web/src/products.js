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
// Listeners hear a `change` event whose `detail` says what changed:
//   { replaced: true } for a whole new set, else { added, changed, removed } as lists of ids;
//   `labelMoves`: the change is the user's own edit, so the last-change label moves;
//   `redraw`: false when the change was typed where it is shown (a description box), so views
//   need not draw anything.
import { readAll, readSome, saveAll, saveMany, updateSome, deleteOne } from './store.js';
import { announce } from './sync.js';
import { amount, placeById, sameRecord } from './product.js';
import { markStoreWritten } from './safety/store-marker.js';
import { START } from './interface-texts.js';
import { SALE_PRICE } from './price-fields.js';
import { addToQueue, forgetQueued } from './reprint-queue.js';

const products = [];
const events = new EventTarget();

// 'loading' until the stored products are read, then 'loaded', or 'failed' when reading failed.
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

function setAll(records) {
  products.length = 0;
  for (const r of records) products.push(r);
}

// The stored products, read once at start-up.
export async function loadProducts() {
  let records;
  try {
    records = await readAll();
  } catch (e) {
    loadState = 'failed';
    settleLoad.reject(e);
    tell({ replaced: true });
    throw e;
  }
  setAll(records.sort(byId));
  loadState = 'loaded';
  settleLoad.resolve();
  tell({ replaced: true, labelMoves: true });
}

// Afterwards the set, here and in storage, is exactly `records`. `onProgress(fraction)` hears how
// far a long write has come.
export async function replaceAll(records, { onProgress } = {}) {
  refuseUntilLoaded();
  await saveAll(records, onProgress);
  announce({ replaced: true });
  const kept = new Set(records.map((r) => r.id));
  queueForLabels(records, (id) => !kept.has(id));
  setAll(records);
  markStoreWritten(products.length);
  tell({ replaced: true });
}

// Places the records the store has just taken and removes the ids it deleted, then tells the
// listeners. `inIdOrder`: a record that joins the set goes where its id puts it.
function settle(records, removed, { labelMoves = false, redraw = true, inIdOrder = false } = {}) {
  const gone = new Set(removed);
  queueForLabels(records, (id) => gone.has(id));
  const detail = { added: [], changed: [], removed: [] };
  for (const id of removed) if (placeRecord(id, null)) detail.removed.push(id);
  for (const record of records) detail[placeRecord(record.id, record, { inIdOrder })].push(record.id);
  if (records.length || removed.length) markStoreWritten(products.length);
  tell({ ...detail, labelMoves, redraw });
}

function announceWritten(records, removed) {
  if (records.length || removed.length) announce({ put: records.map((r) => r.id), deleted: removed });
}

// Writes these new records: a record takes the place of the one with its id, or joins the set at
// the end.
export async function putSome(records, { labelMoves = false, redraw = true, onProgress } = {}) {
  refuseUntilLoaded();
  await saveMany(records, [], onProgress);
  announceWritten(records, []);
  settle(records, [], { labelMoves, redraw });
}

// Writes onto the records as they are stored at the moment of writing: `decide(stored)` is handed
// the stored records with these ids (null for an id no longer stored, e.g. removed by another page)
// and returns { put, remove }, new records and ids, which land in the same transaction as the read.
// Resolves with what `decide` returned.
export async function updateStored(ids, decide, { labelMoves = false, redraw = true, onProgress } = {}) {
  refuseUntilLoaded();
  const decided = await updateSome(ids, decide, onProgress);
  const { put = [], remove = [] } = decided;
  announceWritten(put, remove);
  settle(put, remove, { labelMoves, redraw });
  return decided;
}

export async function removeOne(id) {
  refuseUntilLoaded();
  await deleteOne(id);
  announceWritten([], [id]);
  settle([], [id]);
}

// Puts records back as they were and removes the records with the ids `removed`, in one write
// (an undo). A record no longer in the set returns to its place in id order.
export async function restoreRecords(records, removed, { onProgress } = {}) {
  refuseUntilLoaded();
  await saveMany(records, removed, onProgress);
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
  const stored = await readAll();
  const current = new Map(products.map((p) => [p.id, p]));
  const same = stored.length === products.length && stored.every((r) => current.has(r.id) && sameRecord(current.get(r.id), r));
  if (same) return false;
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
    setAll((await readAll()).sort(byId));
    tell({ replaced: true });
    return;
  }
  const ids = [...(change?.put || []), ...(change?.deleted || [])];
  if (!ids.length) return;
  const records = await readSome(ids);
  const detail = { added: [], changed: [], removed: [] };
  ids.forEach((id, i) => {
    const how = placeRecord(id, records[i]);
    if (how) detail[how].push(id);
  });
  tell(detail);
}

// This page's every write passes here before the set takes it: a product whose sale price the
// write changes waits in the reprint queue for a new label, and a removed one leaves the queue.
// Changes heard from another page were queued by the page that wrote them.
function queueForLabels(records, isRemoved) {
  const current = new Map(products.map((p) => [p.id, p]));
  addToQueue(records.filter((r) => current.has(r.id) && current.get(r.id)[SALE_PRICE] !== r[SALE_PRICE]).map((r) => r.id));
  forgetQueued(isRemoved);
}

// The record with this id replaced in place, added (at the end, or `inIdOrder` where its id puts
// it), or (null) removed. Says which of the three happened, if any.
function placeRecord(id, record, { inIdOrder = false } = {}) {
  const at = products.findIndex((p) => p.id === id);
  if (record && at >= 0) {
    if (products[at] !== record) successors.set(products[at], record);
    products[at] = record;
    return 'changed';
  }
  if (record) {
    products.splice(inIdOrder ? placeById(products, id) : products.length, 0, record);
    return 'added';
  }
  if (at >= 0) {
    products.splice(at, 1);
    return 'removed';
  }
  return null;
}
