// The labels dialog's choices as the settings record keeps them: the layout, the custom sheet's
// measures, the copies of each product and what a label shows. Pure.
import { LAYOUT_IDS, DEFAULT_LAYOUT, DEFAULT_CUSTOM } from './label-layouts.js';

// What a label can show, in the order it shows them.
export const LABEL_PARTS = ['store', 'name', 'price', 'oldPrice', 'barcode', 'code', 'date'];

export const DEFAULT_LABEL_OPTIONS = Object.freeze({
  layout: DEFAULT_LAYOUT,
  custom: DEFAULT_CUSTOM,
  copies: 1,
  show: Object.freeze({
    store: false,
    name: true,
    price: true,
    oldPrice: true,
    barcode: true,
    code: true,
    date: false,
  }),
});

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// The choices a stored value holds, each field that is missing or not of its kind read as its
// default, so that a damaged or older record never keeps the dialog from opening.
export function labelOptionsFrom(stored) {
  const record = isRecord(stored) ? stored : {};
  const custom = isRecord(record.custom) ? record.custom : {};
  const show = isRecord(record.show) ? record.show : {};
  const d = DEFAULT_LABEL_OPTIONS;
  return {
    layout: LAYOUT_IDS.includes(record.layout) ? record.layout : d.layout,
    custom: Object.fromEntries(
      Object.entries(d.custom).map(([key, value]) => [key, Number.isFinite(custom[key]) ? custom[key] : value]),
    ),
    copies: Number.isInteger(record.copies) && record.copies >= 1 ? record.copies : d.copies,
    show: Object.fromEntries(
      LABEL_PARTS.map((part) => [part, typeof show[part] === 'boolean' ? show[part] : d.show[part]]),
    ),
  };
}
