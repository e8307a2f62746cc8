// The bulk price change: reading the typed value, the new amount of one price, which products
// change and how, the refusals, and the text that names a change. Amounts are in Rial in and out;
// a page showing another unit converts at its dialog (the wording takes the unit's own figures).
// Pure: no DOM, no storage.
import { toAsciiDigits } from '../digits.js';
import { RIAL, UNIT_NAMES } from '../price-unit.js';
import { PRICING } from '../interface-texts.js';

// The typed value as a number, or null when it is empty or no plain number: Persian and
// Arabic-Indic digits, "٫" (or ".") as the decimal mark, "٬" and "," grouping digits.
export function changeValue(text) {
  const plain = toAsciiDigits(String(text ?? ''))
    .trim()
    .replace(/[٬,]/g, '')
    .replace('٫', '.');
  return /^(\d+\.?\d*|\.\d+)$/.test(plain) ? Number(plain) : null;
}

const isPercent = (kind) => kind === 'pct-up' || kind === 'pct-down';
const isDecrease = (kind) => kind === 'pct-down' || kind === 'amount-down';

// Drops the binary noise of a product of decimals (1000 * 1.1 is 1100.0000000000002), which would
// otherwise push a result over a rounding boundary.
const clean = (n) => Number(n.toPrecision(12));

// The new amount of one price, or the price itself when it is absent, no number or 0. `change`
// is { kind, value, step, mode }: a step of 0 rounds to a whole Rial. Halves go up; "up" takes the
// next multiple at or above. A result below zero, or one rounded to 0, takes the smallest step.
export function newAmount(old, { kind, value, step = 0, mode = 'nearest' }) {
  if (typeof old !== 'number' || !Number.isFinite(old) || old <= 0) return old;
  const sign = isDecrease(kind) ? -1 : 1;
  return roundedAmount(isPercent(kind) ? (old * (100 + sign * value)) / 100 : old + sign * value, { step, mode });
}

// How near a result, relative to its size, may come to where its rounding changes side before it
// is cleaned (see clean): only then can the noise decide the side, and cleaning costs far more than
// the rest of the rounding, which a preview does for every product at every keystroke.
const NOISE = 1e-9;

// `x` units rounded: a half goes up, `up` takes the next whole unit.
const toUnits = (x, up) => (up ? Math.ceil(x) : Math.floor(x + 0.5));

// An amount worked out in Rial, rounded as the shop rounds prices (see newAmount).
export function roundedAmount(raw, { step = 0, mode = 'nearest' } = {}) {
  const unit = step > 0 ? step : 1;
  const up = mode === 'up' && step > 0;
  const x = raw / unit;
  // The nearest place where the rounding changes side.
  const turn = up ? Math.round(x) : Math.floor(x) + 0.5;
  const units = Math.abs(x - turn) > NOISE * Math.abs(x) ? toUnits(x, up) : toUnits(clean(clean(raw) / unit), up);
  const rounded = units * unit;
  return rounded > 0 ? rounded : unit;
}

// The products whose chosen prices change, in the order given: { product, changes } where
// `changes` maps each changing field to [old, new]; with how many prices change in all.
export function priceChanges(products, fields, change) {
  const changed = [];
  let prices = 0;
  for (const product of products) {
    let changes = null;
    for (const field of fields) {
      const old = product[field];
      const now = newAmount(old, change);
      if (now === old) continue;
      (changes ||= {})[field] = [old, now];
      prices++;
    }
    if (changes) changed.push({ product, changes });
  }
  return { changed, prices };
}

// The refusal the change meets before anything is worked out, or null: `value` is what
// changeValue gave.
export function refusalOf({ kind, value, fields }) {
  if (value === null) return PRICING.refusals.value;
  if (kind === 'pct-down' && value >= 100) return PRICING.refusals.decrease;
  if (!fields.length) return PRICING.refusals.prices;
  return null;
}

// The record as applying writes it: the new prices, the moment, and where `price` changed, the
// old price as `previousPrice` (as an editor save sets them). `isNew` stays as it is.
export function changedRecord({ product, changes }, now) {
  const record = { ...product };
  for (const [field, [, amount]] of Object.entries(changes)) record[field] = amount;
  if (changes.price) record.previousPrice = changes.price[0];
  record.updatedAt = now.toISOString();
  return record;
}

const plainDigits = new Intl.NumberFormat('fa-IR', { useGrouping: false });

// How the dialog and the history name a scope: its two fixed values, else the category it holds.
// Own keys only: a category named "constructor" is a category.
function scopeLabel(scope) {
  return Object.hasOwn(PRICING.scopes, scope) ? PRICING.scopes[scope] : PRICING.categoryScope(scope);
}

// What the history lists: "همه کالاها، ۱۰٪ افزایش، گرد به ۱۰۰۰". `value` and `step` are as the
// user chose them, in the unit named `unit`.
export function changeDetail(scope, { kind, value, step = 0, mode = 'nearest' }, unit = UNIT_NAMES[RIAL]) {
  const parts = [scopeLabel(scope), PRICING.changes[kind](value, unit)];
  if (step > 0) parts.push(PRICING.rounding(plainDigits.format(step), mode === 'up'));
  return parts.join('، ');
}
