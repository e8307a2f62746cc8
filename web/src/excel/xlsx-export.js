// The Excel workbook of the products the list shows: one right-to-left worksheet with a frozen
// header row, merged category heading rows, a link per product and A4 print settings, packed by
// our own ZIP writer. Everything but exportXlsx is pure.
import { downloadBlob } from '../dom.js';
import { normalizedUrl } from '../helpers.js';
import { categoryLabel, isAbsent } from '../product.js';
import { sortProducts } from '../product-set-rules.js';
import { makeZip } from '../output/zip.js';
import { XLSX_TYPE, STYLE_PRICE, lettered, headerRow, dataRow, headingRow, sheetWorkbookParts } from './xlsx-sheet.js';
import { toUnit, unitOf, withUnit } from '../price-unit.js';
import { PRICE_FIELDS, SALE_PRICE, priceField } from '../price-fields.js';
import { importColumn } from './import-columns.js';

const XLSX_NAME = 'Tarnelo-Price-List.xlsx';
const SHEET_NAME = 'لیست قیمت';
const LINK_TEXT = 'مشاهده محصول';

// The product's link as the catalogue links to it (a scheme put in front of an address without
// one, which spreadsheet programs would take for a file path); none when it is empty.
const linkOf = (p) => normalizedUrl(p.url);

// Headings and amounts in the unit of the settings; the import reads a Toman heading back as Toman.
const priceColumn = ({ field, exportHeading }, unit) => ({
  header: withUnit(exportHeading, unit),
  width: 22,
  kind: 'number',
  style: STYLE_PRICE,
  value: (p) => toUnit(p[field], unit),
});

// A column of a record field, headed as the import reads it back.
const fieldColumn = (field, width, value = (p) => p[field]) => ({
  header: importColumn(field).exportHeading,
  width,
  value,
});

// The prices that "all prices" adds after the sale price.
const FURTHER_PRICES = PRICE_FIELDS.filter((p) => p.field !== SALE_PRICE);

// The stock quantity, where an import brought one.
const hasQuantity = (p) => !isAbsent(p.quantity);

// A cost in a currency, where a product has one.
const hasCost = (p) => !isAbsent(p.costAmount) || Boolean(p.costRate);

// The columns in order: eight, or twelve with all prices (`exportPrices` "all"), and then the
// cost amount and its rate when `withCost`, the status, and the quantity when `withQuantity`.
function columnsFor(exportPrices, unit, { withQuantity, withCost }) {
  const all = exportPrices === 'all';
  const further = all ? FURTHER_PRICES : [];
  const quantity = all && withQuantity ? [{ ...fieldColumn('quantity', 14), kind: 'count' }] : [];
  const cost =
    all && withCost ? [{ ...fieldColumn('costAmount', 14), kind: 'count' }, fieldColumn('costRate', 16)] : [];
  return lettered([
    { header: 'ردیف', width: 9, kind: 'number', value: (p, n) => n },
    fieldColumn('url', 22, (p) => (linkOf(p) !== '' ? LINK_TEXT : '')),
    fieldColumn('sku', 20),
    fieldColumn('name', 48),
    fieldColumn('description', 42),
    fieldColumn('category', 28, (p, n, category) => category),
    priceColumn(priceField(SALE_PRICE), unit),
    ...further.map((price) => priceColumn(price, unit)),
    ...cost,
    fieldColumn('status', 18),
    ...quantity,
  ]);
}

// The rows of the worksheet, with the heading rows to merge and the products' links.
function sheetRows(sorted, columns) {
  const rows = [headerRow(columns)];
  const headingRows = [];
  const links = [];
  let r = 1;
  let previous = null;
  sorted.forEach((p, i) => {
    const category = categoryLabel(p);
    if (category !== previous) {
      r++;
      rows.push(headingRow(category, r));
      headingRows.push(r);
      previous = category;
    }
    r++;
    rows.push(dataRow(columns, r, p, i + 1, category));
    const url = linkOf(p);
    if (url !== '') links.push({ row: r, url });
  });
  return { rows, headingRows, links };
}

// The package's parts in archive order: six, or seven when a product has a link. `settings` choose
// the price columns and their unit; "all prices" also shows the cost in a currency and the
// quantity when a product has one.
export function workbookParts(products, settings = {}) {
  const columns = columnsFor(settings.exportPrices ?? 'sale', unitOf(settings), {
    withQuantity: products.some(hasQuantity),
    withCost: products.some(hasCost),
  });
  // By category (absent or empty first), then by name, for "fa", stably: the list's category order.
  const layout = sheetRows(sortProducts(products, 'category'), columns);
  return sheetWorkbookParts({ sheetName: SHEET_NAME, columns, ...layout });
}

// The toolbar's "خروجی Excel": the products the list shows, as a workbook download.
export function exportXlsx(shown, settings) {
  downloadBlob(makeZip(workbookParts(shown, settings), XLSX_TYPE), XLSX_NAME, XLSX_TYPE);
}
