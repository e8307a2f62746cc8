// The catalogue's three output templates: how the rows of the row model are drawn ("classic": the
// table, "modern": cards in a grid, "compact": a dense table) and each one's style sheet, over the
// styles they share (head block, badges, price marks, printing, page numbers, phone widths).
// Pure: text in, markup out.
import { esc, ltrText, faDigits } from '../helpers.js';
import { UNIT_NAMES, formatInUnit } from '../price-unit.js';
import { CATALOG, COMMON } from '../interface-texts.js';

const NO_PICTURE = `<span class="noimg">${esc(COMMON.noPicture)}</span>`;
const CHANGE_ARROWS = { up: '▲', down: '▼' };

// `content` (already HTML) as a link to the product's page, when it has one.
function linked(row, content) {
  return row.href ? `<a class="" href="${esc(row.href)}" target="_blank">${content}</a>` : content;
}

function itemAttributes(row) {
  return `data-search="${esc(row.search)}" data-cat="${esc(row.category)}" data-status="${esc(row.status)}"`;
}

function nameMarkup(row) {
  const badge = row.isNew ? `<span class="new">${esc(CATALOG.newBadge)}</span>` : '';
  return linked(row, esc(row.name)) + badge;
}

function pictureMarkup(row) {
  return linked(row, row.picture ? `<img src="${esc(row.picture)}" alt="${esc(row.name)}">` : NO_PICTURE);
}

