// Text for the XML parts the page writes. Every text from the user's data goes through xmlEsc.

const XML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };

// Characters XML 1.0 does not allow: control characters other than tab, line feed and carriage
// return, U+FFFE, U+FFFF and, thanks to the u flag, only surrogates that are not part of a pair.
// A name pasted with a stray control character would otherwise make a part no reader accepts.
const NOT_XML = '\\0-\\x08\\x0B\\x0C\\x0E-\\x1F\\uFFFE\\uFFFF\\uD800-\\uDFFF';
const UNSAFE = new RegExp(`[&<>"'${NOT_XML}]`, 'gu');

// The text with the five markup characters as entities and the characters XML cannot carry left
// out; absent or null becomes empty text.
export function xmlEsc(s) {
  if (s === null || s === undefined) return '';
  return String(s).replace(UNSAFE, (c) => XML_ESCAPES[c] || '');
}
