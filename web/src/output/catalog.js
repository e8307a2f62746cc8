// The catalogue a shop hands out: one self-contained HTML document (styles and script inline,
// pictures as data URLs) in an interactive form, downloaded or packed, and a print form shown in a
// new window for printing on A4. The document text is built by pure functions; only the
// operations at the end read the page.
import { esc, fmt, linkWrap } from '../helpers.js';
import { element, downloadBlob } from '../dom.js';
import { amount, isAvailable, AVAILABLE, UNAVAILABLE } from '../product.js';
// The catalogue groups and searches products the way the list does.
import { searchText, groupByCategory } from '../list/list-rules.js';
import { DEFAULT_COLOR } from '../settings/settings-record.js';
import { currentSettings } from '../settings/settings.js';
import { closingNote } from '../settings/closing-note.js';

const COLUMN_HEADINGS = ['ردیف', 'نام کالا', 'توضیحات', 'تصویر', 'قیمتها', 'وضعیت'];
const HEADING_TOOLTIP = 'برای باز یا بسته کردن کلیک کنید؛ برای انتخاب این دسته دوبار کلیک کنید';
const POPUP_BLOCKED = 'Pop-up مرورگر را فعال کنید.';

// Made once: a formatter per call costs far more than the formatting.
const faDate = new Intl.DateTimeFormat('fa-IR');

// Label and price field of each entry the catalogue shows, by price mode.
const SINGLE_PRICE = new Map([
  ['sale', ['قیمت فروش', 'price']],
  ['wholesale', ['قیمت همکاری', 'wholesalePrice']],
  ['consumer', ['قیمت مصرفکننده', 'consumerPrice']],
]);
const ALL_PRICES = [
  ['خرید', 'purchasePrice'],
  ['فروش', 'price'],
  ['همکاری', 'wholesalePrice'],
  ['مصرفکننده', 'consumerPrice'],
  ['ویژه', 'discountPrice'],
];
const SALE_AND_DISCOUNT = [
  ['قیمت', 'price'],
  ['قیمت ویژه', 'discountPrice'],
];

// The (label, value) entries of a product for a price mode, zero values included. The partner and
// consumer modes fall back to the sale price when their own price is 0 or missing.
export function priceColumns(p, priceMode) {
  const single = SINGLE_PRICE.get(priceMode);
  if (single) {
    const [label, field] = single;
    return [{ label, value: field === 'price' ? p.price : p[field] || p.price }];
  }
  const entries = priceMode === 'all' ? ALL_PRICES : SALE_AND_DISCOUNT;
  return entries.map(([label, field]) => ({ label, value: p[field] }));
}

// The store's contacts on one line; "" when none is set.
export function contactText(settings) {
  return [
    ['تلفن: ', settings.phone],
    ['وبسایت: ', settings.website],
    ['کانال: ', settings.channel],
    ['اینستاگرام: ', settings.instagram],
  ]
    .filter(([, value]) => value)
    .map(([lead, value]) => lead + value)
    .join(' | ');
}

// The catalogue's products: the list as shown, narrowed to available ones when asked.
export function catalogProducts(shown, onlyAvailable) {
  return onlyAvailable ? shown.filter(isAvailable) : shown;
}

// The accent goes into the style sheet, so only a real colour is taken.
function accentOf(settings) {
  return /^#[0-9a-f]{6}$/i.test(settings.color || '') ? settings.color : DEFAULT_COLOR;
}

// The catalogue's file name, also its name inside the output package.
export const catalogName = (listNumber) => `catalog-${listNumber}.html`;

function productRow(p, number, catAttr, priceMode) {
  const search = esc(searchText(p));
  const name = esc(p.name);
  const picture = p.imageData
    ? `<img src="${esc(p.imageData)}" alt="${name}">`
    : '<span class="noimg">بدون عکس</span>';
  let prices = '';
  for (const { label, value } of priceColumns(p, priceMode)) {
    if (amount(value)) prices += `<div><b>${esc(label)}</b>: ${fmt(value)}</div>`;
  }
  return (
    `<tr class="item" data-search="${search}" data-cat="${catAttr}" data-status="${esc(p.status)}">` +
    `<td>${number}</td>` +
    `<td class="name">${linkWrap(p, name)}<small>${esc(p.sku)}</small></td>` +
    `<td class="desc">${esc(p.description)}</td>` +
    `<td>${linkWrap(p, picture)}</td>` +
    `<td class="prices">${prices}</td>` +
    `<td><span class="badge ${isAvailable(p) ? 'ok' : 'no'}">${esc(p.status)}</span></td></tr>`
  );
}

