// Persian (U+06F0-U+06F9) and Arabic-Indic (U+0660-U+0669) digits as ASCII digits, so that
// amounts typed on a Persian keyboard or written by a Persian spreadsheet read as numbers.
// Self-contained (no outside names): the catalogue's search carries its source text.
export function toAsciiDigits(text) {
  return String(text).replace(/[\u06F0-\u06F9\u0660-\u0669]/g, (d) => String(d.charCodeAt(0) & 0xf));
}
