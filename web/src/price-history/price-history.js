// The products' price histories: written by the product set's owner with every write of products,
// and kept at hand as one brief per product (when it was added, the newest change of each price),
// read once at start-up, for the outputs' marks and the list's filter.
//
// The owner writes a change's history first, then the products; when the products' write fails it
// puts the histories back as they were, so that a change is in the history exactly when it is in
// the products (a change whose history cannot be written is not made).
import { rewriteHistories, putHistories, readHistory, readAllHistories, readBriefs } from './price-history-store.js';
import { historyChange, touchesHistory, touchedIds, nextHistories, briefOf } from './price-history-rules.js';

// Product id -> brief.
let briefs = new Map();

// Start-up: the briefs of every product. A history that cannot be read leaves no marks and no
// matches of the filter, never keeps the page from starting.
export async function loadPriceHistory() {
  try {
    briefs = await readBriefs();
  } catch {
    briefs = new Map();
  }
}

// Another page wrote: the briefs of these ids (all when null) are read again.
export async function reloadBriefs(ids = null) {
  const read = await readBriefs(ids);
  if (ids === null) briefs = read;
  else for (const id of ids) read.has(id) ? briefs.set(id, read.get(id)) : briefs.delete(id);
}

// The brief of a product's history; undefined when it has none.
export function briefHistory(id) {
  return briefs.get(id);
}

// The whole history of a product; null when it has none.
export function productHistory(id) {
  return readHistory(id);
}

export function allHistories() {
  return readAllHistories();
}

// What a write of products does to the histories (see historyChange in the rules); `at` is now.
export function priceHistoryChange(options) {
  return historyChange({ ...options, at: options.at ?? new Date().toISOString() });
}

// Writes the histories of `change` and returns how to undo that, or null when it touches none.
export async function writePriceHistory(change) {
  if (!touchesHistory(change)) return null;
  return rewriteHistories(touchedIds(change), (old) => nextHistories(change, old));
}

// The products' write failed: the histories go back to what they were.
export async function putBackPriceHistory(written) {
  if (written) await putHistories(written.old);
}

// The products' write landed: the briefs follow what was written.
export function tookPriceHistory(written) {
  if (!written) return;
  for (const [id, history] of written.written) {
    if (history) briefs.set(id, briefOf(history));
    else briefs.delete(id);
  }
}
