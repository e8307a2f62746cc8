// The markup of the price boxes, made from the price description by the page build: the editor's
// amount boxes and the bulk dialog's check boxes, one line each. Labels name Rial; the page
// renames them when it shows another unit. Pure: no DOM.
import { esc } from './helpers.js';
import { RIAL, withUnit } from './price-unit.js';
import { PRICE_FIELDS } from './price-fields.js';
import { COMMON, FRAME } from './interface-texts.js';

const label = (field) => esc(withUnit(COMMON.priceNames[field], RIAL));

export function editorPriceBoxes() {
  return PRICE_FIELDS.map(
    ({ field, editorBox: id }) =>
      `<div><label for="${id}">${label(field)}</label><input id="${id}" type="text" inputmode="numeric"` +
      ` autocomplete="off" placeholder="${esc(FRAME.amountPlaceholder)}"></div>`,
  );
}

export function bulkPriceChoices() {
  return PRICE_FIELDS.map(
    ({ field, bulkBox: id }) =>
      `<label for="${id}"><input id="${id}" type="checkbox" autocomplete="off">${label(field)}</label>`,
  );
}