// Every price line names its unit after the amount, so a printed or shared list is never ambiguous.
function pricesMarkup(row) {
  const { unit } = row;
  let lines = '';
  for (const { label, value, change, previous } of row.prices) {
    const entry = `<b>${esc(label)}</b>: ${formatInUnit(value, unit)} ${UNIT_NAMES[unit]}`;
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
  const cat = esc(label);
  return `<tr class="cat" data-cat="${cat}"><td colspan="${columns}"><span class="cat-arrow">▼</span> ${cat}</td></tr>`;
}

// A table template's body, as parts made one at a time: a heading row per category, then a row
// per product.
function* tableBody(groups, { className, headings, cells }) {
  const head = headings.map((h) => `<th>${esc(h)}</th>`).join('');
  yield `<table class="${className}"><thead><tr>${head}</tr></thead><tbody>`;
  for (const { label, rows } of groups) {
    yield headingCell(label, headings.length);
    for (const row of rows) yield `<tr class="item" ${itemAttributes(row)}>${cells(row)}</tr>`;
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
    `<div class="item card" ${itemAttributes(row)}><span class="num">${faDigits(row.number)}</span>` +
    `<div class="pic">${pictureMarkup(row)}</div>` +
    `<div class="name">${nameMarkup(row)}<small>${ltrText(row.sku)}</small></div>${description}` +
    `<div class="prices">${pricesMarkup(row)}</div><div class="state">${badgeMarkup(row)}</div></div>`
  );
}

// The cards template's body, as parts made one at a time: a band per category, then its cards.
function* cardsBody(groups) {
  yield '<div class="catalog">';
  for (const { label, rows } of groups) {
    const cat = esc(label);
    yield `<div class="cat" data-cat="${cat}"><span class="cat-arrow">▼</span> ${cat}</div><div class="cards">`;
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

// On a phone a table row becomes a small grid: number, name with picture, prices beside the status
// and the description below, so that nothing is cut off. `areas` names the cells in column order.
function phoneRows(areas) {
  const cells = areas.map((area, i) => `.table tr.item td:nth-child(${i + 1}){grid-area:${area}}`).join('\n');
  return `@media (max-width:480px){
.table thead{display:none}
.table,.table tbody,.table tr.cat,.table tr.cat td{display:block}
.table tr.item{display:grid;grid-template-columns:2.2em minmax(0,1fr) auto 56px;
grid-template-areas:"num name name pic" "num prices state pic" "num desc desc desc";
align-items:center;border:1px solid #aab5ba;border-top:0}
.table tr.item td{border:0;padding:3px}
${cells}
.prices div{white-space:normal}
}`;
}

const classicStyles = (accent) => `.table{width:100%;border-collapse:collapse;table-layout:fixed}
.table th,.table td{text-align:center;border:1px solid #aab5ba;padding:5px}
.table th{background:#e7f0f3}
.table th:nth-child(1){width:6%}.table th:nth-child(2){width:28%}.table th:nth-child(3){width:21%}
.table th:nth-child(4){width:12%}.table th:nth-child(5){width:23%}.table th:nth-child(6){width:10%}
.table td.name{text-align:right;font-weight:bold}
.name small{display:block;color:#667;font-weight:normal;margin-top:4px}
.table td.desc{text-align:right;white-space:pre-wrap;line-height:1.8;color:#3f4d54;font-size:12px}
.table img{width:65px;height:65px;object-fit:contain}
.table tr.cat td{text-align:center;background:${accent}22;color:${accent};font-size:17px;font-weight:bold;
padding:9px;border-top:3px solid ${accent}}
.table td.prices{text-align:right;font-size:17px;font-weight:700;line-height:2}
.prices b{font-size:15px}
@media print{
/* On paper the status column is narrow: the badge gives up side padding rather than its edge. */
.badge{padding:6px 4px}
}
@media (max-width:700px){
/* All of the table's text, the cells with sizes of their own included. */
.table,.table td.desc,.table td.prices,.prices b{font-size:10px}
.table img{width:48px;height:48px}
}
${phoneRows(['num', 'name', 'desc', 'pic', 'prices', 'state'])}`;

const compactStyles = (accent) => `.table{width:100%;border-collapse:collapse;table-layout:fixed;font-size:11px}
.table th,.table td{text-align:center;border:1px solid #aab5ba;padding:1px 4px;line-height:1.3}
.table th{background:#e7f0f3}
.table th:nth-child(1){width:5%}.table th:nth-child(2){width:51%}.table th:nth-child(3){width:8%}
.table th:nth-child(4){width:24%}.table th:nth-child(5){width:12%}
.table td.name{text-align:right;font-weight:bold}
.name small{color:#667;font-weight:normal;margin-right:8px;unicode-bidi:isolate}
.name .desc{display:block;font-weight:normal;font-size:10px;color:#3f4d54;white-space:pre-wrap}
.table img{display:block;margin:auto;width:32px;height:32px;object-fit:contain}
.table tr.cat td{background:${accent}22;color:${accent};font-size:12px;font-weight:bold;padding:3px;
border-top:2px solid ${accent}}
.table td.prices{text-align:right;font-weight:700}
.badge{padding:1px 6px;font-size:10px}
${phoneRows(['num', 'name', 'pic', 'prices', 'state'])}`;

const modernStyles = (accent) => `.cat{text-align:center;background:${accent}22;color:${accent};font-size:17px;font-weight:bold;
padding:9px;border-top:3px solid ${accent};margin:14px 0 10px}
.cards{display:grid;grid-template-columns:repeat(auto-fill,minmax(220px,1fr));gap:10px}
.card{position:relative;display:flex;flex-direction:column;gap:6px;border:1px solid #d5dee2;
border-radius:10px;padding:10px;text-align:right;break-inside:avoid;page-break-inside:avoid}
.card .num{position:absolute;top:6px;left:8px;font-size:11px;color:#667}
.card .pic{display:flex;align-items:center;justify-content:center;height:120px}
.card .pic img{width:140px;max-width:100%;height:120px;object-fit:contain}
.card .name{font-weight:bold;font-size:15px}
.name small{display:block;color:#667;font-weight:normal;margin-top:4px;font-size:12px}
.card .desc{white-space:pre-wrap;line-height:1.8;color:#3f4d54;font-size:12px}
.card .prices{font-size:16px;font-weight:700;line-height:1.9;margin-top:auto}
.prices b{font-size:14px}
@media print{
.cat{margin:8px 0 6px;break-after:avoid;page-break-after:avoid}
.cards{grid-template-columns:repeat(3,1fr);gap:6px}
}`;

// Each template: its body from the row model's groups, its own styles, and the largest side a
// picture is shown at in it (a light picture is made at twice that).
const TEMPLATES = {
  classic: {
    body: (groups) => tableBody(groups, { className: 'table', headings: CLASSIC_HEADINGS, cells: classicCells }),
    styles: classicStyles,
    pictureSide: 65,
  },
  modern: { body: cardsBody, styles: modernStyles, pictureSide: 140 },
  compact: {
    body: (groups) => tableBody(groups, { className: 'table', headings: COMPACT_HEADINGS, cells: compactCells }),
    styles: compactStyles,
    pictureSide: 32,
  },
};

// The template of a theme setting; anything unknown is the classic one.
export function templateOf(theme) {
  return Object.hasOwn(TEMPLATES, theme) ? TEMPLATES[theme] : TEMPLATES.classic;
}

// The styles every template shares, then the template's own.
export function styleSheet(template, accent) {
  return `*{box-sizing:border-box}
[hidden]{display:none!important}
body{font-family:Tahoma,Arial,sans-serif;margin:0;background:#f4f7f8;color:#17242b}
.bar{position:sticky;top:0;z-index:2;background:${accent};padding:10px;display:flex;flex-wrap:wrap;gap:8px}
.bar input,.bar select,.bar button{padding:9px;border:0;border-radius:8px;font:inherit}
.bar input{flex:1;min-width:260px}
.bar button{cursor:pointer}
.page{background:#fff;width:calc(100% - 28px);max-width:1400px;margin:14px auto;padding:16px;
border-radius:12px}
.head{position:relative;text-align:center;padding-bottom:10px;border-bottom:3px solid ${accent};margin-bottom:10px}
.logo{max-height:65px;max-width:180px;object-fit:contain}
.head h1{font-size:22px;margin:6px 0}
.meta{font-size:12px;line-height:1.9}
.qr{position:absolute;left:0;top:0;width:80px;height:80px}
.qr svg{display:block;width:80px;height:80px}
.cat{cursor:pointer;user-select:none}
.cat-arrow{display:inline-block;font-size:12px;margin-left:6px;transition:transform .15s}
.cat.collapsed .cat-arrow{transform:rotate(-90deg)}
.badge{display:inline-block;padding:6px 10px;border-radius:999px;font-weight:bold}
.badge.ok{background:#d1fadf;color:#05603a}
.badge.no{background:#fee4e2;color:#b42318}
.new{display:inline-block;margin-right:6px;padding:1px 7px;border-radius:999px;background:#fef0c7;
color:#93370d;font-size:11px;font-weight:bold;vertical-align:middle}
.prices div{white-space:nowrap}
.prices div.changed{white-space:normal}
.changed>span{display:inline-block;white-space:nowrap}
.chg{font-size:.75em}
.chg.up{color:#b42318}
.chg.down{color:#05603a}
.was{font-size:.75em;font-weight:normal;color:#667;text-decoration-thickness:1px;text-decoration-color:#b42318}
.ad{border:2px solid ${accent};border-radius:9px;margin-top:14px;padding:14px;white-space:pre-wrap;
line-height:1.9}
.foot{text-align:center;font-size:10px;color:#667;margin-top:10px}
a{color:${accent};text-decoration:none}
a:hover{text-decoration:underline}
@page{size:A4 portrait;margin:8mm;
@bottom-center{content:"${CATALOG.pageNumberLead}" counter(page,persian) "${CATALOG.pageNumberOf}" counter(pages,persian);
font:9px Tahoma,Arial,sans-serif;color:#667;direction:rtl}}
@media print{
@page{size:A4 portrait;margin:6mm}
body,.page,.table{width:198mm;max-width:none;margin:0;padding:0}
body,.page{background:#fff}
.page{border-radius:0}
.bar{display:none}
tr.item{break-inside:avoid;page-break-inside:avoid}
tr.cat{break-after:avoid;page-break-after:avoid}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
}
@media (max-width:700px){
/* Without its margin the block also gives up the room kept for it. */
.page{margin:0;padding:6px;width:auto}
}
@media (max-width:480px){
.qr{position:static;margin:6px auto 0}
}
${template.styles(accent)}`;
}
