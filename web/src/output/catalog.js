// The catalogue a shop hands out: one self-contained HTML document (styles and script inline,
// pictures as data URLs) in an interactive form, downloaded or packed, and a print form shown in a
// new window for printing on A4. The document text is built by pure functions; only the
// operations at the end read the page.
import { esc, errorMessage, percentText, ltrText, fmtDate } from '../helpers.js';
import { CATALOG, COMMON } from '../interface-texts.js';
import { element, downloadBlob, whileBusy } from '../dom.js';
import { blobFromPartsInSlices, counted, runInSlices, writing } from './parts.js';
import { phasedShare } from './phased-progress.js';
import { AVAILABLE, UNAVAILABLE } from '../product.js';
import { currentSettings, closingNote } from '../settings.js';
import { foldScript } from '../persian-text.js';
import { accentOf, catalogGroups, catalogProducts, contactParts, qrAddress, validUntil } from './catalog-model.js';
import { templateOf, styleSheet, bodyEntries } from './catalog-templates.js';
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

// The bar's controls, and the data of the rows not drawn yet, which the catalogue's script finds by
// these ids.
const BAR = { searchBox: 'search', categorySelect: 'fcat', statusSelect: 'fst', printButton: 'printBtn', rest: 'rest' };

// How many products the catalogue's document draws itself: more than the first screen of a wide
// window shows. Its script draws the others after it opens.
export const FIRST_SCREEN = 40;

// The catalogue's script called with its folding rule (carried as source text), the names it finds
// the rows and the bar by, and its texts.
const SCRIPT =
  `(${FILTER_SCRIPT.trim().replace(/;$/, '')})((function () {\n${foldScript('fold')}\nreturn fold;\n})(), ` +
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

// The markup of the entries up to `products` products; returns the entry after them, if any. The
// entries are read by hand, so that those after it stay to be read.
function* firstScreen(entries, products) {
  let drawn = 0;
  for (let step = entries.next(); !step.done; step = entries.next()) {
    const entry = step.value;
    if (entry.search !== undefined && ++drawn > products) return entry;
    yield entry.html;
  }
  return null;
}

// An entry as the catalogue's script reads it: markup and category, and for a product its search
// text and status; no "<" in it, so that it cannot end its script element.
function entryData({ html, category, search, status }) {
  const data = search === undefined ? [html, category] : [html, category, search, status];
  return JSON.stringify(data).replace(/</g, '\\u003c');
}

// The entries from `first` on as the data of the rows not drawn yet, an entry a part.
function* restData(first, entries) {
  if (!first) return;
  yield `<script type="application/json" id="${BAR.rest}">[${entryData(first)}`;
  for (const entry of entries) yield `,${entryData(entry)}`;
  yield ']</script>';
}

// The whole catalogue as parts made one at a time (a product each, since a list with pictures is
// longer than one text can be), from explicit inputs: the products in catalogue order, the store
// settings, the closing note (as typed) and the moment it is made. `pictures` maps stored
// pictures to lighter copies, when the catalogue carries those; `marks(p)` gives a product's change
// marks.
export function* catalogParts({
  products,
  settings,
  note = '',
  date = new Date(),
  interactive = true,
  pictures = null,
  marks,
}) {
  const accent = accentOf(settings);
  const template = templateOf(settings.theme);
  const groups = catalogGroups(products, settings, pictures, marks);
  yield (
    '<!doctype html><html lang="fa" dir="rtl"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width,initial-scale=1">' +
    `<title>${CATALOG.documentTitle(esc(settings.storeName), esc(settings.listNumber))}</title>` +
    `<style>${styleSheet(template, accent)}</style></head><body>`
  );
  if (interactive) yield bar(groups.map((g) => g.label));
  yield `<div class="page">${headBlock(settings, products.length, date, interactive)}`;
  yield template.open;
  const entries = bodyEntries(template, groups, interactive);
  // The print view draws every row; the catalogue its first screen, its script the others.
  const next = yield* firstScreen(entries, interactive ? FIRST_SCREEN : Infinity);
  yield template.close;
  const trimmedNote = String(note || '').trim();
  if (trimmedNote) yield `<div class="ad">${esc(trimmedNote)}</div>`;
  yield '<div class="foot">Generated by Tarnelo</div></div>';
  if (interactive) {
    yield* restData(next, entries);
    yield `<script>${SCRIPT}</script>`;
  }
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
  const pictures =
    settings.catalogImages === 'light' && pictureSide ? await lightPictures(products, 2 * pictureSide, onShare) : null;
  const date = new Date();
  const days = changeMarkDays(settings);
  const marks = (p) => changeMark(p, briefHistory(p.id), date, days);
  return catalogParts({ products, settings, note, date, interactive, pictures, marks });
}

// Making light pictures for a large list and writing its rows take a while: the button shows how
// far both have come, as one rising share, and cannot start a second catalogue meanwhile.
// `write(parts)` turns the document's parts into its result, in slices.
function making(shown, button, interactive, write) {
  return whileBusy(button, async (show) => {
    const [pictures, rows] = phasedShare([1, 1], (share) => show(percentText(share * 100)));
    const parts = await catalogHtmlParts(shown, { interactive, onShare: pictures });
    return write(counted(parts, outProducts(shown).length, rows));
  });
}

export async function exportInteractiveHtml(shown, button) {
  const type = 'text/html;charset=utf-8';
  try {
    const html = await making(shown, button, true, (parts) => blobFromPartsInSlices(parts, { type }));
    downloadBlob(html, catalogName(currentSettings().listNumber), type);
  } catch (error) {
    alert(CATALOG.catalogFailed(errorMessage(error)));
  }
}

// The window is opened at once, while the click still counts as the user's, and filled in slices
// as the document is made.
export async function preparePrint(shown, button) {
  const view = window.open('', '_blank');
  if (!view) {
    alert(CATALOG.popupBlocked);
    return;
  }
  try {
    await making(shown, button, false, (parts) => runInSlices(writing(view, parts)));
  } catch (error) {
    view.close();
    alert(CATALOG.catalogFailed(errorMessage(error)));
    return;
  }
  view.focus();
}
