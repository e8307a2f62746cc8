// The row-by-row account of an import: which rows added a product (with its prices), which
// changed one (each field old -> new), which matched without changing anything, and which were
// skipped and why. Plain data, kept with the import's history entry. Pure: no DOM, no storage.
import { IMPORT } from '../interface-texts.js';
import { isAbsent } from '../product.js';
import { PRICE_FIELDS, isPriceField, priceChanged } from '../price-fields.js';
import { IMPORT_COLUMNS } from './import-columns.js';

// The fields the account follows, in the order it lists a row's changes.
const ACCOUNT_FIELDS = IMPORT_COLUMNS.map((c) => c.field);

// The kinds of the report's sections, in the order it shows them.
export const SECTIONS = ['added', 'price', 'other', 'skipped'];

// Whether a field differs: prices by the price rule, texts as text (absent the same as empty).
function differs(field, before, after) {
  if (isPriceField(field)) return priceChanged(before, after);
  return String(before ?? '') !== String(after ?? '');
}

// Values as the account keeps them: absent as null, so that the account survives JSON.
const kept = (v) => (isAbsent(v) ? null : v);

function changesOf(before, after) {
  const changes = [];
  for (const field of ACCOUNT_FIELDS) {
    if (differs(field, before[field], after[field])) changes.push([field, kept(before[field]), kept(after[field])]);
  }
  return changes;
}

function pricesOf(product) {
  const prices = {};
  for (const { field } of PRICE_FIELDS) if (!isAbsent(product[field])) prices[field] = product[field];
  return prices;
}

// The account of a merge (see mergeRows: `outcomes`, and `before`, the records it changed as they
// were). A product that several rows reached is accounted to the last of them; the earlier ones
// count as skipped, overwritten. `rowNumbers[i]` is the number the file gives row index i.
// `removed` holds the merged records that were not written because another page had removed their
// product meanwhile: their rows count as skipped too.
export function importAccount({ outcomes, before }, rowNumbers, { fileName, at }, removed = new Set()) {
  const rowNumber = (index) => rowNumbers[index] ?? index + 1;
  const lastOutcome = new Map();
  for (const outcome of outcomes) if (outcome.product) lastOutcome.set(outcome.product, outcome);
  const counts = { added: 0, updated: 0, unchanged: 0, skipped: 0 };
  const rows = [];
  for (const outcome of outcomes) {
    const row = rowNumber(outcome.row);
    const { product } = outcome;
    if (!product) {
      counts.skipped++;
      rows.push({
        row,
        kind: 'skipped',
        sku: '',
        name: '',
        reason: outcome.skip === 'heading' ? IMPORT.categoryHeading(outcome.text) : IMPORT.noName,
      });
      continue;
    }
    const last = lastOutcome.get(product);
    if (last !== outcome) {
      counts.skipped++;
      rows.push({
        row,
        kind: 'skipped',
        sku: outcome.code,
        name: outcome.name,
        reason: IMPORT.overwritten(rowNumber(last.row)),
      });
      continue;
    }
    if (removed.has(product)) {
      counts.skipped++;
      rows.push({ row, kind: 'skipped', sku: outcome.code, name: outcome.name, reason: IMPORT.removedElsewhere });
      continue;
    }
    const old = before.get(product);
    if (!old) {
      counts.added++;
      rows.push({ row, kind: 'added', sku: product.sku, name: product.name, prices: pricesOf(product) });
      continue;
    }
    const changes = changesOf(old, product);
    if (!changes.length) {
      counts.unchanged++;
      continue;
    }
    counts.updated++;
    const kind = changes.some(([field]) => isPriceField(field)) ? 'price' : 'other';
    rows.push({ row, kind, sku: product.sku, name: product.name, changes });
  }
  return { fileName, at, counts, rows };
}
