// The markup of the price boxes, made from the price description by the page build: the editor's
// amount boxes and the bulk dialog's check boxes, one line each. Labels name Rial; the page
// renames them when it shows another unit. Pure: no DOM.
import { esc } from './helpers.js';
import { RIAL, withUnit } from './price-unit.js';
import { PRICE_FIELDS, SALE_PRICE, priceField } from './price-fields.js';
import { MARKUP_FIELDS } from './pricing/rate-rules.js';
import { COMMON, FRAME, RATES } from './interface-texts.js';
import { markupBoxes } from './editor/markup-boxes.js';

const label = (field) => esc(withUnit(COMMON.priceNames[field], RIAL));

// The cost basis goes under the purchase price it sets, which shows the rate beside it, and the
// product's own markup over that price after it. Each price a markup sets shows the markup beside it.
const COST_PRICE = 'purchasePrice';

// The id of the note beside a price that follows a rate or a markup.
export const followNoteId = (field) => (field === COST_PRICE ? 'eCostFrom' : `${priceField(field).editorBox}From`);

const followNote = (field) => `<span id="${followNoteId(field)}" class="cost-from" hidden></span>`;
const costBasisBox =
  `<div class="cost-basis"><label for="eCostAmount">${esc(RATES.costBasisLabel)}</label><span class="cost-fields">` +
  `<input id="eCostAmount" type="text" inputmode="decimal" autocomplete="off"` +
  ` placeholder="${esc(RATES.costAmountPlaceholder)}"><select id="eCostRate" autocomplete="off"></select></span></div>` +
  `<div><label for="eMarkup-${SALE_PRICE}">${esc(RATES.productMarkupLabel)}</label>` +
  `<span id="eMarkup" class="cost-fields">${markupBoxes({}, 'eMarkup')}</span></div>`;

export function editorPriceBoxes() {
  return PRICE_FIELDS.map(({ field, editorBox: id }) => {
    const box =
      `<div><label for="${id}">${label(field)}</label><input id="${id}" type="text" inputmode="numeric"` +
      ` autocomplete="off" placeholder="${esc(FRAME.amountPlaceholder)}">`;
    if (field === COST_PRICE) return `${box}${followNote(field)}</div>${costBasisBox}`;
    return MARKUP_FIELDS.includes(field) ? `${box}${followNote(field)}</div>` : `${box}</div>`;
  });
}

export function bulkPriceChoices() {
  return PRICE_FIELDS.map(
    ({ field, bulkBox: id }) =>
      `<label for="${id}"><input id="${id}" type="checkbox" autocomplete="off">${label(field)}</label>`,
  );
}
