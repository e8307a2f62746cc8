// The catalogue a shop hands out: one self-contained HTML document (styles and script inline,
// pictures as data URLs) in an interactive form, downloaded or packed, and a print form shown in a
// new window for printing on A4. The document text is built by pure functions; only the
// operations at the end read the page.
import { esc, errorMessage, percentText, ltrText } from '../helpers.js';
import { CATALOG, COMMON } from '../interface-texts.js';
import { element, downloadBlob, whileBusy } from '../dom.js';
import { blobFromPartsInSlices } from './parts.js';
import { AVAILABLE, UNAVAILABLE } from '../product.js';
import { currentSettings } from '../settings/settings.js';
import { closingNote } from '../settings/closing-note.js';
import { foldScript } from '../persian-text.js';
import {
  accentOf, catalogGroups, catalogProducts, contactParts, qrAddress, validUntil,
} from './catalog-model.js';
import { templateOf, styleSheet } from './catalog-templates.js';
import { qrSvg } from './qr-code.js';
import { lightPictures } from './light-pictures.js';
import { briefHistory } from '../price-history/price-history.js';
import { changeMark } from '../price-history/change-marks.js';
import { changeMarkDays } from '../settings/settings-record.js';

const QR_SIDE = 80;

// Made once: a formatter per call costs far more than the formatting.
const faDate = new Intl.DateTimeFormat('fa-IR');

// The catalogue's file name, also its name inside the output package.
export const catalogName = (listNumber) => `catalog-${listNumber}.html`;

