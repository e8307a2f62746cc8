// The unit prices are shown, typed and exported in. Amounts are always stored in Rial; a page set
// to Toman shows and takes a tenth of them. Pure: no DOM, no storage.
import { amount } from './product.js';
import { fmt } from './helpers.js';

export const RIAL = 'rial';
export const TOMAN = 'toman';

// The unit's word, written after an amount and inside headings.
export const UNIT_NAMES = { [RIAL]: 'ریال', [TOMAN]: 'تومان' };

// The unit a settings record asks for; anything but Toman (an older record included) is Rial.
export function unitOf(settings) {
  return settings?.priceUnit === TOMAN ? TOMAN : RIAL;
}

// Toman amounts carry at most one decimal, so ten times (or a tenth of) an amount is rounded back
// to the digits the decimal text holds: 1.15 Toman is 11.5 Rial, not 11.499999999999998.
const exact = (n) => Number(n.toPrecision(15));

// A stored Rial amount in `unit`: absent or non-numeric amounts read as 0.
export function toUnit(rial, unit) {
  const n = amount(rial);
  return unit === TOMAN ? exact(n / 10) : n;
}

// An amount given in `unit` as the Rial amount to store.
export function fromUnit(value, unit) {
  const n = amount(value);
  return unit === TOMAN ? exact(n * 10) : n;
}

// A heading naming the unit in parentheses: "قیمت (ریال)", "قیمت (تومان)".
export function withUnit(label, unit) {
  return `${label} (${UNIT_NAMES[unit] ?? UNIT_NAMES[RIAL]})`;
}

// Made once: a formatter per call costs far more than the formatting. Toman shows at most one
// decimal, with the locale's decimal sign.
const faToman = new Intl.NumberFormat('fa-IR', { maximumFractionDigits: 1 });

// A stored amount as the page shows it in `unit`. Rial is the page's plain number formatting.
export function formatInUnit(rial, unit) {
  return unit === TOMAN ? faToman.format(toUnit(rial, unit)) : fmt(rial);
}
