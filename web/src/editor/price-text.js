// Price entry in the editor: the text of a price field, its grouped form, and how a field is read
// back as an amount. Pure: no DOM.
import { toAsciiDigits } from '../digits.js';

// Only the digits of a value: Persian and Arabic-Indic digits count as the same ASCII digits,
// every other character is dropped.
export function tarneloPriceRaw(value) {
  if (value === null || value === undefined) return '';
  return toAsciiDigits(value).replace(/[^0-9]/g, '');
}

// The digits grouped by threes with commas (1500 -> 1,500; leading zeros stay: 0012 -> 0,012).
export function tarneloPriceFormat(value) {
  return tarneloPriceRaw(value).replace(/\B(?=(\d{3})+$)/g, ',');
}

// The amount a field of digits stands for; no digits read as 0.
export function priceFromText(text) {
  const digits = tarneloPriceRaw(text);
  return digits ? Number(digits) : 0;
}

// A stored amount as the field shows it: its whole part, grouped. An absent, negative or
// non-numeric amount shows as 0.
export function priceFieldText(stored) {
  const n = Number(stored || 0);
  if (!Number.isFinite(n) || n <= 0) return '0';
  return tarneloPriceFormat(BigInt(Math.floor(n)).toString());
}

// What a save writes for a price field. A field the user did not type in keeps a stored amount
// that the field cannot show exactly (a fraction), so opening and saving changes nothing.
export function priceToSave(text, stored, typedIn) {
  const n = Number(stored);
  if (!typedIn && typeof stored === 'number' && Number.isFinite(n) && n >= 0) return n;
  return priceFromText(text);
}
