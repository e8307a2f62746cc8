// Numbers in imported cells, as accounting and spreadsheet programs write them: Persian or
// Arabic-Indic digits, thousands separators, a sign before or after. Pure.
import { toAsciiDigits } from '../digits.js';
import { AVAILABLE, UNAVAILABLE } from '../product.js';

// Thousands separators (comma, Arabic comma, Arabic thousands separator) and white space.
const SEPARATORS = /[,\u060C\u066C\s]/g;
const ARABIC_DECIMAL_POINT = /\u066B/g;
const MINUS_SIGN = /\u2212/g;

export const DECIMAL_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i;

// A cell's number text in ASCII: digits folded, the Arabic decimal point as ".", separators out.
export function plainNumber(text) {
  return toAsciiDigits(text).replace(ARABIC_DECIMAL_POINT, '.').replace(SEPARATORS, '');
}

// A sign written after the number ("36-"), as some accounting programs print a negative amount.
const TRAILING_SIGN = /^(.*\d)([+-])$/;

// A stock quantity, or null when the text is no number. Negative stock is kept as it stands.
export function readQuantity(text) {
  let plain = plainNumber(text).replace(MINUS_SIGN, '-');
  const trailing = TRAILING_SIGN.exec(plain);
  if (trailing && !/^[+-]/.test(trailing[1])) plain = trailing[2] + trailing[1];
  if (!DECIMAL_NUMBER.test(plain)) return null;
  return Number(plain) || 0;
}

// Whether every non-empty cell of column `col` in `rows` is a quantity, and at least one is.
export function holdsQuantities(rows, col) {
  let seen = false;
  for (const row of rows) {
    const text = String(row[col] ?? '').trim();
    if (text === '') continue;
    if (readQuantity(text) === null) return false;
    seen = true;
  }
  return seen;
}

// Availability by a quantity in stock: more than none is available.
export function statusOfQuantity(quantity) {
  return quantity > 0 ? AVAILABLE : UNAVAILABLE;
}
