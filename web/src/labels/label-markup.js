// A run of labels as a document: what each label shows, sized to its layout, on pages whose labels
// sit at the layout's millimetres; and the first page of it as the dialog previews it. Pure.
import { esc, faDigits, fmtDate, ltrText } from '../helpers.js';
import { amount } from '../product.js';
import { UNIT_NAMES, formatInUnit, unitOf } from '../price-unit.js';
import { priceChange } from '../output/catalog-model.js';
import { LABELS } from '../interface-texts.js';
import { barcodeOf } from './barcode.js';
import { barcodeSvg, moduleCount, moduleWidth, mm } from './barcode-svg.js';
import { firstLabel, labelPages, labelPlaces } from './label-layouts.js';

// The blank edge inside a label, kept clear of print (a label is never cut exactly on its line).
const PADDING = 1.5;
// Line height, in font sizes.
const LINE = 1.2;
// The shortest bars worth printing, in mm.
const MIN_BAR = 5;
// Font sizes in mm on a label 37 mm high; other heights scale them.
const FONT = { store: 2.4, name: 3.4, price: 4.4, foot: 2.3 };
// A letter's average advance in font sizes, a little over that of the page's fonts, so that a name
// judged to fit two lines does.
const ADVANCE = 0.56;
// A name is made smaller in these steps down to this share of its full size.
const NAME_STEP = 0.92;
const NAME_FLOOR = 0.55;

const round = (value) => Number(value.toFixed(2));

// The lines `text` takes wrapped at word breaks into lines of `perLine` letters; a word longer than
// a line takes lines of its own.
function wrappedLines(text, perLine) {
  let lines = 0;
  let used = 0;
  for (const word of text.split(/\s+/).filter(Boolean)) {
    if (used && used + 1 + word.length <= perLine) {
      used += 1 + word.length;
    } else {
      lines += Math.max(1, Math.ceil(word.length / perLine));
      used = word.length % perLine || perLine;
    }
  }
  return lines;
}

// The font size in mm that fits a product's name into two lines `width` mm wide, from `largest`
// down; the smallest step when even that takes more (the label then shows the first two lines
// whole, never part of a letter).
export function nameFontSize(name, width, largest) {
  let size = largest;
  while (size * NAME_STEP >= largest * NAME_FLOOR && wrappedLines(String(name ?? ''), width / (size * ADVANCE)) > 2) {
    size *= NAME_STEP;
  }
  return round(size);
}

// The look every label of a layout shares: font sizes in mm and the height of the barcode's row,
// the fonts made smaller until the shown rows leave the barcode at least its shortest bars.
export function labelLook(layout, show) {
  let scale = Math.min(1.2, Math.max(0.6, layout.height / 37));
  for (;;) {
    const fonts = Object.fromEntries(Object.entries(FONT).map(([part, size]) => [part, round(size * scale)]));
    const rows = [
      show.store ? fonts.store : 0,
      show.name ? 2 * fonts.name : 0,
      show.price ? fonts.price : 0,
      show.code || show.date ? fonts.foot : 0,
    ].reduce((sum, size) => sum + size * LINE, 0);
    const bar = round(layout.height - 2 * PADDING - rows);
    if (!show.barcode || bar >= MIN_BAR || scale < 0.45) {
      return { fonts, bar: show.barcode ? Math.max(bar, MIN_BAR) : 0, inner: round(layout.width - 2 * PADDING) };
    }
    scale *= 0.9;
  }
}

// The document's styles: pages of the layout's size without margins, each label placed by its own
// left and top.
function styleSheet(layout, look) {
  const { page, width, height } = layout;
  const { fonts } = look;
  return (
    `@page{size:${mm(page.width)} ${mm(page.height)};margin:0}` +
    'html,body{margin:0;padding:0;background:#fff}' +
    'body{font-family:Tahoma,Arial,sans-serif;color:#000;-webkit-print-color-adjust:exact;print-color-adjust:exact}' +
    // A sheet is laid out on its own, and only once it comes into view: a long run's print view is
    // ready at once, and printing lays out every sheet.
    `.sheet{position:relative;width:${mm(page.width)};height:${mm(page.height)};overflow:hidden;break-after:page;` +
    `contain:strict;content-visibility:auto;contain-intrinsic-size:${mm(page.width)} ${mm(page.height)}}` +
    '.sheet:last-child{break-after:auto}' +
    `.label{position:absolute;box-sizing:border-box;width:${mm(width)};height:${mm(height)};padding:${mm(PADDING)};` +
    `display:flex;flex-direction:column;align-items:center;justify-content:space-evenly;overflow:hidden;` +
    `text-align:center;line-height:${LINE}}` +
    `.l-store{max-width:100%;font-size:${mm(fonts.store)};white-space:nowrap;overflow:hidden;text-overflow:ellipsis}` +
    `.l-name{width:100%;max-height:${LINE * 2}em;font-weight:bold;display:-webkit-box;-webkit-box-orient:vertical;` +
    '-webkit-line-clamp:2;overflow:hidden;overflow-wrap:anywhere}' +
    `.l-price{font-size:${mm(fonts.price)};font-weight:bold;white-space:nowrap}` +
    '.l-price s{margin-inline-start:0.5em;font-size:0.7em;font-weight:normal}' +
    `.l-bar{height:${mm(look.bar)}}` +
    '.l-bar svg{display:block}' +
    `.l-foot{width:100%;display:flex;justify-content:space-around;font-size:${mm(fonts.foot)};white-space:nowrap}`
  );
}

