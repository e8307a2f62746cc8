// The editor's price history section: the chart and the table of an existing product's changes,
// read when the editor opens it. A tap (or the keyboard's focus) on a point of the chart shows its
// moment and amount under the chart; hovering shows them too, as the point's title.
import { esc, errorMessage } from '../helpers.js';
import { element as $ } from '../dom.js';
import { productHistory } from '../price-history/price-history.js';
import { historySectionMarkup } from '../price-history/price-history-markup.js';
import { PRICE_HISTORY } from '../interface-texts.js';

// Counts openings: a history read for an earlier opening must not land in a later one.
let turn = 0;

// Shows the history of `product` (prices in `unit`); none for a new product (null).
export async function showPriceHistory(product, unit) {
  const opening = ++turn;
  const body = $('priceHistoryBody');
  body.textContent = '';
  $('priceHistorySection').hidden = !product;
  if (!product) return;
  let markup;
  try {
    markup = historySectionMarkup(await productHistory(product.id), product, unit);
  } catch (error) {
    markup = `<p class="hint">${esc(PRICE_HISTORY.readFailed(errorMessage(error)))}</p>`;
  }
  if (opening === turn) body.innerHTML = markup;
}

export function setupPriceHistory() {
  const body = $('priceHistoryBody');
  const caption = (event) => {
    const point = event.target.closest?.('circle.point');
    if (point) body.querySelector('.chart-caption').textContent = point.dataset.label;
  };
  body.addEventListener('click', caption);
  body.addEventListener('focusin', caption);
}