function styleSheet(accent) {
  return `*{box-sizing:border-box}
body{font-family:Tahoma,Arial,sans-serif;margin:0;background:#f4f7f8;color:#17242b}
.bar{position:sticky;top:0;z-index:2;background:${accent};padding:10px;display:flex;flex-wrap:wrap;gap:8px}
.bar input,.bar select,.bar button{padding:9px;border:0;border-radius:8px;font:inherit}
.bar input{flex:1;min-width:260px}
.bar button{cursor:pointer}
.page{background:#fff;width:calc(100% - 28px);max-width:1400px;margin:14px auto;padding:16px;
border-radius:12px}
.head{text-align:center;padding-bottom:10px;border-bottom:3px solid ${accent};margin-bottom:10px}
.logo{max-height:65px;max-width:180px;object-fit:contain}
.head h1{font-size:22px;margin:6px 0}
.meta{font-size:12px;line-height:1.9}
.table{width:100%;border-collapse:collapse;table-layout:fixed}
.table th,.table td{text-align:center;border:1px solid #aab5ba;padding:5px}
.table th{background:#e7f0f3}
.table th:nth-child(1){width:6%}.table th:nth-child(2){width:28%}.table th:nth-child(3){width:21%}
.table th:nth-child(4){width:12%}.table th:nth-child(5){width:23%}.table th:nth-child(6){width:10%}
.table td.name{text-align:right;font-weight:bold}
.name small{display:block;color:#667;font-weight:normal;margin-top:4px}
.table td.desc{text-align:right;white-space:pre-wrap;line-height:1.8;color:#3f4d54;font-size:12px}
.table img{width:65px;height:65px;object-fit:contain}
tr.cat{cursor:pointer;user-select:none}
.table tr.cat td{text-align:center;background:${accent}22;color:${accent};font-size:17px;font-weight:bold;
padding:9px;border-top:3px solid ${accent}}
.cat-arrow{display:inline-block;font-size:12px;margin-left:6px;transition:transform .15s}
tr.cat.collapsed .cat-arrow{transform:rotate(-90deg)}
.badge{display:inline-block;padding:6px 10px;border-radius:999px;font-weight:bold}
.badge.ok{background:#d1fadf;color:#05603a}
.badge.no{background:#fee4e2;color:#b42318}
.table td.prices{text-align:right;font-size:17px;font-weight:700;line-height:2}
.prices div{white-space:nowrap}
.prices b{font-size:15px}
.ad{border:2px solid ${accent};border-radius:9px;margin-top:14px;padding:14px;white-space:pre-wrap;
line-height:1.9}
.foot{text-align:center;font-size:10px;color:#667;margin-top:10px}
a{color:${accent};text-decoration:none}
a:hover{text-decoration:underline}
@page{size:A4 portrait;margin:8mm}
@media print{
@page{size:A4 portrait;margin:6mm}
body,.page,.table{width:198mm;max-width:none;margin:0;padding:0}
body,.page{background:#fff}
.page{border-radius:0}
.bar{display:none}
tr.item{break-inside:avoid;page-break-inside:avoid}
tr.cat{break-after:avoid;page-break-after:avoid}
/* On paper the status column is narrow: the badge gives up side padding rather than its edge. */
.badge{padding:6px 4px}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
}
@media (max-width:700px){
/* Without its margin the block also gives up the room kept for it. */
.page{margin:0;padding:6px;width:auto}
/* All of the table's text, the cells with sizes of their own included. */
.table,.table td.desc,.table td.prices,.prices b{font-size:10px}
.table img{width:48px;height:48px}
}`;
}

// Runs inside the downloaded document. The rows and their texts are read once; a filter step is
// one pass over them that touches only the rows whose visibility changes.
const FILTER_SCRIPT = `(function () {
  var search = document.getElementById('search');
  var fcat = document.getElementById('fcat');
  var fst = document.getElementById('fst');
  var collapsed = new Set();
  // A category as the select reports it: an option without a value of its own yields its text
  // with outer blanks stripped and inner runs collapsed.
  function catOf(tr) {
    return tr.getAttribute('data-cat').replace(/^[\\t\\n\\f\\r ]+|[\\t\\n\\f\\r ]+$/g, '')
      .replace(/[\\t\\n\\f\\r ]+/g, ' ');
  }
  var rows = Array.prototype.map.call(document.querySelectorAll('tr.item'), function (tr) {
    return { tr: tr, text: tr.getAttribute('data-search'), cat: catOf(tr),
      status: tr.getAttribute('data-status'), shown: true };
  });
  var heads = Array.prototype.map.call(document.querySelectorAll('tr.cat'), function (tr) {
    return { tr: tr, cat: catOf(tr) };
  });
  function filter() {
    var text = search.value.toLowerCase();
    var cat = fcat.value;
    var status = fst.value;
    for (var i = 0; i < rows.length; i++) {
      var r = rows[i];
      var show = (!text || r.text.indexOf(text) >= 0) && (!cat || r.cat === cat) &&
        (!status || r.status === status) && !collapsed.has(r.cat);
      if (show !== r.shown) {
        r.shown = show;
        r.tr.hidden = !show;
      }
    }
    for (var j = 0; j < heads.length; j++) {
      var h = heads[j];
      h.tr.classList.toggle('collapsed', collapsed.has(h.cat) || (!!cat && h.cat !== cat));
    }
  }
  heads.forEach(function (h) {
    h.tr.title = ${JSON.stringify(HEADING_TOOLTIP)};
    h.tr.addEventListener('click', function () {
      if (collapsed.has(h.cat)) collapsed.delete(h.cat);
      else collapsed.add(h.cat);
      filter();
    });
    h.tr.addEventListener('dblclick', function (e) {
      e.preventDefault();
      collapsed.clear();
      fcat.value = h.cat;
      filter();
    });
  });
  search.addEventListener('input', filter);
  fcat.addEventListener('change', function () {
    collapsed.clear();
    filter();
  });
  fst.addEventListener('change', filter);
  document.getElementById('printBtn').addEventListener('click', function () {
    window.print();
  });
  filter();
})();`;