// Runs inside the downloaded document. The rows and their texts are read once; a filter step is
// one pass over them that touches only the rows whose visibility changes. Rows are table rows or
// cards, by template. The search is folded by the list's own rule, carried as source text (the
// rows' texts are folded already).
const FILTER_SCRIPT = `(function () {
  ${foldScript('fold')}
  var search = document.getElementById('search');
  var fcat = document.getElementById('fcat');
  var fst = document.getElementById('fst');
  var collapsed = new Set();
  // A category as the select reports it: an option without a value of its own yields its text
  // with outer blanks stripped and inner runs collapsed.
  function catOf(el) {
    return el.getAttribute('data-cat').replace(/^[\\t\\n\\f\\r ]+|[\\t\\n\\f\\r ]+$/g, '')
      .replace(/[\\t\\n\\f\\r ]+/g, ' ');
  }
  var rows = Array.prototype.map.call(document.querySelectorAll('.item'), function (el) {
    return { el: el, text: el.getAttribute('data-search'), cat: catOf(el),
      status: el.getAttribute('data-status'), shown: true };
  });
  var heads = Array.prototype.map.call(document.querySelectorAll('.cat'), function (el) {
    return { el: el, cat: catOf(el) };
  });
  function filter() {
    var text = fold(search.value);
    var cat = fcat.value;
    var status = fst.value;
    for (var i = 0; i < rows.length; i++) {
      var r = rows[i];
      var show = (!text || r.text.indexOf(text) >= 0) && (!cat || r.cat === cat) &&
        (!status || r.status === status) && !collapsed.has(r.cat);
      if (show !== r.shown) {
        r.shown = show;
        r.el.hidden = !show;
      }
    }
    for (var j = 0; j < heads.length; j++) {
      var h = heads[j];
      h.el.classList.toggle('collapsed', collapsed.has(h.cat) || (!!cat && h.cat !== cat));
    }
  }
  heads.forEach(function (h) {
    h.el.title = ${JSON.stringify(CATALOG.headingTooltip)};
    h.el.addEventListener('click', function () {
      if (collapsed.has(h.cat)) collapsed.delete(h.cat);
      else collapsed.add(h.cat);
      filter();
    });
    h.el.addEventListener('dblclick', function (e) {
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
  let options = `<option value="">${esc(COMMON.allCategories)}</option>`;
  for (const cat of categories) options += `<option>${esc(cat)}</option>`;
  return (
    '<div class="bar">' +
    `<input id="search" type="search" autocomplete="off" placeholder="${esc(CATALOG.searchPlaceholder)}">` +
    `<select id="fcat" autocomplete="off">${options}</select>` +
    `<select id="fst" autocomplete="off"><option value="">${esc(COMMON.allStatuses)}</option>` +
    `<option>${AVAILABLE}</option><option>${UNAVAILABLE}</option></select>` +
    `<button id="printBtn" type="button">${esc(COMMON.printOrPdf)}</button></div>`
  );
}

// The contact line as markup: every part escaped, WhatsApp as a link to a chat where asked.
function contactMarkup(settings, links) {
  return contactParts(settings)
    .map(({ lead, value, href }) => {
      // The value reads left to right (a number, an address): isolated, it keeps its order.
      const text = esc(lead) + ltrText(value);
      return links && href ? `<a href="${esc(href)}" target="_blank">${text}</a>` : text;
    })
    .join(' | ');
}

function headBlock(settings, count, date, links) {
  const logo = settings.logoData ? `<img class="logo" src="${esc(settings.logoData)}" alt="">` : '';
  const address = qrAddress(settings);
  const qr = address ? `<div class="qr" title="${esc(address)}">${qrSvg(address, QR_SIDE)}</div>` : '';
  const until = validUntil(date, settings.validDays);
  const validity = until ? ` | ${CATALOG.validUntil(faDate.format(until))}` : '';
  return (
    `<div class="head">${qr}${logo}<h1>${esc(settings.storeName)}</h1>` +
    `<div class="meta">${CATALOG.priceListNumber(settings.listNumber)} | ${CATALOG.listDate(faDate.format(date))}` +
    `${validity} | ${COMMON.productCount(count)}<br>${contactMarkup(settings, links)}</div></div>`
  );
}

// The whole catalogue as parts made one at a time (a product each, since a list with pictures is
// longer than one text can be), from explicit inputs: the products in catalogue order, the store
// settings, the closing note (as typed) and the moment it is made. `pictures` maps stored
// pictures to lighter copies, when the catalogue carries those; `marks(p)` gives a product's change
// marks.
export function* catalogParts({
  products, settings, note = '', date = new Date(), interactive = true, pictures = null, marks,
}) {
  const accent = accentOf(settings);
  const template = templateOf(settings.theme);
  const groups = catalogGroups(products, settings, pictures, marks);
  yield '<!doctype html><html lang="fa" dir="rtl"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width,initial-scale=1">' +
    `<title>${CATALOG.documentTitle(esc(settings.storeName), esc(settings.listNumber))}</title>` +
    `<style>${styleSheet(template, accent)}</style></head><body>`;
  if (interactive) yield bar(groups.map((g) => g.label));
  yield `<div class="page">${headBlock(settings, products.length, date, interactive)}`;
  yield* template.body(groups);
  const trimmedNote = String(note || '').trim();
  if (trimmedNote) yield `<div class="ad">${esc(trimmedNote)}</div>`;
  yield '<div class="foot">Generated by Tarnelo</div></div>';
  if (interactive) yield `<script>${FILTER_SCRIPT}</script>`;
  yield '</body></html>';
}

// The catalogue as one text, for a list small enough to have one.
export function buildCatalog(options) {
  return [...catalogParts(options)].join('');
}

// --- Operations on the page ---

// The outputs' products (catalogue, print view, workbook) from the list as shown: only the
// available ones when the output toggle is on.
export function outProducts(shown) {
  return catalogProducts(shown, Boolean(element('onlyAvailableOutput')?.checked));
}

// The catalogue of the list as shown, as it stands now, as parts. Light pictures are made here, in
// the page, at twice the largest size the chosen template shows them; the stored ones stay as
// they are. `onShare` hears how far the pictures have come (0 to 1).
export async function catalogHtmlParts(shown, { interactive = true, onShare } = {}) {
  const settings = currentSettings();
  const note = closingNote();
  const products = outProducts(shown);
  const pictures = settings.catalogImages === 'light'
    ? await lightPictures(products, 2 * templateOf(settings.theme).pictureSide, onShare)
    : null;
  const date = new Date();
  const days = changeMarkDays(settings);
  const marks = (p) => changeMark(p, briefHistory(p.id), date, days);
  return catalogParts({ products, settings, note, date, interactive, pictures, marks });
}

// Making light pictures for a large list takes a while: the button shows how far it has come and
// cannot start a second catalogue meanwhile. `make(onShare)` makes the document.
function busyMaking(button, make) {
  return whileBusy(button, (show) => make((share) => show(percentText(share * 100))));
}

export async function exportInteractiveHtml(shown, button) {
  const type = 'text/html;charset=utf-8';
  try {
    const html = await busyMaking(button, async (onShare) =>
      blobFromPartsInSlices(await catalogHtmlParts(shown, { onShare }), { type }));
    downloadBlob(html, catalogName(currentSettings().listNumber), type);
  } catch (error) {
    alert(CATALOG.catalogFailed(errorMessage(error)));
  }
}

// The window is opened at once, while the click still counts as the user's, and filled when the
// document is ready.
export async function preparePrint(shown, button) {
  const view = window.open('', '_blank');
  if (!view) {
    alert(CATALOG.popupBlocked);
    return;
  }
  let parts;
  try {
    parts = await busyMaking(button, (onShare) => catalogHtmlParts(shown, { interactive: false, onShare }));
  } catch (error) {
    view.close();
    alert(CATALOG.catalogFailed(errorMessage(error)));
    return;
  }
  view.document.open();
  for (const part of parts) view.document.write(part);
  view.document.close();
  view.focus();
}
