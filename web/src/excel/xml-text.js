// Text for the XML parts the page writes. Every text from the user's data goes through xmlEsc.

const XML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };

// The five markup characters, and the characters XML 1.0 does not allow: control characters other
// than tab, line feed and carriage return, U+FFFE and U+FFFF; surrogates are matched too and kept
// only in pairs. A name pasted with a stray control character would otherwise make a part that no
// reader accepts. (Checking pairs in the callback is several times faster than a `u` regex.)
// eslint-disable-next-line no-control-regex -- matching control characters is its purpose
const UNSAFE = /[&<>"'\0-\x08\x0B\x0C\x0E-\x1F\uFFFE\uFFFF\uD800-\uDFFF]/g;

const isHigh = (code) => code >= 0xd800 && code <= 0xdbff;
const isLow = (code) => code >= 0xdc00 && code <= 0xdfff;

function replacement(c, at, s) {
  const escaped = XML_ESCAPES[c];
  if (escaped) return escaped;
  const code = c.charCodeAt(0);
  const paired = isHigh(code) ? isLow(s.charCodeAt(at + 1)) : isLow(code) && isHigh(s.charCodeAt(at - 1));
  return paired ? c : '';
}

// The text with the five markup characters as entities and the characters XML cannot carry left
// out; absent or null becomes empty text.
export function xmlEsc(s) {
  if (s === null || s === undefined) return '';
  return String(s).replace(UNSAFE, replacement);
}
