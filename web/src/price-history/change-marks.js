// What a product's price history says about it at a moment: the outputs' change marks (new, up,
// down, with the old price), and whether its prices changed in a span. Pure: no DOM, no storage.
// `history` is a product's history or its brief (same shape); undefined when it has none.
import { toGregorian, isValidJalaaliDate } from 'jalaali-js';
import { toAsciiDigits } from '../digits.js';
import { amount } from '../product.js';
import { SALE_PRICE } from '../price-fields.js';

const DAY = 24 * 60 * 60 * 1000;

// Whether the moment `at` (ISO text) lies within the `days` before `now` (a Date).
function withinDays(at, now, days) {
  const moment = Date.parse(at);
  return Number.isFinite(moment) && now.getTime() - moment <= days * DAY;
}

// The newest change of the sale price; undefined when there is none.
function lastSaleChange(history) {
  const changes = history?.changes || [];
  for (let i = changes.length - 1; i >= 0; i--) if (changes[i].field === SALE_PRICE) return changes[i];
  return undefined;
}

const NO_MARK = Object.freeze({ isNew: false, change: '', previous: 0 });

// The marks of a product within the `days` before `now`: `isNew` when it was added then; `change`
// "up" or "down" with the `previous` sale price when its sale price changed then from an amount
// (the newest such change counts).
export function changeMark(product, history, now, days) {
  if (!history) return NO_MARK;
  const isNew = Boolean(history.addedAt) && withinDays(history.addedAt, now, days);
  const last = lastSaleChange(history);
  const before = last ? amount(last.from) : 0;
  const after = amount(product.price);
  if (!before || before === after || !withinDays(last.at, now, days)) return isNew ? { ...NO_MARK, isNew } : NO_MARK;
  return { isNew, change: after > before ? 'up' : 'down', previous: before };
}

// Whether the outputs mark a change of the product's price within the window (what they show the
// arrow and the struck-through old price for).
export function priceChangedWithin(product, history, now, days) {
  return changeMark(product, history, now, days).change !== '';
}

// The moment (ms) of the newest change of any price; -Infinity when there is none.
export function lastChangeMoment(history) {
  let newest = -Infinity;
  for (const change of history?.changes || []) newest = Math.max(newest, Date.parse(change.at) || -Infinity);
  return newest;
}

// The start of the day a Jalali date names ("1403/5/1", Persian digits too, "-" or "/" between),
// in the page's time zone; null when the text names no such date.
export function jalaliDayStart(text) {
  const match = /^\s*(\d{3,4})\s*[/\-.]\s*(\d{1,2})\s*[/\-.]\s*(\d{1,2})\s*$/.exec(toAsciiDigits(String(text ?? '')));
  if (!match) return null;
  const [jy, jm, jd] = match.slice(1).map(Number);
  if (!isValidJalaaliDate(jy, jm, jd)) return null;
  const { gy, gm, gd } = toGregorian(jy, jm, jd);
  return new Date(gy, gm - 1, gd);
}

// The spans of the list's price-change filter: none, the last 7 or 30 days, or from a date.
export const SPANS = ['', '7', '30', 'from'];

// The moment (ms) a span starts at `now`; null for no span (every product); NaN for a date that
// is not one.
export function spanStart(span, now, dateText = '') {
  if (span === '7' || span === '30') return now.getTime() - Number(span) * DAY;
  if (span === 'from') return jalaliDayStart(dateText)?.getTime() ?? NaN;
  return null;
}

// Whether a product's prices changed at or after `since` (ms).
export function changedSince(history, since) {
  return lastChangeMoment(history) >= since;
}
