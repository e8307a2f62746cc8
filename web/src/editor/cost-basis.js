// The editor's cost basis, under the purchase price: an amount in a rate's unit and the rate's
// name. While both are given and the rate has a value, the purchase price is the amount times the
// rate, shown read-only with the rate it comes from beside it. After it, the product's own markup,
// in place of its category's.
import { esc } from '../helpers.js';
import { element as $, fillSelect } from '../dom.js';
import { isAbsent } from '../product.js';
import { RIAL, formatInUnit } from '../price-unit.js';
import { priceField } from '../price-fields.js';
import { changeValue } from '../pricing/bulk-price-rules.js';
import { costPurchase, costRateOf, rateValues } from '../pricing/rate-rules.js';
import { currentRateBook } from '../pricing/rate-book.js';
import { unitFieldText } from './price-text.js';
import { showMarkup, typedMarkup } from './markup-boxes.js';
import { RATES } from '../interface-texts.js';

const PURCHASE_BOX = priceField('purchasePrice').editorBox;

// The unit the purchase box shows.
let unit = RIAL;

// The cost basis the fields hold, or null while either part is missing.
function typedBasis() {
  const costAmount = changeValue($('eCostAmount').value);
  const costRate = $('eCostRate').value;
  return costAmount > 0 && costRate ? { costAmount, costRate } : null;
}

// What the fields make of the purchase price: see costPurchase (null without a cost basis).
function made() {
  const basis = typedBasis();
  return basis && costPurchase(basis, rateValues(currentRateBook()));
}

// The purchase price the cost basis sets, or null when it sets none.
export function costBasisPurchase() {
  return made()?.purchase ?? null;
}

function showMade() {
  const result = made();
  const box = $(PURCHASE_BOX);
  box.readOnly = Boolean(result?.purchase);
  if (result?.purchase) box.value = unitFieldText(result.purchase, unit);
  const from = $('eCostFrom');
  from.hidden = !result;
  if (!result) from.textContent = '';
  else if (result.missing) from.textContent = RATES.rateNotSet(result.missing);
  else from.textContent = RATES.fromRate($('eCostRate').value, formatInUnit(result.rate, unit));
}

// The fields for `record` (null for a new product), the purchase price in `shownUnit`. The rate
// choice offers the book's rates, and the product's own rate where the book lacks it.
export function showCostBasis(record, shownUnit) {
  unit = shownUnit;
  const name = record ? costRateOf(record) : '';
  const names = currentRateBook().rates.map((r) => r.name);
  const offered = !name || names.includes(name) ? names : [...names, name];
  fillSelect($('eCostRate'), offered, `<option value="">${esc(RATES.noRate)}</option>`);
  $('eCostRate').value = name;
  $('eCostAmount').value = record && Number(record.costAmount) > 0 ? String(record.costAmount) : '';
  showMade();
  showMarkup($('eMarkup'), ownMarkup(record));
}

const ownMarkup = (record) => (typeof record?.markup === 'object' && record.markup !== null ? record.markup : {});

// The refusal the markup boxes meet, or null.
export const markupRefusal = () => (typedMarkup($('eMarkup')) ? null : RATES.markupRefused);

// What a save writes of the cost basis (both parts, or both emptied where the product had one)
// and of the product's markup (none where it neither has nor had one).
export function costBasisValues(opened) {
  const basis = typedBasis();
  const had = opened && (!isAbsent(opened.costAmount) || !isAbsent(opened.costRate));
  const values = basis || (had ? { costAmount: null, costRate: '' } : {});
  const markup = typedMarkup($('eMarkup'));
  if (Object.keys(markup).length) values.markup = markup;
  else if (!isAbsent(opened?.markup)) values.markup = null;
  return values;
}

export function setupCostBasis() {
  $('eCostAmount').addEventListener('input', showMade);
  $('eCostRate').addEventListener('change', showMade);
}
