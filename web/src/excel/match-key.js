// The form in which the import matches codes and names: the same product typed on an Arabic
// keyboard or on a Persian one is one product. Pure.
import { comparableText } from './xlsx-layout.js';

// Arabic yeh and alef maksura as Persian yeh, Arabic kaf as Persian keheh.
const ARABIC_YEH = /[\u064A\u0649]/g;
const ARABIC_KAF = /\u0643/g;

export function foldArabicLetters(text) {
  return text.replace(ARABIC_YEH, '\u06CC').replace(ARABIC_KAF, '\u06A9');
}

// A code or name as the import compares it: in the comparable form, Arabic letters folded.
export function matchKey(text) {
  return foldArabicLetters(comparableText(text));
}
