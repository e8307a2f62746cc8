// The boxes a markup is typed into, one a price (sale, partner, consumer), each a percent over the
// purchase price: in each row of the category dialog and in the editor. Pure markup and reading.
import { esc } from '../helpers.js';
import { changeValue } from '../pricing/bulk-price-rules.js';
import { MARKUP_FIELDS } from '../pricing/rate-rules.js';
import { RATES } from '../interface-texts.js';

const percentText = (value) => (typeof value === 'number' ? String(value) : '');

// `idPrefix`, where given, names each box `${idPrefix}-${field}`, so that a label can point at one.
export function markupBoxes(markup = {}, idPrefix = null) {
  return MARKUP_FIELDS.map(
    (field) =>
      `<input${idPrefix ? ` id="${idPrefix}-${field}"` : ''} class="markup-box" data-field="${field}"` +
      ` type="text" inputmode="decimal" autocomplete="off"` +
      ` placeholder="${esc(RATES.markupNames[field])}" aria-label="${esc(RATES.markupNames[field])}"` +
      ` value="${esc(percentText(markup[field]))}">`,
  ).join('');
}

// The boxes inside `container` showing `markup` (none: empty).
export function showMarkup(container, markup = {}) {
  for (const box of container.querySelectorAll('.markup-box')) box.value = percentText(markup[box.dataset.field]);
}

// The markup the boxes inside `container` hold, by price (an empty box sets none), or null when a
// box holds no percent.
export function typedMarkup(container) {
  const markup = {};
  for (const box of container.querySelectorAll('.markup-box')) {
    if (box.value.trim() === '') continue;
    const percent = changeValue(box.value);
    if (percent === null) return null;
    markup[box.dataset.field] = percent;
  }
  return markup;
}