function bar(categories) {
  let options = '<option value="">همه دستهها</option>';
  for (const cat of categories) options += `<option>${esc(cat)}</option>`;
  return (
    '<div class="bar">' +
    '<input id="search" type="search" autocomplete="off" placeholder="جستوجوی نام یا مدل...">' +
    `<select id="fcat" autocomplete="off">${options}</select>` +
    '<select id="fst" autocomplete="off"><option value="">همه وضعیتها</option>' +
    `<option>${AVAILABLE}</option><option>${UNAVAILABLE}</option></select>` +
    '<button id="printBtn" type="button">چاپ / PDF</button></div>'
  );
}

// The whole catalogue as one text, from explicit inputs: the products in catalogue order, the
// store settings, the closing note (as typed) and the moment it is made.
export function buildCatalog({ products, settings, note = '', date = new Date(), interactive = true }) {
  const accent = accentOf(settings);
  const groups = groupByCategory(products);
  const out = [];
  out.push(
    '<!doctype html><html lang="fa" dir="rtl"><head><meta charset="utf-8">',
    '<meta name="viewport" content="width=device-width,initial-scale=1">',
    `<title>${esc(settings.storeName)} - لیست قیمت ${esc(settings.listNumber)}</title>`,
    `<style>${styleSheet(accent)}</style></head><body>`,
  );
  if (interactive) out.push(bar(groups.map((g) => g.label)));
  const logo = settings.logoData ? `<img class="logo" src="${esc(settings.logoData)}" alt="">` : '';
  out.push(
    `<div class="page"><div class="head">${logo}<h1>${esc(settings.storeName)}</h1>`,
    `<div class="meta">لیست قیمت شماره ${fmt(settings.listNumber)} | تاریخ ${faDate.format(date)}`,
    ` | ${fmt(products.length)} کالا<br>${esc(contactText(settings))}</div></div>`,
    '<table class="table"><thead><tr>',
    COLUMN_HEADINGS.map((h) => `<th>${h}</th>`).join(''),
    '</tr></thead><tbody>',
  );
  let number = 0;
  for (const { label, items } of groups) {
    const catAttr = esc(label);
    out.push(`<tr class="cat" data-cat="${catAttr}"><td colspan="6"><span class="cat-arrow">▼</span> `,
      `${catAttr}</td></tr>`);
    for (const p of items) out.push(productRow(p, ++number, catAttr, settings.priceMode));
  }
  out.push('</tbody></table>');
  const trimmedNote = String(note || '').trim();
  if (trimmedNote) out.push(`<div class="ad">${esc(trimmedNote)}</div>`);
  out.push('<div class="foot">Generated by Tarnelo</div></div>');
  if (interactive) out.push(`<script>${FILTER_SCRIPT}</script>`);
  out.push('</body></html>');
  return out.join('');
}

// --- Operations on the page ---

// The outputs' products (catalogue, print view, workbook) from the list as shown: only the
// available ones when the output toggle is on.
export function outProducts(shown) {
  return catalogProducts(shown, Boolean(element('onlyAvailableOutput')?.checked));
}

export function catalogHtml(shown, { interactive = true } = {}) {
  return buildCatalog({ products: outProducts(shown), settings: currentSettings(), note: closingNote(), interactive });
}

export function exportInteractiveHtml(shown) {
  downloadBlob(catalogHtml(shown), catalogName(currentSettings().listNumber), 'text/html;charset=utf-8');
}

export function preparePrint(shown) {
  const view = window.open('', '_blank');
  if (!view) {
    alert(POPUP_BLOCKED);
    return;
  }
  view.document.open();
  view.document.write(catalogHtml(shown, { interactive: false }));
  view.document.close();
  view.focus();
}
