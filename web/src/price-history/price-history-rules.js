// What a product's price history holds and how a write of products changes it. Pure: no DOM, no
// storage.
//
// A product's history is one record, key `id` (the product's):
//   { id, addedAt?, changes: [{ at, field, from, to, source, file? }, …] } oldest change first,
// `addedAt` the moment the product joined the set (absent for products older than the history),
// each change a price field's amount before and after (null where it was absent), the moment, and
// what made it: the source's name as it is written into the history, the import's file name too.
import { PRICE_FIELDS, priceChanged } from '../price-fields.js';
import { isAbsent } from '../product.js';

// Changes kept per product; the oldest go first.
export const MAX_CHANGES = 200;

// What made a change, by the kind its writer names.
export const PRICE_SOURCES = {
  edit: 'ویرایش',
  import: 'ورود از Excel',
  bulk: 'تغییر گروهی قیمت',
  undo: 'بازگرداندن',
  restore: 'بازیابی اطلاعات',
  rates: 'نرخ ارز و طلا',
};

// An amount as the history keeps it: a number (a numeric text read as its number), null for none.
function kept(value) {
  if (isAbsent(value)) return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : value;
}

// No amount at all: absent, or zero (the editor writes an empty box as 0).
const noAmount = (value) => isAbsent(value) || Number(value) === 0;

// The changes of the five prices from `before` to `after` (records), at `at` (ISO text), made by
// `source` ({ kind, file }). A price that goes from absent to 0, or back, did not change.
export function priceChangesOf(before, after, at, source) {
  const changes = [];
  for (const { field } of PRICE_FIELDS) {
    const [from, to] = [before[field], after[field]];
    if (!priceChanged(from, to) || (noAmount(from) && noAmount(to))) continue;
    const change = { at, field, from: kept(from), to: kept(to), source: PRICE_SOURCES[source?.kind] ?? '' };
    if (source?.file !== undefined) change.file = String(source.file);
    changes.push(change);
  }
  return changes;
}

// The history with `changes` after its own, the oldest dropped beyond MAX_CHANGES.
export function withChangesAdded(history, changes) {
  const all = [...history.changes, ...changes];
  return { ...history, changes: all.length > MAX_CHANGES ? all.slice(all.length - MAX_CHANGES) : all };
}

// What a write of products does to their histories, worked out before it is written:
//   changes: id -> the price changes of the product (not empty)
//   added:   ids of the products that join the set now
//   removed: ids of the histories that go (with their products)
//   whole:   the set is replaced whole, and every history not named goes
//   carried: id -> a history brought in whole (a restored backup's)
// `before` looks a product up as it is now (undefined when not in the set); `records` are the
// records written; `adds` says whether a record new to the set counts as added (a product created
// or imported, not one put back).
export function historyChange({
  before,
  records,
  removed = [],
  whole = false,
  adds = false,
  source,
  at,
  carried = null,
}) {
  const changes = new Map();
  const added = [];
  for (const record of records) {
    const was = before(record.id);
    if (!was) {
      if (adds) added.push(record.id);
      continue;
    }
    if (carried) continue;
    const found = priceChangesOf(was, record, at, source);
    if (found.length) changes.set(record.id, found);
  }
  const kept = whole ? new Set(records.map((r) => r.id)) : null;
  return { changes, added, removed: [...removed], whole, kept, carried, at };
}

// Whether two changes write the same histories (worked out at the same moment).
export function sameHistoryChange(a, b) {
  const written = (c) => JSON.stringify([[...c.changes], c.added, c.removed]);
  return written(a) === written(b);
}

// Whether the change writes anything at all.
export function touchesHistory(change) {
  return change.whole || change.changes.size > 0 || change.added.length > 0 || change.removed.length > 0;
}

// The ids whose histories the change reads and writes; null for every stored one (a whole set).
export function touchedIds(change) {
  if (change.whole) return null;
  return [...new Set([...change.changes.keys(), ...change.added, ...change.removed])];
}

// The histories after the change, from `old` (id -> stored history): id -> new history, or null
// for one that goes.
export function nextHistories(change, old) {
  const next = new Map();
  if (change.whole) {
    for (const id of old.keys()) if (!change.kept.has(id)) next.set(id, null);
    if (change.carried) {
      for (const id of old.keys()) if (change.kept.has(id)) next.set(id, null);
      for (const [id, history] of change.carried) if (change.kept.has(id)) next.set(id, history);
    }
  }
  for (const [id, changes] of change.changes)
    next.set(id, withChangesAdded(old.get(id) || { id, changes: [] }, changes));
  // An id given again after its product went starts a history of its own.
  for (const id of change.added) next.set(id, { id, addedAt: change.at, changes: [] });
  for (const id of change.removed) next.set(id, null);
  return next;
}

// What the page keeps of a history at hand (the outputs' marks, the list's filter): when the
// product was added and the newest change of each price, in the history's own shape.
export function briefOf(history) {
  const newest = new Map();
  for (const change of history.changes) newest.set(change.field, change);
  const brief = {
    id: history.id,
    changes: [...newest.values()].sort((a, b) => (a.at < b.at ? -1 : a.at > b.at ? 1 : 0)),
  };
  if (history.addedAt) brief.addedAt = history.addedAt;
  return brief;
}

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// The histories a backup carries, by product id, taken only where they have a history's shape;
// null when the backup carries none (an older backup: the products restore as they did).
export function carriedHistories(list) {
  if (!Array.isArray(list)) return null;
  const histories = new Map();
  for (const entry of list) {
    if (!isRecord(entry) || !Array.isArray(entry.changes)) continue;
    const id = Number(entry.id);
    if (!Number.isFinite(id)) continue;
    const history = { id, changes: entry.changes.filter(isRecord).slice(-MAX_CHANGES) };
    if (typeof entry.addedAt === 'string') history.addedAt = entry.addedAt;
    histories.set(id, history);
  }
  return histories;
}