// What a label shows of product `p`, in the shown order.
function labelContent(p, look, view) {
  const { show, unit, storeName, dateText } = view;
  let html = '';
  if (show.store) html += `<div class="l-store">${esc(storeName)}</div>`;
  if (show.name) {
    const size = nameFontSize(p.name, look.inner, look.fonts.name);
    html += `<div class="l-name" style="font-size:${mm(size)}">${esc(p.name)}</div>`;
  }
  if (show.price) {
    const old = show.oldPrice && priceChange(p) ? `<s>${esc(formatInUnit(p.previousPrice, unit))}</s>` : '';
    const now = amount(p.price) ? `${esc(formatInUnit(p.price, unit))} ${UNIT_NAMES[unit]}` : '';
    html += `<div class="l-price">${now}${old}</div>`;
  }
  if (show.barcode) {
    const barcode = barcodeOf(p.sku);
    const bars = barcode ? barcodeSvg(barcode, moduleWidth(moduleCount(barcode), look.inner), look.bar) : '';
    html += `<div class="l-bar">${bars}</div>`;
  }
  if (show.code || show.date) {
    html += `<div class="l-foot">${show.code ? ltrText(p.sku) : ''}${show.date ? `<span>${dateText}</span>` : ''}</div>`;
  }
  return html;
}

const placed = (cls, place) => `<div class="${cls}" style="left:${mm(place.x)};top:${mm(place.y)}">`;

// Everything the labels of one run share: the layout's look, what they show, the unit and the date.
function runOf({ layout, show, settings, date }) {
  return {
    look: labelLook(layout, show),
    view: { show, unit: unitOf(settings), storeName: settings.storeName ?? '', dateText: fmtDate(date) },
  };
}

function head(layout, look, extraStyle = '') {
  return (
    '<!doctype html><html lang="fa" dir="rtl"><head><meta charset="utf-8">' +
    `<title>${esc(LABELS.documentTitle)}</title><style>${styleSheet(layout, look)}${extraStyle}</style></head><body>`
  );
}

// The print document of `products` as parts, a page each: `copies` labels of every product, the
// first sheet from label `start`, showing the parts `show` turns on, priced in the settings' unit
// and dated `date`.
export function* labelDocumentParts({ products, layout, start = 1, copies = 1, show, settings, date = new Date() }) {
  const { look, view } = runOf({ layout, show, settings, date });
  yield head(layout, look);
  for (const page of labelPages(products, layout, { start, copies })) {
    yield `<div class="sheet">${page.map((label) => `${placed('label', label)}${labelContent(label.item, look, view)}</div>`).join('')}</div>`;
  }
  yield '</body></html>';
}

// The first page as the dialog shows it: the same labels, with every place outlined and the empty
// ones numbered, so that a partly used sheet can be matched against the one in hand.
export function labelPreviewDocument({ products, layout, start = 1, copies = 1, show, settings, date = new Date() }) {
  const { look, view } = runOf({ layout, show, settings, date });
  const [first = []] = labelPages(products, layout, { start, copies });
  const skipped = firstLabel(layout, start) - 1;
  const frames = labelPlaces(layout)
    .map(
      (place, i) =>
        `${placed('frame', place)}${i < skipped || i >= skipped + first.length ? faDigits(i + 1) : ''}</div>`,
    )
    .join('');
  const labels = first
    .map((label) => `${placed('label', label)}${labelContent(label.item, look, view)}</div>`)
    .join('');
  const frameStyle =
    `.frame{position:absolute;box-sizing:border-box;width:${mm(layout.width)};height:${mm(layout.height)};` +
    'border:0.3mm dashed #8fa3ad;color:#8fa3ad;font-size:3mm;padding:1mm}';
  return `${head(layout, look, frameStyle)}<div class="sheet">${frames}${labels}</div></body></html>`;
}
