// The markup of the list's rows: a category heading, a product row, the row of a notice shown
// instead of products. Pure text building; every text from the user's data passes through esc.
import { esc, linkWrap, ltrText, faDigits, fmt } from '../helpers.js';
import { asText, isAvailable, isAbsent } from '../product.js';
import { RIAL, formatInUnit } from '../price-unit.js';
import { LIST, COMMON, CATALOG } from '../interface-texts.js';

export function headingMarkup(label, count) {
  return `<tr class="category-row"><td colspan="8">${esc(label)} ${countMarkup(count)}</td></tr>`;
}

export function countMarkup(count) {
  return `<span class="cat-count">(${COMMON.productCount(count)})</span>`;
}

export function noticeMarkup(kind) {
  return `<tr class="list-notice"><td colspan="8">${LIST.notices[kind]}</td></tr>`;
}

const CHANGE_ARROWS = { up: '▲', down: '▼' };

// The change marks beside a price, small: new, and up or down with the old price struck through.
function marksMarkup(mark, unit) {
  if (!mark) return '';
  let marks = mark.isNew ? ` <span class="list-mark new">${CATALOG.newBadge}</span>` : '';
  if (mark.change) {
    marks +=
      ` <span class="list-mark ${mark.change}">${CHANGE_ARROWS[mark.change]} ` +
      `<s>${formatInUnit(mark.previous, unit)}</s></span>`;
  }
  return marks;
}

// One product row, its price in `unit` with its change marks (`mark`, none when null), its number
// cell starting with the box that chooses it. The running number is written with ASCII digits.
// With `inlinePicture` false the thumbnail gets no source here: the caller sets it on the element,
// which spares parsing the picture's data URL as markup. `held`: the row's controls disabled and
// its description read-only.
export function rowMarkup(p, number, inlinePicture = true, unit = RIAL, mark = null, held = false) {
  const [disabled, readOnly] = held ? [' disabled', ' readonly'] : ['', ''];
  const name = asText(p.name);
  const picture = asText(p.imageData);
  const src = inlinePicture ? ` src="${esc(picture)}"` : '';
  const thumb = picture
    ? `<img class="thumb"${src} alt="${esc(name)}" loading="lazy" decoding="async">`
    : `<div class="placeholder">${COMMON.noPicture}</div>`;
  const status = asText(p.status);
  // The number in stock, where an import brought one, under the availability.
  const quantity = isAbsent(p.quantity)
    ? ''
    : `<div class="quantity" title="${COMMON.quantity}">${fmt(p.quantity)}</div>`;
  // A textarea drops one leading line break of its markup: the extra one keeps the text exact.
  return (
    `<tr><td class="row-number"><input type="checkbox" class="row-choice" aria-label="${LIST.chooseRow}" ` +
    `autocomplete="off"${disabled}>${faDigits(number)}</td>` +
    `<td>${linkWrap(p, thumb)}</td>` +
    `<td>${ltrText(asText(p.sku))}</td>` +
    `<td class="name">${linkWrap(p, esc(name), 'product-link')}</td>` +
    `<td><textarea class="inline-desc" placeholder="${LIST.descriptionPlaceholder}"${readOnly}>\n` +
    `${esc(asText(p.description))}</textarea></td>` +
    `<td style="font-size:16px;font-weight:bold">${formatInUnit(p.price, unit)}${marksMarkup(mark, unit)}</td>` +
    `<td><span class="badge ${isAvailable(p) ? 'ok' : 'no'}">${esc(status)}</span>${quantity}</td>` +
    `<td class="row-actions"><button data-action="edit"${disabled}>${COMMON.edit}</button>` +
    `<button class="danger" data-action="remove"${disabled}>${COMMON.remove}</button></td></tr>`
  );
}
