// The row-by-row account of an import: which rows added a product (with its prices), which
// changed one (each field old -> new), which matched without changing anything, and which were
// skipped and why. Plain data, kept with the import's history entry. Pure: no DOM, no storage.
import { IMPORT } from '../interface-texts.js';

// The fields the account follows, in the order it lists a row's changes.
const ACCOUNT_FIELDS = [
  'name', 'sku', 'description', 'category', 'price', 'discountPrice', 'purchasePrice', 'wholesalePrice',
  'consumerPrice', 'status', 'url',
];
export const PRICE_FIELDS = new Set(['price', 'discountPrice', 'purchasePrice', 'wholesalePrice', 'consumerPrice']);

// The kinds of the report's sections, in the order it shows them.
export const SECTIONS = ['added', 'price', 'other', 'skipped'];

const isAbsent = (v) => v === undefined || v === null;

// Whether a field differs: prices as numbers (absent apart from every number), texts as text
// (absent the same as empty).
function differs(field, before, after) {
  if (PRICE_FIELDS.has(field)) {
    if (isAbsent(before) || isAbsent(after)) return isAbsent(before) !== isAbsent(after);
    return Number(before) !== Number(after);
  }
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
  for (const field of PRICE_FIELDS) if (!isAbsent(product[field])) prices[field] = product[field];
  return prices;
}

// The account of a merge (see mergeRows: `outcomes`, and `before`, the records it changed as they
// were). A product that several rows reached is accounted to the last of them; the earlier ones
// count as skipped, overwritten. `rowNumbers[i]` is the number the file gives row index i.
export function importAccount({ outcomes, before }, rowNumbers, { fileName, at }) {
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
      rows.push({ row, kind: 'skipped', sku: '', name: '',
        reason: outcome.skip === 'heading' ? IMPORT.categoryHeading(outcome.text) : IMPORT.noName });
      continue;
    }
    const last = lastOutcome.get(product);
    if (last !== outcome) {
      counts.skipped++;
      rows.push({ row, kind: 'skipped', sku: outcome.code, name: outcome.name,
        reason: IMPORT.overwritten(rowNumber(last.row)) });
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
    const kind = changes.some(([field]) => PRICE_FIELDS.has(field)) ? 'price' : 'other';
    rows.push({ row, kind, sku: product.sku, name: product.name, changes });
  }
  return { fileName, at, counts, rows };
}
