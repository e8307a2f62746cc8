// Recognising which columns of an imported worksheet feed which product fields: by a header row
// found among the first rows, or by the fixed layout of older price lists that have no header.
// Pure: rows of cell texts in, a column map out.
import { foldArabicLetters } from '../persian-text.js';
import { toAsciiDigits } from '../digits.js';
import { RIAL, TOMAN } from '../price-unit.js';
import { IMPORT } from '../interface-texts.js';
import { PRICE_FIELDS, SALE_PRICE, priceField } from '../price-fields.js';
import { IMPORT_COLUMNS } from './import-columns.js';
import { holdsQuantities } from './cell-number.js';

// Marks that Persian text carries between word parts, read as the space they stand for.
const JOINER_MARKS = /[\u200C\u200F\uFEFF]/g;
const WHITESPACE_RUNS = /\s+/g;

// Headings and status texts are compared in this form: joiner marks as spaces, whitespace runs as
// one space, no surrounding spaces, lower case, Arabic yeh and kaf as Persian, digits as ASCII.
export function comparableText(s) {
  if (s === undefined || s === null || s === '') return '';
  const spaced = String(s).replace(JOINER_MARKS, ' ').replace(WHITESPACE_RUNS, ' ').trim().toLowerCase();
  return toAsciiDigits(foldArabicLetters(spaced));
}

// A cell's text without surrounding white space; dates and serial numbers stay as stored.
export function excelSerialToText(v) {
  return v === undefined || v === null ? '' : String(v).trim();
}

// Accepted heading texts per column, most specific first: the order decides between columns.
export const HEADINGS = Object.fromEntries(IMPORT_COLUMNS.map((c) => [c.column, c.accepted]));

// The sale price's column, the further prices' columns, and the headings that are never the sale
// price's (a discount is no sale price).
const SALE = priceField(SALE_PRICE).column;
const FURTHER_PRICES = PRICE_FIELDS.filter((p) => p.field !== SALE_PRICE).map((p) => p.column);
const NOT_SALE_HEADINGS = PRICE_FIELDS.filter((p) => p.notSalePrice).flatMap((p) => p.accepted);

// Price columns whose heading names Toman hold Toman amounts (our own export in Toman writes
// "قیمت (تومان)"); every other price column holds Rial.
const TOMAN_WORD = 'تومان';

function priceUnits(header, columns) {
  const units = {};
  for (const { column } of PRICE_FIELDS) {
    const col = columns[column];
    units[column] = col >= 0 && comparableText(header[col]).includes(TOMAN_WORD) ? TOMAN : RIAL;
  }
  return units;
}

// Older price lists without a header row: status A, price C, name D, category E, link F.
const LEGACY_COLUMNS = Object.fromEntries(IMPORT_COLUMNS.map((c) => [c.column, c.legacyColumn]));

const HEADER_SEARCH_ROWS = 20;
const LEGACY_SEARCH_ROWS = 8;

// The text of a row's column, empty when the row does not hold it (or there is no such column).
export function cellText(row, col) {
  if (col < 0) return '';
  const text = row[col];
  return text === undefined ? '' : text;
}

// Column indexes of the cells a row holds, ascending. A row is a sparse array: a single cell far
// to the right must not make us walk every empty column before it.
function presentColumns(row) {
  return Object.keys(row).map(Number);
}

// The column whose heading holds the earliest accepted text of the list, leftmost on a tie; -1.
export function pickCol(headerCells, accepted) {
  const headings = presentColumns(headerCells).map((col) => [col, comparableText(headerCells[col])]);
  for (const text of accepted) {
    for (const [col, heading] of headings) {
      if (heading.includes(text)) return col;
    }
  }
  return -1;
}

// A row reads as the header when its cells together name a product and a price, model or product.
function looksLikeHeader(row) {
  const text = comparableText(
    presentColumns(row)
      .map((col) => row[col])
      .join(' '),
  );
  return text.includes('نام') && (text.includes('قیمت') || text.includes('مدل') || text.includes('محصول'));
}

function looksLikeLegacyRow(row) {
  return [3, 4, 5].every((col) => excelSerialToText(cellText(row, col)) !== '');
}

// The header's cells without the columns in `left`.
function without(header, left) {
  const rest = [];
  for (const col of presentColumns(header)) if (!left.has(col)) rest[col] = header[col];
  return rest;
}

// The sale price's column, never one headed as a discount. Its accepted texts also occur in the
// further prices' headings ("قیمت مصرف" in a consumer price column, "قیمت" in all of them), so it
// is sought first outside their columns; when only such a column names a price, that column gives
// the sale price as well as its own, in the order of the sale price's headings (the consumer, then
// the partner price).
function saleColumn(header, columns) {
  const barred = new Set(
    presentColumns(header).filter((col) =>
      NOT_SALE_HEADINGS.some((text) => comparableText(header[col]).includes(text)),
    ),
  );
  const own = new Set(barred);
  for (const field of FURTHER_PRICES) if (columns[field] >= 0) own.add(columns[field]);
  const sale = pickCol(without(header, own), HEADINGS[SALE]);
  return sale >= 0 ? sale : pickCol(without(header, barred), HEADINGS[SALE]);
}

// The quantity's column: the availability column, or else a column of its own, when its heading
// names no status and every non-empty cell below it is a number; -1 when there is none.
const STATUS_WORD = 'وضعیت';

function quantityColumn(header, columns, dataRows) {
  const candidates = [columns.status, columns.quantity];
  const found = candidates.find(
    (col) => col >= 0 && !comparableText(header[col]).includes(STATUS_WORD) && holdsQuantities(dataRows, col),
  );
  return found ?? -1;
}

// The column of every field in the header row, whose data rows are `dataRows`.
function headerColumns(header, dataRows) {
  const columns = {};
  for (const [field, accepted] of Object.entries(HEADINGS)) columns[field] = pickCol(header, accepted);
  columns[SALE] = saleColumn(header, columns);
  columns.quantity = quantityColumn(header, columns, dataRows);
  return columns;
}

// The column map of the table, the unit of each price column and the index of its first data
// row. Throws, with the message the
// user sees, when the table has no data or neither layout fits.
export function readLayout(rows) {
  if (rows.length < 2) throw new Error(IMPORT.noData);
  const searched = rows.slice(0, HEADER_SEARCH_ROWS);
  const headerIndex = searched.findIndex(looksLikeHeader);
  if (headerIndex >= 0) {
    const columns = headerColumns(rows[headerIndex], rows.slice(headerIndex + 1));
    return { columns, units: priceUnits(rows[headerIndex], columns), firstRow: headerIndex + 1 };
  }
  if (!rows.slice(0, LEGACY_SEARCH_ROWS).some(looksLikeLegacyRow)) throw new Error(IMPORT.noLayout);
  return { columns: { ...LEGACY_COLUMNS }, units: priceUnits([], LEGACY_COLUMNS), firstRow: 0 };
}
