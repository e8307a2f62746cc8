// What a catalogue shows, before any markup: the price entries, the contact line, the validity date
// and one row model per product that every template draws, so that all templates share the same
// data, grouping, order and numbering. Pure: no DOM.
import { normalizedUrl } from '../helpers.js';
import { toAsciiDigits } from '../digits.js';
import { amount, isAvailable } from '../product.js';
// The catalogue groups and searches products the way the list does.
import { searchText, groupByCategory } from '../product-set-rules.js';
import { unitOf } from '../price-unit.js';
import { PRICE_FIELDS } from '../price-fields.js';
import { DEFAULT_COLOR } from '../settings/settings-record.js';
import { CATALOG, COMMON } from '../interface-texts.js';

// Label and price field of each entry the catalogue shows, by price mode.
const SINGLE_PRICE = new Map([
  ['sale', [COMMON.salePrice, 'price']],
  ['wholesale', [COMMON.priceNames.wholesalePrice, 'wholesalePrice']],
  ['consumer', [COMMON.priceNames.consumerPrice, 'consumerPrice']],
]);
const ALL_PRICES = [...PRICE_FIELDS]
  .sort((a, b) => a.catalogRank - b.catalogRank)
  .map(({ field }) => [CATALOG.shortPriceNames[field], field]);
const SALE_AND_DISCOUNT = [
  [COMMON.priceNames.price, 'price'],
  [CATALOG.specialPrice, 'discountPrice'],
];

// The (label, value, field) entries of a product for a price mode, zero values included; `field`
// names the price shown. The partner and consumer modes fall back to the sale price when their own
// price is 0 or missing.
export function priceColumns(p, priceMode) {
  const single = SINGLE_PRICE.get(priceMode);
  if (single) {
    const [label, own] = single;
    const field = own !== 'price' && p[own] ? own : 'price';
    return [{ label, value: p[field], field }];
  }
  const entries = priceMode === 'all' ? ALL_PRICES : SALE_AND_DISCOUNT;
  return entries.map(([label, field]) => ({ label, value: p[field], field }));
}

// A WhatsApp number in international form for a chat link: Persian and Arabic digits folded,
// blanks and signs removed, a leading "+" or "00" dropped and a leading "0" read as Iran's "98".
// "" when no digit is given.
export function whatsappNumber(text) {
  const folded = toAsciiDigits(text ?? '').trim();
  const digits = folded.replace(/\D/g, '');
  if (folded.startsWith('+')) return digits;
  if (digits.startsWith('00')) return digits.slice(2);
  return digits.replace(/^0/, '98');
}

// The store's contacts in their fixed order, each a lead text, the setting's value and, for
// WhatsApp, the address of a chat; only the ones that are set.
export function contactParts(settings) {
  const chat = whatsappNumber(settings.whatsapp);
  return [
    { lead: CATALOG.phoneLead, value: settings.phone },
    { lead: CATALOG.whatsappLead, value: settings.whatsapp, href: chat && `https://wa.me/${chat}` },
    { lead: CATALOG.websiteLead, value: settings.website },
    { lead: CATALOG.channelLead, value: settings.channel },
    { lead: CATALOG.instagramLead, value: settings.instagram },
  ].filter((part) => part.value);
}

// The store's contacts on one line; "" when none is set.
export function contactText(settings) {
  return contactParts(settings)
    .map(({ lead, value }) => lead + value)
    .join(' | ');
}

// The catalogue's products: the list as shown, narrowed to available ones when asked.
export function catalogProducts(shown, onlyAvailable) {
  return onlyAvailable ? shown.filter(isAvailable) : shown;
}

// The accent goes into the style sheet, so only a real colour is taken.
export function accentOf(settings) {
  return /^#[0-9a-f]{6}$/i.test(settings.color || '') ? settings.color : DEFAULT_COLOR;
}

// The last day the prices hold: `validDays` whole days after `date`, or null when no whole number
// of at least one day is set.
export function validUntil(date, validDays) {
  const days = Number(validDays);
  if (validDays === '' || validDays === null || !Number.isInteger(days) || days < 1) return null;
  const until = new Date(date);
  until.setDate(until.getDate() + days);
  return until;
}

// The address the head block's QR code opens: the web site, else the Instagram account's page;
// "" when the code is off or neither is set.
export function qrAddress(settings) {
  if (!settings.showQr) return '';
  const website = normalizedUrl(settings.website);
  if (website) return website;
  const account = String(settings.instagram ?? '')
    .trim()
    .replace(/^@+/, '');
  return account ? `https://instagram.com/${account}` : '';
}

// How the sale price moved since the last list: "up", "down", or "" when it did not or nothing
// earlier is known.
export function priceChange(p) {
  const before = amount(p.previousPrice);
  const now = amount(p.price);
  if (!before || before === now) return '';
  return now > before ? 'up' : 'down';
}

const NO_MARK = { isNew: false, change: '', previous: 0 };

// One product as every template draws it, with its change marks (`mark`: new, and "up" or "down"
// with the previous sale price). `picture` maps a stored picture to the one the catalogue carries
// (a lighter copy), when given.
function productRow(p, number, category, mark, priceMode, unit, picture) {
  const prices = [];
  for (const entry of priceColumns(p, priceMode)) {
    if (!amount(entry.value)) continue;
    const marked = mark.change && entry.field === 'price';
    prices.push({
      label: entry.label,
      value: entry.value,
      change: marked ? mark.change : '',
      previous: marked ? mark.previous : 0,
    });
  }
  return {
    number,
    category,
    name: p.name,
    sku: p.sku,
    description: p.description,
    href: normalizedUrl(p.url),
    picture: p.imageData ? picture?.get(p.imageData) || p.imageData : '',
    prices,
    unit,
    status: p.status,
    available: isAvailable(p),
    isNew: mark.isNew,
    search: searchText(p),
  };
}

// The catalogue's groups in order of first occurrence, each with its rows, numbered from 1 across
// the whole catalogue. A group's rows are made as they are read, so that a large catalogue is made
// a row at a time rather than all rows first. `marks(p)` gives a product's change marks, drawn
// while the settings show changes.
export function catalogGroups(products, settings, picture, marks = () => NO_MARK) {
  let number = 0;
  const markOf = settings.showChanges ? marks : () => NO_MARK;
  const unit = unitOf(settings);
  return groupByCategory(products).map(({ label, items }) => {
    const first = number;
    number += items.length;
    const rows = function* () {
      for (const [k, p] of items.entries()) {
        yield productRow(p, first + k + 1, label, markOf(p), settings.priceMode, unit, picture);
      }
    };
    return { label, rows: { [Symbol.iterator]: rows } };
  });
}
