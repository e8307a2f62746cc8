// Where labels go: the sheet and roll layouts in millimetres, each label's place on its page, and
// the pages a print run fills (a partly used first sheet, copies of each product). Pure.
import { toAsciiDigits } from '../digits.js';

const A4 = Object.freeze({ width: 210, height: 297 });
export const CUSTOM = 'custom';

// The A4 sheets sold for labels, their grid laid in the middle of the page as the sheets are cut.
const SHEETS = {
  '3x8': { cols: 3, rows: 8, width: 70, height: 37, gapX: 0, gapY: 0 },
  '3x7': { cols: 3, rows: 7, width: 70, height: 42.3, gapX: 0, gapY: 0 },
  '4x10': { cols: 4, rows: 10, width: 48.5, height: 25.4, gapX: 0, gapY: 0 },
  '2x7': { cols: 2, rows: 7, width: 99.1, height: 38.1, gapX: 2.5, gapY: 0 },
};

// Thermal rolls: one label a page, the page the label's own size.
const ROLLS = {
  'roll-40x30': { width: 40, height: 30 },
  'roll-50x30': { width: 50, height: 30 },
  'roll-58x40': { width: 58, height: 40 },
};

export const LAYOUT_IDS = [...Object.keys(SHEETS), ...Object.keys(ROLLS), CUSTOM];
export const DEFAULT_LAYOUT = '3x8';

// A custom sheet as it starts out: the first sheet's grid, with its margins written out.
export const DEFAULT_CUSTOM = Object.freeze({
  cols: 3,
  rows: 8,
  width: 70,
  height: 37,
  top: 0.5,
  side: 0,
  gapX: 0,
  gapY: 0,
});

const isRoll = (id) => Object.hasOwn(ROLLS, id);

// Rounded to a hundredth of a mm: sums of decimal millimetres carry float noise.
const hundredths = (value) => Math.round(value * 100) / 100;

const gridWidth = (g) => g.cols * g.width + (g.cols - 1) * g.gapX;
const gridHeight = (g) => g.rows * g.height + (g.rows - 1) * g.gapY;

// A custom sheet's measures as typed (Persian digits too) read as numbers; a box holding no number
// reads as NaN, refused by customRefusal.
export function customFromFields(fields) {
  const out = {};
  for (const key of Object.keys(DEFAULT_CUSTOM)) {
    const typed = toAsciiDigits(fields[key] ?? '').trim();
    out[key] = typed === '' ? NaN : Number(typed);
  }
  return out;
}

// Why a custom sheet cannot be printed: "count" for a column or row count that is not a whole number
// of at least one, "size" for a label without a width or height, "margin" for a negative margin or
// gap, "fit" for labels that run off the A4 page; null when it can.
export function customRefusal(custom) {
  const { cols, rows, width, height, top, side, gapX, gapY } = custom;
  if (![cols, rows].every((n) => Number.isInteger(n) && n >= 1)) return 'count';
  if (![width, height].every((n) => Number.isFinite(n) && n > 0)) return 'size';
  if (![top, side, gapX, gapY].every((n) => Number.isFinite(n) && n >= 0)) return 'margin';
  const fits = side + gridWidth(custom) <= A4.width + 0.005 && top + gridHeight(custom) <= A4.height + 0.005;
  return fits ? null : 'fit';
}

// The layout of `id`: the page's size, the grid (columns, rows, label size and gaps) and the top and
// side margins to the first label, all in mm. `custom` gives the custom sheet's measures.
export function layoutOf(id, custom = DEFAULT_CUSTOM) {
  if (isRoll(id)) {
    const { width, height } = ROLLS[id];
    return {
      id,
      roll: true,
      page: { width, height },
      cols: 1,
      rows: 1,
      width,
      height,
      gapX: 0,
      gapY: 0,
      top: 0,
      side: 0,
    };
  }
  if (id === CUSTOM) return { id, roll: false, page: A4, ...custom };
  const grid = SHEETS[id] ?? SHEETS[DEFAULT_LAYOUT];
  return {
    id: SHEETS[id] ? id : DEFAULT_LAYOUT,
    roll: false,
    page: A4,
    ...grid,
    top: hundredths((A4.height - gridHeight(grid)) / 2),
    side: hundredths((A4.width - gridWidth(grid)) / 2),
  };
}

const labelsPerPage = (layout) => layout.cols * layout.rows;

// The places of a page's labels in their order, each its left and top edge in mm from the page's
// top left corner: row by row from the top, each row read from the right as Persian is read.
export function labelPlaces(layout) {
  const places = [];
  for (let row = 0; row < layout.rows; row++) {
    for (let col = 0; col < layout.cols; col++) {
      const right = layout.side + col * (layout.width + layout.gapX) + layout.width;
      places.push({
        x: hundredths(layout.page.width - right),
        y: hundredths(layout.top + row * (layout.height + layout.gapY)),
      });
    }
  }
  return places;
}

// A typed count of at least one (Persian digits too); anything else reads as 1.
export function wholeCountFrom(text) {
  const n = Number(toAsciiDigits(text ?? '').trim());
  return Number.isInteger(n) && n >= 1 ? n : 1;
}

// The first label to print on the first page: 1 on a roll, and never past the page's last label.
export const firstLabel = (layout, start) => (layout.roll ? 1 : Math.min(Math.max(1, start), labelsPerPage(layout)));

// How many pages `count` products fill, `copies` labels each, starting at label `start`.
export function pageCount(count, layout, { start = 1, copies = 1 } = {}) {
  if (!count) return 0;
  return Math.ceil((firstLabel(layout, start) - 1 + count * copies) / labelsPerPage(layout));
}

// The pages, one at a time: each an array of { x, y, item } for the labels it carries, `copies`
// labels of each item in turn, the first page starting at label `start` (the ones before it stay
// empty). `items` is iterated once, lazily.
export function* labelPages(items, layout, { start = 1, copies = 1 } = {}) {
  const places = labelPlaces(layout);
  let at = firstLabel(layout, start) - 1;
  let page = [];
  for (const item of items) {
    for (let k = 0; k < copies; k++) {
      page.push({ ...places[at], item });
      if (++at === places.length) {
        yield page;
        page = [];
        at = 0;
      }
    }
  }
  if (page.length) yield page;
}
