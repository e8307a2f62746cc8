// The catalogue a shop hands out: one self-contained HTML document (styles and script inline,
// pictures as data URLs) in an interactive form, downloaded or packed, and a print form shown in a
// new window for printing on A4. The document text is built by pure functions; only the
// operations at the end read the page.
import { esc, errorMessage, percentText, ltrText, fmtDate } from '../helpers.js';
import { CATALOG, COMMON } from '../interface-texts.js';
import { element, downloadBlob, whileBusy } from '../dom.js';
import { blobFromPartsInSlices } from './parts.js';
import { AVAILABLE, UNAVAILABLE } from '../product.js';
import { currentSettings, closingNote } from '../settings.js';
import { foldScript } from '../persian-text.js';
import {
  accentOf, catalogGroups, catalogProducts, contactParts, qrAddress, validUntil,
} from './catalog-model.js';
import { templateOf, styleSheet } from './catalog-templates.js';
import { CATALOG_CONTRACT } from './catalog-contract.js';
import FILTER_SCRIPT from './catalog-script.js' with { type: 'text' };
import { qrSvg } from './qr-code.js';
import { lightPictures } from './light-pictures.js';
import { briefHistory } from '../price-history/price-history.js';
import { changeMark } from '../price-history/change-marks.js';
import { changeMarkDays } from '../settings/settings-record.js';

const QR_SIDE = 80;

// The catalogue's file name, also its name inside the output package.
export const catalogName = (listNumber) => `catalog-${listNumber}.html`;

// The bar's controls, which the catalogue's script finds by these ids.
const BAR = { searchBox: 'search', categorySelect: 'fcat', statusSelect: 'fst', printButton: 'printBtn' };

// The catalogue's script called with its folding rule (carried as source text), the names it finds
// the rows and the bar by, and its texts.
const SCRIPT = `(${FILTER_SCRIPT.trim()})((function () {\n${foldScript('fold')}\nreturn fold;\n})(), ` +
  `${JSON.stringify({ ...CATALOG_CONTRACT, ...BAR })}, ${JSON.stringify(CATALOG.headingTooltip)});`;

function bar(categories) {
  let options = `<option value="">${esc(COMMON.allCategories)}</option>`;
  for (const cat of categories) options += `<option>${esc(cat)}</option>`;
  return (
    '<div class="bar">' +
    `<input id="${BAR.searchBox}" type="search" autocomplete="off" placeholder="${esc(CATALOG.searchPlaceholder)}">` +
    `<select id="${BAR.categorySelect}" autocomplete="off">${options}</select>` +
    `<select id="${BAR.statusSelect}" autocomplete="off"><option value="">${esc(COMMON.allStatuses)}</option>` +
    `<option>${AVAILABLE}</option><option>${UNAVAILABLE}</option></select>` +
    `<button id="${BAR.printButton}" type="button">${esc(COMMON.printOrPdf)}</button></div>`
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
  const validity = until ? ` | ${CATALOG.validUntil(fmtDate(until))}` : '';
  return (
    `<div class="head">${qr}${logo}<h1>${esc(settings.storeName)}</h1>` +
    `<div class="meta">${CATALOG.priceListNumber(settings.listNumber)} | ${CATALOG.listDate(fmtDate(date))}` +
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
  if (interactive) yield `<script>${SCRIPT}</script>`;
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
// the page, at twice the largest size the chosen template shows them (none for a template without
// pictures); the stored ones stay as they are. `onShare` hears how far the pictures have come (0
// to 1).
export async function catalogHtmlParts(shown, { interactive = true, onShare } = {}) {
  const settings = currentSettings();
  const note = closingNote();
  const products = outProducts(shown);
  const { pictureSide } = templateOf(settings.theme);
  const pictures = settings.catalogImages === 'light' && pictureSide
    ? await lightPictures(products, 2 * pictureSide, onShare)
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
