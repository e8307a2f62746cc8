// The table of output templates: how the rows of the row model are drawn ("classic": the table,
// "modern": cards in a grid, "compact": a dense table, "pricelist": two columns of price lines) and
// each one's style sheet, over the styles they share (head block, badges, price marks, printing,
// page numbers, phone widths). Every template draws what the catalogue's script relies on
// (catalog-contract.js). Pure: text in, markup out.
import { esc, ltrText, faDigits } from '../helpers.js';
import { UNIT_NAMES, formatInUnit } from '../price-unit.js';
import { CATALOG, COMMON, FRAME } from '../interface-texts.js';
import { itemOpening, headingOpening, headingText } from './catalog-contract.js';
import COMMON_STYLES from './templates/common.css' with { type: 'text' };
import PHONE_TABLE_STYLES from './templates/phone-table.css' with { type: 'text' };
import CLASSIC_STYLES from './templates/classic.css' with { type: 'text' };
import COMPACT_STYLES from './templates/compact.css' with { type: 'text' };
import MODERN_STYLES from './templates/modern.css' with { type: 'text' };
import PRICELIST_STYLES from './templates/pricelist.css' with { type: 'text' };

const NO_PICTURE = `<span class="noimg">${esc(COMMON.noPicture)}</span>`;
const CHANGE_ARROWS = { up: '▲', down: '▼' };

// `content` (already HTML) as a link to the product's page, when it has one.
function linked(row, content) {
  return row.href ? `<a class="" href="${esc(row.href)}" target="_blank">${content}</a>` : content;
}

function nameMarkup(row) {
  const badge = row.isNew ? `<span class="new">${esc(CATALOG.newBadge)}</span>` : '';
  return linked(row, esc(row.name)) + badge;
}

function pictureMarkup(row) {
  return linked(row, row.picture ? `<img src="${esc(row.picture)}" alt="${esc(row.name)}">` : NO_PICTURE);
}

// Every price line names its unit after the amount, so a printed or shared list is never ambiguous.
// Without `labels` the lines carry no price names.
function pricesMarkup(row, labels = true) {
  const { unit } = row;
  let lines = '';
  for (const { label, value, change, previous } of row.prices) {
    const name = labels ? `<b>${esc(label)}</b>: ` : '';
    const entry = `${name}${formatInUnit(value, unit)} ${UNIT_NAMES[unit]}`;
    if (!change) {
      lines += `<div>${entry}</div>`;
      continue;
    }
    // The mark and the old price may go under the entry when the cell is narrow; neither breaks.
    const was = `<s class="was">${formatInUnit(previous, unit)}</s>`;
    lines += `<div class="changed"><span>${entry}</span> ` +
      `<span><span class="chg ${change}">${CHANGE_ARROWS[change]}</span> ${was}</span></div>`;
  }
  return lines;
}

function badgeMarkup(row) {
  return `<span class="badge ${row.available ? 'ok' : 'no'}">${esc(row.status)}</span>`;
}

function headingCell(label, columns) {
  return `${headingOpening('tr', label)}<td colspan="${columns}">${headingText(label)}</td></tr>`;
}

// A table template's body, as parts made one at a time: a heading row per category, then a row
// per product.
function* tableBody(groups, { className, headings, cells }) {
  const head = headings.map((h) => `<th>${esc(h)}</th>`).join('');
  yield `<table class="${className}"><thead><tr>${head}</tr></thead><tbody>`;
  for (const { label, rows } of groups) {
    yield headingCell(label, headings.length);
    for (const row of rows) yield `${itemOpening('tr', row)}${cells(row)}</tr>`;
  }
  yield '</tbody></table>';
}

function classicCells(row) {
  return (
    `<td>${faDigits(row.number)}</td>` +
    `<td class="name">${nameMarkup(row)}<small>${ltrText(row.sku)}</small></td>` +
    `<td class="desc">${esc(row.description)}</td>` +
    `<td>${pictureMarkup(row)}</td>` +
    `<td class="prices">${pricesMarkup(row)}</td>` +
    `<td>${badgeMarkup(row)}</td>`
  );
}

function compactCells(row) {
  const description = row.description ? `<span class="desc">${esc(row.description)}</span>` : '';
  return (
    `<td>${faDigits(row.number)}</td>` +
    `<td class="name">${nameMarkup(row)}<small>${ltrText(row.sku)}</small>${description}</td>` +
    `<td>${pictureMarkup(row)}</td>` +
    `<td class="prices">${pricesMarkup(row)}</td>` +
    `<td>${badgeMarkup(row)}</td>`
  );
}

