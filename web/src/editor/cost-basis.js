// The editor's cost basis, under the purchase price: an amount in a rate's unit and the rate's
// name. While both are given and the rate has a value, the purchase price is the amount times the
// rate, shown read-only with the rate it comes from beside it. After it, the product's own markup,
// in place of its category's. Each price the rates and markups set is shown read-only as a
// repricing would set it, with what it follows beside it, and a save writes it.
import { esc } from '../helpers.js';
import { element as $, fillSelect } from '../dom.js';
import { isAbsent } from '../product.js';
import { RIAL, formatInUnit } from '../price-unit.js';
import { priceField } from '../price-fields.js';
import { followNoteId } from '../price-box-markup.js';
import { changeValue } from '../pricing/bulk-price-rules.js';
import { bookRules, costRateOf, followedPrices, MARKUP_FIELDS } from '../pricing/rate-rules.js';
import { currentRateBook } from '../pricing/rate-book.js';
import { unitFieldText } from './price-text.js';
import { showMarkup, typedMarkup } from './markup-boxes.js';
import { RATES } from '../interface-texts.js';

// The prices the rates and markups may set, each with its box and the note beside it.
const FOLLOWING = ['purchasePrice', ...MARKUP_FIELDS].map((field) => ({
  field,
  box: priceField(field).editorBox,
  note: followNoteId(field),
}));

// The unit the price boxes show.
let unit = RIAL;
// The purchase price the box holds, as a save would write it (set up by the editor).
let typedPurchase = () => 0;
// What each box held before it began to follow, put back when it stops.
const heldBefore = new Map();

// The cost basis the fields hold, or null while either part is missing.
function typedBasis() {
  const costAmount = changeValue($('eCostAmount').value);
  const costRate = $('eCostRate').value;
  return costAmount > 0 && costRate ? { costAmount, costRate } : null;
}

// What the fields make of the prices, as a repricing would (see followedPrices), with the value of
// the rate chosen.
function made() {
  const product = {
    ...typedBasis(),
    category: $('eCat').value,
    markup: typedMarkup($('eMarkup')),
    purchasePrice: typedPurchase(),
  };
  const rules = bookRules(currentRateBook());
  return { ...followedPrices(product, rules), rate: rules.values.get($('eCostRate').value) };
}

// The prices the rates and markups set (field -> amount in Rial; none when they set none).
export const followedPricesNow = () => made().prices ?? {};

function noteText(field, result) {
  if (field !== 'purchasePrice') return RATES.fromMarkup(result.markup[field]);
  return RATES.fromRate($('eCostRate').value, formatInUnit(result.rate, unit));
}

function showMade() {
  const result = made();
  for (const { field, box: id, note } of FOLLOWING) {
    const box = $(id);
    const amount = result.prices?.[field];
    const follows = amount !== undefined;
    if (follows && !box.readOnly) heldBefore.set(id, box.value);
    if (!follows && box.readOnly) box.value = heldBefore.get(id) ?? box.value;
    box.readOnly = follows;
    if (follows) box.value = unitFieldText(amount, unit);
    $(note).hidden = !follows;
    $(note).textContent = follows ? noteText(field, result) : '';
  }
  if (result.missing) {
    $('eCostFrom').hidden = false;
    $('eCostFrom').textContent = RATES.rateNotSet(result.missing);
  }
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
  showMarkup($('eMarkup'), ownMarkup(record));
  heldBefore.clear();
  for (const { box } of FOLLOWING) $(box).readOnly = false;
  showMade();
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

// `purchaseAmount()` gives the purchase price the box holds, as a save would write it. The prices
// follow every field they are made from.
export function setupCostBasis(purchaseAmount) {
  typedPurchase = purchaseAmount;
  for (const id of ['eCostAmount', 'eMarkup', priceField('purchasePrice').editorBox]) {
    $(id).addEventListener('input', showMade);
  }
  for (const id of ['eCostRate', 'eCat']) $(id).addEventListener('change', showMade);
}
