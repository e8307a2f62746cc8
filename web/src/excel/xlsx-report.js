// The change report of a workbook import: every product compared with a snapshot of prices and
// availability taken before the import. Pure: no DOM, no storage.
import { priceChanged } from '../price-fields.js';
import { isAbsent } from '../product.js';

// Price and availability of every product, by id. The report compares each product with the same
// record as it was before: which record a row reaches is the merge's rule alone (its code, else its
// name), so the report counts as new exactly the products the merge added.
export function takeSnapshot(products) {
  const snapshot = new Map();
  for (const p of products) snapshot.set(p.id, { price: p.price, status: p.status });
  return snapshot;
}

// Marks new products and changes of price and status in the records (stamped with `now`, ISO-8601
// text) and returns the counts with the records it marked.
export function changeReport(products, snapshot, now) {
  const counts = { added: 0, priceChanged: 0, statusChanged: 0 };
  const marked = [];
  for (const p of products) {
    const before = snapshot.get(p.id);
    if (!before) {
      p.isNew = true;
      p.updatedAt = now;
      counts.added++;
      marked.push(p);
      continue;
    }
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
