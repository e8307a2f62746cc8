// How Persian text is compared: the same word typed on an Arabic or a Persian keyboard, with or
// without a half-space, with Persian or ASCII digits, is the same word. Pure.
//
// The functions here use no outside names but each other's: the downloaded catalogue searches with
// their own source text (foldScript), so the list and the catalogue fold by one rule.
import { toAsciiDigits } from './digits.js';

// Arabic keyboards, and the Windows Arabic code page of older Persian systems, write yeh and kaf as
// the Arabic letters; the same word typed on a Persian keyboard has the Persian ones. Arabic yeh
// and alef maksura read as Persian yeh, Arabic kaf as Persian keheh.
export function foldArabicLetters(text) {
  return text.replace(/[\u064A\u0649]/g, '\u06CC').replace(/\u0643/g, '\u06A9');
}

// The form in which a search and the text it looks in are compared: lower case, Arabic letters as
// Persian, every digit as ASCII, tatweel, diacritics and half-spaces dropped, and blanks between
// two letters of the Arabic script dropped ("می شود", "می‌شود" and "میشود" are one word). Blanks
// next to anything else stay, so a Latin search matches exactly as before.
export function foldForSearch(text) {
  return (
    toAsciiDigits(foldArabicLetters(String(text).toLowerCase()))
      // eslint-disable-next-line no-misleading-character-class -- the diacritics are matched alone
      .replace(/[\u0640\u064B-\u065F\u0670\u200C]/g, '')
      // Tatweel and the Persian digits are gone by now, so these ranges hold letters only.
      .replace(
        /([\u0621-\u064A\u066E-\u06D3\u06D5\u06EE-\u06FF])\s+(?=[\u0621-\u064A\u066E-\u06D3\u06D5\u06EE-\u06FF])/g,
        '$1',
      )
  );
}

// Marks that Persian text carries between word parts, and white space, read as one space.
const SPACING = /[\u200C\u200F\uFEFF\s]+/g;

// The key two texts are the same by, where a person would call them one (an imported code or
// name, a category's name): the search's fold of the text with its spacing made plain, so that
// "۱۰۰۱" and "1001", or "مکمل ويتامين" and "مکمل ویتامین", give one key.
export function foldedKey(text) {
  return foldForSearch(
    String(text ?? '')
      .replace(SPACING, ' ')
      .trim(),
  );
}

// Script text that defines `name` as foldForSearch, for a document that searches on its own.
export function foldScript(name) {
  return `${toAsciiDigits}\n${foldArabicLetters}\n${foldForSearch}\nvar ${name} = ${foldForSearch.name};`;
}
