// The change report of a workbook import: every product compared with a snapshot of prices and
// availability taken before the import. Pure: no DOM, no storage.
import { foldArabicLetters } from '../persian-text.js';

// A product's identity across an import: its code, or its name when it has no code, lower-cased,
// with Arabic letters read as their Persian twins.
export function reportKey(product) {
  const { sku, name } = product;
  const key = sku === undefined || sku === null || sku === '' ? name : sku;
  return key === undefined || key === null ? '' : foldArabicLetters(String(key).toLowerCase());
}

// Price and availability of every product, by report key; when products share a key, the last one
// in the list owns the entry.
export function takeSnapshot(products) {
  const snapshot = new Map();
  for (const p of products) snapshot.set(reportKey(p), { price: p.price, status: p.status });
  return snapshot;
}

const isAbsent = (v) => v === undefined || v === null;

// An absent price differs from every number; two absent prices, or two non-numbers, are the same.
function priceChanged(before, after) {
  if (isAbsent(before) || isAbsent(after)) return isAbsent(before) !== isAbsent(after);
  const a = Number(before);
  const b = Number(after);
  return a !== b && !(Number.isNaN(a) && Number.isNaN(b));
}

// Marks new products and changes of price and status in the records (stamped with `now`, ISO-8601
// text) and returns the counts with the records it marked.
export function changeReport(products, snapshot, now) {
  const counts = { added: 0, priceChanged: 0, statusChanged: 0 };
  const marked = [];
  for (const p of products) {
    const key = reportKey(p);
    if (!snapshot.has(key)) {
      p.isNew = true;
      p.updatedAt = now;
      counts.added++;
      marked.push(p);
      continue;
    }
    const before = snapshot.get(key);
    let changed = false;
    if (priceChanged(before.price, p.price)) {
      if (isAbsent(before.price)) delete p.previousPrice;
      else p.previousPrice = before.price;
      counts.priceChanged++;
      changed = true;
    }
    if (before.status !== p.status) {
      counts.statusChanged++;
      changed = true;
    }
    if (changed) {
      p.updatedAt = now;
      marked.push(p);
    }
  }
  return { counts, marked };
}
