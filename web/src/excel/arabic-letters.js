// Arabic keyboards, and the Windows Arabic code page of older Persian systems, write yeh and kaf
// as the Arabic letters; the same word typed on a Persian keyboard has the Persian ones. Pure.

// Arabic yeh and alef maksura as Persian yeh, Arabic kaf as Persian keheh.
const ARABIC_YEH = /[\u064A\u0649]/g;
const ARABIC_KAF = /\u0643/g;

export function foldArabicLetters(text) {
  return text.replace(ARABIC_YEH, '\u06CC').replace(ARABIC_KAF, '\u06A9');
}
