// The table of output templates: how the rows of the row model are drawn ("classic": the table,
// "modern": cards in a grid, "compact": a dense table, "pricelist": two columns of price lines) and
// each one's style sheet, over the styles they share (head block, badges, price marks, printing,
// page numbers, phone widths). Every template draws what the catalogue's script relies on
// (catalog-contract.js), and draws its headings and products as siblings in one container, so that
// any of them can be drawn later in its place. Pure: text in, markup out.
import { esc, ltrText, faDigits } from '../helpers.js';
import { UNIT_NAMES, formatInUnit } from '../price-unit.js';
import { CATALOG, COMMON, FRAME } from '../interface-texts.js';
import { itemOpening, headingOpening, headingText } from './catalog-contract.js';
import COMMON_STYLES from './templates/common.css' with { type: 'text' };
import PHONE_TABLE_STYLES from './templates/phone-table.css' with { type: 'text' };
import TABLE_RUNS_STYLES from './templates/table-runs.css' with { type: 'text' };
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

// `lazy`: the picture is decoded only near the view, off the page's thread.
function pictureMarkup(row, lazy) {
  const loading = lazy ? ' loading="lazy" decoding="async"' : '';
  return linked(row, row.picture ? `<img src="${esc(row.picture)}"${loading} alt="${esc(row.name)}">` : NO_PICTURE);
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
    lines +=
      `<div class="changed"><span>${entry}</span> ` +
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

// A table template: a heading row per category, then a row per product, all in the table's body.
function tableTemplate(headings, cells) {
  const head = headings.map((h) => `<th>${esc(h)}</th>`).join('');
  return {
    open: `<table class="table"><thead><tr>${head}</tr></thead><tbody>`,
    close: '</tbody></table>',
    heading: (label) => headingCell(label, headings.length),
    item: (row, lazy) => `${itemOpening('tr', row)}${cells(row, lazy)}</tr>`,
  };
}

function classicCells(row, lazy) {
  return (
    `<td>${faDigits(row.number)}</td>` +
    `<td class="name">${nameMarkup(row)}<small>${ltrText(row.sku)}</small></td>` +
    `<td class="desc">${esc(row.description)}</td>` +
    `<td>${pictureMarkup(row, lazy)}</td>` +
    `<td class="prices">${pricesMarkup(row)}</td>` +
    `<td>${badgeMarkup(row)}</td>`
  );
}

function compactCells(row, lazy) {
  const description = row.description ? `<span class="desc">${esc(row.description)}</span>` : '';
  return (
    `<td>${faDigits(row.number)}</td>` +
    `<td class="name">${nameMarkup(row)}<small>${ltrText(row.sku)}</small>${description}</td>` +
    `<td>${pictureMarkup(row, lazy)}</td>` +
    `<td class="prices">${pricesMarkup(row)}</td>` +
    `<td>${badgeMarkup(row)}</td>`
  );
}

function card(row, lazy) {
  const description = row.description ? `<div class="desc">${esc(row.description)}</div>` : '';
  return (
    `${itemOpening('div', row, 'card')}<span class="num">${faDigits(row.number)}</span>` +
    `<div class="pic">${pictureMarkup(row, lazy)}</div>` +
    `<div class="name">${nameMarkup(row)}<small>${ltrText(row.sku)}</small></div>${description}` +
    `<div class="prices">${pricesMarkup(row)}</div><div class="state">${badgeMarkup(row)}</div></div>`
  );
}

// The cards template: one grid, a band across it per category, then its cards.
const CARDS = {
  open: '<div class="catalog cards">',
  close: '</div>',
  heading: (label) => `${headingOpening('div', label)}${headingText(label)}</div>`,
  item: card,
};

const CLASSIC_HEADINGS = [
  COMMON.rowNumber,
  COMMON.productName,
  COMMON.description,
  CATALOG.pictureHeading,
  CATALOG.pricesHeading,
  COMMON.status,
];
const COMPACT_HEADINGS = [
  COMMON.rowNumber,
  COMMON.productName,
  CATALOG.pictureHeading,
  CATALOG.pricesHeading,
  COMMON.status,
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

// The price list: a heading per category, then its lines.
const PRICELIST = {
  open: '<div class="pricelist">',
  close: '</div>',
  heading: (label) => `${headingOpening('div', label)}${headingText(label)}</div>`,
  item: priceLine,
};

// The templates in the order the settings offer them, the first one the default: each one's
// value (the setting), name, the container's opening and closing, a category heading's markup and
// a product's (`item(row, lazy)`, `lazy`: pictures decoded near the view), own styles, and the
// largest side a picture is shown at in it (a light picture is made at twice that; 0: no pictures).
export const OUTPUT_TEMPLATES = [
  {
    value: 'classic',
    name: FRAME.classicTheme,
    ...tableTemplate(CLASSIC_HEADINGS, classicCells),
    styles: [CLASSIC_STYLES, TABLE_RUNS_STYLES, PHONE_TABLE_STYLES],
    pictureSide: 65,
  },
  { value: 'modern', name: FRAME.modernTheme, ...CARDS, styles: [MODERN_STYLES], pictureSide: 140 },
  {
    value: 'compact',
    name: FRAME.compactTheme,
    ...tableTemplate(COMPACT_HEADINGS, compactCells),
    styles: [COMPACT_STYLES, TABLE_RUNS_STYLES, PHONE_TABLE_STYLES],
    pictureSide: 32,
  },
  { value: 'pricelist', name: FRAME.pricelistTheme, ...PRICELIST, styles: [PRICELIST_STYLES], pictureSide: 0 },
];

// The template's headings and products in catalogue order, each one's markup with, for a product,
// what the catalogue's script filters it by.
export function* bodyEntries(template, groups, lazy = false) {
  for (const { label, rows } of groups) {
    yield { html: template.heading(label), category: label };
    for (const row of rows) {
      yield { html: template.item(row, lazy), category: label, search: row.search, status: row.status };
    }
  }
}

// The template of a theme setting; anything unknown is the default one.
export function templateOf(theme) {
  return OUTPUT_TEMPLATES.find((template) => template.value === theme) ?? OUTPUT_TEMPLATES[0];
}

// The printed page's number, "صفحه ۱ از ۳", at its foot.
const PAGE_NUMBERS =
  `@page{@bottom-center{content:"${CATALOG.pageNumberLead}" counter(page,persian) ` +
  `"${CATALOG.pageNumberOf}" counter(pages,persian);font:9px Tahoma,Arial,sans-serif;color:#667;direction:rtl}}`;

// The accent, the styles every template shares, then the template's own.
export function styleSheet(template, accent) {
  return [`:root{--accent:${accent};--accent-soft:${accent}22}`, COMMON_STYLES, PAGE_NUMBERS, ...template.styles].join(
    '\n',
  );
}
