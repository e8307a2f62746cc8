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

const DIGIT = /[0-9\u06F0-\u06F9\u0660-\u0669]/;
const SEPARATOR = ',';

function digitsIn(text) {
  let count = 0;
  for (const c of text) if (DIGIT.test(c)) count++;
  return count;
}

// The place just after the `count`th digit of `text` (0 for none).
function afterDigits(text, count) {
  let seen = 0;
  for (let i = 0; i < text.length && seen < count; i++) {
    if (DIGIT.test(text[i]) && ++seen === count) return i + 1;
  }
  return 0;
}

// A field's text regrouped after an edit, with the caret (at `caret` in `text`) kept after the
// same digit it followed, so that the next keystroke lands where the user put it.
export function regroupAtCaret(text, caret) {
  const grouped = tarneloPriceFormat(text);
  return { text: grouped, caret: afterDigits(grouped, digitsIn(text.slice(0, caret))) };
}

// Deleting a separator would change nothing (the regrouping puts it back): a Backspace just after
// one removes the digit before it, a Delete just before one the digit after it. Gives the field's
// text and caret after that, or null when the deletion is an ordinary one.
export function deleteAcrossSeparator(text, caret, backward) {
  const at = backward ? caret - 2 : caret + 1;
  const separator = backward ? caret - 1 : caret;
  if (text[separator] !== SEPARATOR || !DIGIT.test(text[at] ?? '')) return null;
  return regroupAtCaret(text.slice(0, at) + text.slice(at + 1), backward ? at : caret);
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
