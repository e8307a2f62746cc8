// The store settings record: its defaults, how a stored value is read back, and how the
// dialog's field values become a new record. Pure: no DOM, no storage.
import { toAsciiDigits } from '../digits.js';

import { RIAL, unitOf } from '../price-unit.js';

export const SETTINGS_KEY = 'tarnelo_settings_v1';
export const DEFAULT_COLOR = '#155e75';

// Field order here is the record's order, kept in storage and in every file that carries it.
// Fields added after the first eleven read as their defaults from an older record.
export const DEFAULT_SETTINGS = Object.freeze({
  storeName: '',
  listNumber: 1,
  phone: '',
  website: '',
  whatsapp: '',
  instagram: '',
  channel: '',
  color: DEFAULT_COLOR,
  logoData: '',
  priceMode: 'sale-discount',
  theme: 'classic',
  showChanges: false,
  validDays: '',
  showQr: false,
  catalogImages: 'full',
  // The workbook export's price columns: "sale" (the sale price only) or "all" (all five prices).
  exportPrices: 'sale',
  priceUnit: RIAL,
  // The days the outputs' change marks (new, up, down) last after the change.
  changeMarkDays: 14,
});

// Fields that other dialogs keep in the record after the ones above, stored only once used (a page
// that never uses them keeps the record it had): the labels dialog's last choices, read by
// labels/label-options.js.
const KEPT_FIELDS = ['labelOptions'];

function isRecord(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// The settings in effect for a stored text (null when nothing is stored): the defaults overlaid
// with every stored field, unknown ones kept. A text that is not a JSON object counts as nothing
// stored, so a damaged value never keeps the page from starting.
export function settingsFromStored(text) {
  let stored = null;
  if (text !== null && text !== undefined) {
    try {
      stored = JSON.parse(text);
    } catch {
      stored = null;
    }
  }
  return settingsFromRecord(stored);
}

// The settings in effect for a record (stored, or carried by a backup): the defaults overlaid with
// every field it has, unknown ones kept; anything but an object counts as an empty record.
export function settingsFromRecord(record) {
  return { ...DEFAULT_SETTINGS, ...(isRecord(record) ? record : {}) };
}

// The list number as typed (Persian and Arabic-Indic digits too), or 1 for an empty box or one
// holding no usable number.
function listNumberFrom(text) {
  const typed = toAsciiDigits(text ?? '').trim();
  const n = Number(typed);
  return typed && Number.isFinite(n) && n !== 0 ? n : 1;
}

// The days the prices hold: a whole number of at least one, or "" for none.
function validDaysFrom(text) {
  const typed = toAsciiDigits(text ?? '').trim();
  const n = Number(typed);
  return typed && Number.isInteger(n) && n >= 1 ? n : '';
}

// The change marks' days of a record: a whole number of at least one, else the default.
export function changeMarkDays(settings) {
  const days = Number(toAsciiDigits(settings?.changeMarkDays ?? '').trim());
  return Number.isInteger(days) && days >= 1 ? days : DEFAULT_SETTINGS.changeMarkDays;
}

// A new record from the dialog's raw values. `logoSrc` is the preview's source: only a data URL
// (a logo shown or just chosen) replaces the current logo. The kept fields stay as they are; other
// fields beyond the known ones are dropped.
export function settingsFromFields(fields, current) {
  const text = (v) => String(v ?? '').trim();
  const logoSrc = String(fields.logoSrc ?? '');
  const record = {
    storeName: text(fields.storeName),
    listNumber: listNumberFrom(fields.listNumber),
    phone: text(fields.phone),
    website: text(fields.website),
    whatsapp: text(fields.whatsapp),
    instagram: text(fields.instagram),
    channel: text(fields.channel),
    color: fields.color || DEFAULT_COLOR,
    logoData: logoSrc.startsWith('data:') ? logoSrc : current.logoData,
    priceMode: fields.priceMode,
    theme: fields.theme,
    showChanges: Boolean(fields.showChanges),
    validDays: validDaysFrom(fields.validDays),
    showQr: Boolean(fields.showQr),
    catalogImages: fields.catalogImages === 'light' ? 'light' : 'full',
    exportPrices: fields.exportPrices === 'all' ? 'all' : 'sale',
    priceUnit: unitOf(fields),
    changeMarkDays: changeMarkDays(fields),
  };
  for (const key of KEPT_FIELDS) if (key in current) record[key] = current[key];
  return record;
}
