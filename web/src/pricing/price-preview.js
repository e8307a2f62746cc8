// The table a preview of price changes shows: each product's code and name, and for each price
// its old and new amount, or its amount where it does not change; the first rows only. Pure: no DOM.
import { esc } from '../helpers.js';
import { formatInUnit, withUnit } from '../price-unit.js';
import { PRICING, COMMON } from '../interface-texts.js';

const PREVIEW_ROWS = 100;

// `changed` holds { product, changes } (field -> [old, new]); `fields` are the prices shown, in
// the unit `unit`.
export function previewTable(fields, changed, unit) {
  const amountText = (amount) => (typeof amount === 'number' ? formatInUnit(amount, unit) : '-');
  const head = [COMMON.code, COMMON.productName, ...fields.map((field) => withUnit(COMMON.priceNames[field], unit))]
    .map((h) => `<th>${esc(h)}</th>`)
    .join('');
  const rows = changed.slice(0, PREVIEW_ROWS).map(({ product, changes }) => {
    const prices = fields.map((field) => {
      const pair = changes[field];
      if (!pair) return `<td>${esc(amountText(product[field]))}</td>`;
      return `<td><s>${amountText(pair[0])}</s> ← <b>${amountText(pair[1])}</b></td>`;
    });
    return `<tr><td>${esc(product.sku ?? '')}</td><td>${esc(product.name ?? '')}</td>${prices.join('')}</tr>`;
  });
  const more = changed.length > PREVIEW_ROWS ? `<div class="hint">${PRICING.previewFirstRows(PREVIEW_ROWS)}</div>` : '';
  return `<table class="bp-table"><thead><tr>${head}</tr></thead><tbody>${rows.join('')}</tbody></table>${more}`;
}