function card(row) {
  const description = row.description ? `<div class="desc">${esc(row.description)}</div>` : '';
  return (
    `${itemOpening('div', row, 'card')}<span class="num">${faDigits(row.number)}</span>` +
    `<div class="pic">${pictureMarkup(row)}</div>` +
    `<div class="name">${nameMarkup(row)}<small>${ltrText(row.sku)}</small></div>${description}` +
    `<div class="prices">${pricesMarkup(row)}</div><div class="state">${badgeMarkup(row)}</div></div>`
  );
}

// The cards template's body, as parts made one at a time: a band per category, then its cards.
function* cardsBody(groups) {
  yield '<div class="catalog">';
  for (const { label, rows } of groups) {
    yield `${headingOpening('div', label)}${headingText(label)}</div><div class="cards">`;
    for (const row of rows) yield card(row);
    yield '</div>';
  }
  yield '</div>';
}

const CLASSIC_HEADINGS = [
  COMMON.rowNumber, COMMON.productName, COMMON.description, CATALOG.pictureHeading, CATALOG.pricesHeading, COMMON.status,
];
const COMPACT_HEADINGS = [
  COMMON.rowNumber, COMMON.productName, CATALOG.pictureHeading, CATALOG.pricesHeading, COMMON.status,
];


// A line of the price list: code, name (with the status when the product is not available), the
// dotted leader, and the prices, named only when there is more than one.
function priceLine(row) {
  const status = row.available ? '' : badgeMarkup(row);
  return (
    `${itemOpening('div', row)}<span class="sku">${ltrText(row.sku)}</span>` +
    `<span class="name">${nameMarkup(row)}${status}</span><span class="lead"></span>` +
    `<div class="prices">${pricesMarkup(row, row.prices.length > 1)}</div></div>`
  );
}

// The price list's body, as parts made one at a time: a heading per category, then its lines.
function* pricelistBody(groups) {
  yield '<div class="pricelist">';
  for (const { label, rows } of groups) {
    yield `${headingOpening('div', label)}${headingText(label)}</div>`;
    for (const row of rows) yield priceLine(row);
  }
  yield '</div>';
}

// The templates in the order the settings offer them, the first one the default: each one's
// value (the setting), name, body from the row model's groups, own styles, and the largest side a
// picture is shown at in it (a light picture is made at twice that; 0: no pictures).
export const OUTPUT_TEMPLATES = [
  {
    value: 'classic',
    name: FRAME.classicTheme,
    body: (groups) => tableBody(groups, { className: 'table', headings: CLASSIC_HEADINGS, cells: classicCells }),
    styles: [CLASSIC_STYLES, PHONE_TABLE_STYLES],
    pictureSide: 65,
  },
  { value: 'modern', name: FRAME.modernTheme, body: cardsBody, styles: [MODERN_STYLES], pictureSide: 140 },
  {
    value: 'compact',
    name: FRAME.compactTheme,
    body: (groups) => tableBody(groups, { className: 'table', headings: COMPACT_HEADINGS, cells: compactCells }),
    styles: [COMPACT_STYLES, PHONE_TABLE_STYLES],
    pictureSide: 32,
  },
  { value: 'pricelist', name: FRAME.pricelistTheme, body: pricelistBody, styles: [PRICELIST_STYLES], pictureSide: 0 },
];

// The template of a theme setting; anything unknown is the default one.
export function templateOf(theme) {
  return OUTPUT_TEMPLATES.find((template) => template.value === theme) ?? OUTPUT_TEMPLATES[0];
}

// The printed page's number, "صفحه ۱ از ۳", at its foot.
const PAGE_NUMBERS = `@page{@bottom-center{content:"${CATALOG.pageNumberLead}" counter(page,persian) ` +
  `"${CATALOG.pageNumberOf}" counter(pages,persian);font:9px Tahoma,Arial,sans-serif;color:#667;direction:rtl}}`;

// The accent, the styles every template shares, then the template's own.
export function styleSheet(template, accent) {
  return [`:root{--accent:${accent};--accent-soft:${accent}22}`, COMMON_STYLES, PAGE_NUMBERS, ...template.styles]
    .join('\n');
}
