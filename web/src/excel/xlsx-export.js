// The Excel workbook of the products the list shows: one right-to-left worksheet with a frozen
// header row, merged category heading rows, a link per product and A4 print settings, packed by
// our own ZIP writer. Everything but exportXlsx is pure.
import { downloadBlob } from '../dom.js';
import { normalizedUrl } from '../helpers.js';
import { categoryLabel } from '../product.js';
import { sortProducts } from '../product-set-rules.js';
import { makeZip } from '../output/zip.js';
import {
  XLSX_TYPE, STYLE_PRICE, lettered, headerRow, dataRow, headingRow, sheetWorkbookParts,
} from './xlsx-sheet.js';
import { toUnit, unitOf, withUnit } from '../price-unit.js';

const XLSX_NAME = 'Tarnelo-Price-List.xlsx';
const SHEET_NAME = 'لیست قیمت';
const LINK_TEXT = 'مشاهده محصول';

// The product's link as the catalogue links to it (a scheme put in front of an address without
// one, which spreadsheet programs would take for a file path); none when it is empty.
const linkOf = (p) => normalizedUrl(p.url);

// Headings and amounts in the unit of the settings; the import reads a Toman heading back as Toman.
const priceColumn = (label, field, unit) => ({
  header: withUnit(label, unit),
  width: 22,
  kind: 'number',
  style: STYLE_PRICE,
  value: (p) => toUnit(p[field], unit),
});

// The prices that "all prices" adds after the sale price, with headings the import reads back.
const FURTHER_PRICES = [
  ['قیمت تخفیفدار', 'discountPrice'],
  ['قیمت خرید', 'purchasePrice'],
  ['قیمت همکاری', 'wholesalePrice'],
  ['قیمت مصرفکننده', 'consumerPrice'],
];

// The columns in order: eight, or twelve with all prices (`exportPrices` "all").
function columnsFor(exportPrices, unit) {
  const further = exportPrices === 'all' ? FURTHER_PRICES : [];
  return lettered([
    { header: 'ردیف', width: 9, kind: 'number', value: (p, n) => n },
    { header: 'لینک محصول', width: 22, value: (p) => (linkOf(p) !== '' ? LINK_TEXT : '') },
    { header: 'کد یا مدل', width: 20, value: (p) => p.sku },
    { header: 'نام کالا', width: 48, value: (p) => p.name },
    { header: 'توضیحات', width: 42, value: (p) => p.description },
    { header: 'دستهبندی', width: 28, value: (p, n, category) => category },
    priceColumn('قیمت', 'price', unit),
    ...further.map(([label, field]) => priceColumn(label, field, unit)),
    { header: 'وضعیت', width: 18, value: (p) => p.status },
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
// the price columns and their unit.
export function workbookParts(products, settings = {}) {
  const columns = columnsFor(settings.exportPrices ?? 'sale', unitOf(settings));
  // By category (absent or empty first), then by name, for "fa", stably: the list's category order.
  const layout = sheetRows(sortProducts(products, 'category'), columns);
  return sheetWorkbookParts({ sheetName: SHEET_NAME, columns, ...layout });
}

// The toolbar's "خروجی Excel": the products the list shows, as a workbook download.
export function exportXlsx(shown, settings) {
  downloadBlob(makeZip(workbookParts(shown, settings), XLSX_TYPE), XLSX_NAME, XLSX_TYPE);
}
