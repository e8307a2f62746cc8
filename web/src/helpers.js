// Small text helpers shared by the page's modules: HTML escaping, number formatting, product
// links and failure texts. Pure: no DOM.

const HTML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

// Text safe inside HTML content and inside double- or single-quoted attribute values.
export function esc(s) {
  return (s === null || s === undefined ? '' : String(s)).replace(/[&<>"']/g, (c) => HTML_ESCAPES[c]);
}

// Text that reads left to right (a code, a phone number, an address, an account name) as HTML,
// isolated from the right-to-left text around it so that its parts keep their order ("" for none).
export function ltrText(s) {
  const text = esc(s);
  return text ? `<bdi dir="ltr">${text}</bdi>` : '';
}

// Made once: building a locale formatter per call is many times slower than formatting.
const faNumber = new Intl.NumberFormat('fa-IR');

export function fmt(n) {
  return faNumber.format(Number(n || 0));
}

// A share of the work as shown after a button's label: whole percents, in the page's digits.
export const percentText = (percent) => `${fmt(Math.floor(percent))}٪`;

const faMoment = new Intl.DateTimeFormat('fa-IR', {
  year: 'numeric',
  month: 'numeric',
  day: 'numeric',
  hour: 'numeric',
  minute: 'numeric',
  second: 'numeric',
});

// A moment as the page shows it: Persian calendar and digits.
export function fmtMoment(date) {
  return faMoment.format(date);
}

const faDate = new Intl.DateTimeFormat('fa-IR');

// A day as the page shows it: Persian calendar and digits.
export function fmtDate(date) {
  return faDate.format(date);
}

// A whole number written with Persian digits and no grouping, as a row number is shown.
export function faDigits(n) {
  return String(n).replace(/[0-9]/g, (d) => '۰۱۲۳۴۵۶۷۸۹'[d]);
}

// An absolute web address for a product link as entered, or "" when there is none.
export function normalizedUrl(u) {
  const text = (u === null || u === undefined ? '' : String(u)).trim();
  if (!text) return '';
  if (/^https?:\/\//i.test(text)) return text;
  return 'https://' + text.replace(/^\/\//, '');
}

// `content` (already HTML) wrapped in a link to the product's page, when it has one.
export function linkWrap(p, content, cls = '') {
  const href = normalizedUrl(p.url);
  if (!href) return content;
  return `<a class="${esc(cls)}" href="${esc(href)}" target="_blank">${content}</a>`;
}

// The error's own text, put after a failure's lead-in: its message, or its name when the message is
// empty (a browser's quota error may carry none), or the value itself as text when it is no error.
export function errorMessage(error) {
  if (error && typeof error === 'object') {
    if (error.message) return String(error.message);
    if (error.name) return String(error.name);
  }
  return String(error);
}
