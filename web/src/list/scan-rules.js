// Finding the product whose code a barcode scanner typed. A scanner types its code as key presses,
// so under the Persian keyboard layout a code's letters arrive as the Persian letters on those
// keys (digits arrive as Persian digits, which the search folding reads as digits). Pure.
import { foldForSearch } from '../persian-text.js';

// The standard Persian layout: the character each key gives, by the character the same key gives
// in the Latin layout (upper case: with Shift).
const PERSIAN_KEYS = {
  q: 'ض',
  w: 'ص',
  e: 'ث',
  r: 'ق',
  t: 'ف',
  y: 'غ',
  u: 'ع',
  i: 'ه',
  o: 'خ',
  p: 'ح',
  '[': 'ج',
  ']': 'چ',
  a: 'ش',
  s: 'س',
  d: 'ی',
  f: 'ب',
  g: 'ل',
  h: 'ا',
  j: 'ت',
  k: 'ن',
  l: 'م',
  ';': 'ک',
  "'": 'گ',
  z: 'ظ',
  x: 'ط',
  c: 'ز',
  v: 'ر',
  b: 'ذ',
  n: 'د',
  m: 'پ',
  ',': 'و',
  Q: '\u0652',
  W: '\u064C',
  E: '\u064D',
  R: '\u064B',
  T: '\u064F',
  Y: '\u0650',
  U: '\u064E',
  I: '\u0651',
  A: 'ؤ',
  S: 'ئ',
  D: 'ي',
  F: 'إ',
  G: 'أ',
  H: 'آ',
  J: 'ة',
  K: '»',
  L: '«',
  Z: 'ك',
  X: '\u0653',
  C: 'ژ',
  V: '\u0670',
  B: '\u200C',
  N: '\u0654',
  M: 'ء',
  '?': '؟',
};
const LATIN_OF = new Map(Object.entries(PERSIAN_KEYS).map(([latin, persian]) => [persian, latin]));

// The text as the same keys would have typed it under the Latin layout.
export function typedOnLatinKeys(text) {
  return Array.from(text, (ch) => LATIN_OF.get(ch) ?? ch).join('');
}

// The one product whose code `typed` is (folded alike), first as typed, then read back through the
// Persian layout when as typed it is no product's code; null when there is none or more than one.
export function scannedProduct(products, typed) {
  const byCode = (text) => {
    const wanted = foldForSearch(text.trim());
    if (!wanted) return [];
    return products.filter((p) => p.sku != null && foldForSearch(String(p.sku).trim()) === wanted);
  };
  let found = byCode(typed);
  if (!found.length) found = byCode(typedOnLatinKeys(typed));
  return found.length === 1 ? found[0] : null;
}
