// Price entry in the editor: the text of a price field, its grouped form, and how a field is read
// back as an amount. Pure: no DOM.
import { toAsciiDigits } from '../digits.js';
import { RIAL, TOMAN } from '../price-unit.js';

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

const DIGIT = /[0-9\u06F0-\u06F9\u0660-\u0669]/;
// In Toman the decimal sign is kept too, so the caret counts its way past it as well.
const DIGIT_OR_SIGN = /[0-9\u06F0-\u06F9\u0660-\u0669.\u066B]/;
const SEPARATOR = ',';

function keptIn(text, kept) {
  let count = 0;
  for (const c of text) if (kept.test(c)) count++;
  return count;
}

// The place just after the `count`th kept character of `text` (0 for none, the end when the text
// holds fewer).
function afterKept(text, count, kept) {
  let seen = 0;
  for (let i = 0; i < text.length && seen < count; i++) {
    if (kept.test(text[i]) && ++seen === count) return i + 1;
  }
  return count ? text.length : 0;
}

// A field's text regrouped after an edit, with the caret (at `caret` in `text`) kept after the
// same digit it followed, so that the next keystroke lands where the user put it.
export function regroupAtCaret(text, caret, unit = RIAL) {
  const grouped = unitFieldFormat(text, unit);
  const kept = unit === TOMAN ? DIGIT_OR_SIGN : DIGIT;
  return { text: grouped, caret: afterKept(grouped, keptIn(text.slice(0, caret), kept), kept) };
}

// Deleting a separator would change nothing (the regrouping puts it back): a Backspace just after
// one removes the digit before it, a Delete just before one the digit after it. Gives the field's
// text and caret after that, or null when the deletion is an ordinary one.
export function deleteAcrossSeparator(text, caret, backward, unit = RIAL) {
  const at = backward ? caret - 2 : caret + 1;
  const separator = backward ? caret - 1 : caret;
  if (text[separator] !== SEPARATOR || !DIGIT.test(text[at] ?? '')) return null;
  return regroupAtCaret(text.slice(0, at) + text.slice(at + 1), backward ? at : caret, unit);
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
export function priceToSave(text, stored, typedIn, unit) {
  const n = Number(stored);
  if (!typedIn && typeof stored === 'number' && Number.isFinite(n) && n >= 0) return n;
  return unitFieldAmount(text, unit);
}

// ---- Fields in Toman ----------------------------------------------------------------------------
// A Toman field also takes one decimal ("." or the Arabic decimal sign), so that every whole Rial
// amount can be typed: 1,234.5 Toman is 12,345 Rial.
const DECIMAL_SIGN = /[.\u066B]/;

function tomanParts(value) {
  const text = value === null || value === undefined ? '' : toAsciiDigits(value);
  const at = text.search(DECIMAL_SIGN);
  if (at < 0) return { whole: tarneloPriceRaw(text), point: false, tenth: '' };
  return {
    whole: tarneloPriceRaw(text.slice(0, at)),
    point: true,
    tenth: tarneloPriceRaw(text.slice(at + 1)).slice(0, 1),
  };
}

const tomanText = ({ whole, point, tenth }, group) =>
  (group ? tarneloPriceFormat(whole) : whole) + (point ? '.' + tenth : '');

// What a price field holds after an input: grouped digits, and in Toman at most one decimal.
export function unitFieldFormat(value, unit) {
  return unit === TOMAN ? tomanText(tomanParts(value), true) : tarneloPriceFormat(value);
}

// A field's text without its grouping, as a save leaves it.
export function unitFieldBare(value, unit) {
  return unit === TOMAN ? tomanText(tomanParts(value), false) : tarneloPriceRaw(value);
}

// The Rial amount a field stands for.
export function unitFieldAmount(text, unit) {
  if (unit !== TOMAN) return priceFromText(text);
  const { whole, tenth } = tomanParts(text);
  return Number(whole || 0) * 10 + Number(tenth || 0);
}

// A stored amount as a field in `unit` shows it (its whole Rial, in Toman with the tenth).
export function unitFieldText(stored, unit) {
  if (unit !== TOMAN) return priceFieldText(stored);
  const n = Number(stored || 0);
  if (!Number.isFinite(n) || n <= 0) return '0';
  const rial = BigInt(Math.floor(n));
  const tenth = rial % 10n;
  return tarneloPriceFormat((rial / 10n).toString()) + (tenth ? '.' + tenth : '');
}
