// The workbook "گزارش تغییر قیمت": every price change in a span, one row each, oldest first, with
// the product's code and name, the price, the amounts before and after in the page's unit and the
// change in percent. Pure: histories in, the package's parts out.
import { lettered, headerRow, dataRow, sheetWorkbookParts } from '../excel/xlsx-sheet.js';
import { priceField } from '../price-fields.js';
import { toUnit, withUnit } from '../price-unit.js';
import { asText } from '../product.js';

const SHEET_NAME = 'گزارش تغییر قیمت';

// The moment as the sheet shows it: the Persian calendar in plain digits, sortable as text.
const sheetMoment = new Intl.DateTimeFormat('fa-IR-u-nu-latn', {
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
  hourCycle: 'h23',
});

export function momentText(at) {
  const part = Object.fromEntries(sheetMoment.formatToParts(new Date(at)).map((p) => [p.type, p.value]));
  return `${part.year}/${part.month}/${part.day} ${part.hour}:${part.minute}`;
}

// The change in percent, to two decimals; null when there was no amount before.
export function changePercent(from, to) {
  if (typeof from !== 'number' || typeof to !== 'number' || from === 0) return null;
  return Math.round(((to - from) / from) * 10000) / 100;
}

// The rows of the report: each change made at or after `since` (ms; every change when null) of the
// products in `products`, with its product, oldest first (products in id order at the same moment).
export function reportRows(histories, products, since = null) {
  const byId = new Map(products.map((p) => [p.id, p]));
  const rows = [];
  for (const history of histories) {
    const product = byId.get(history.id);
    if (!product) continue;
    for (const change of history.changes) {
      if (since === null || Date.parse(change.at) >= since) rows.push({ product, change });
    }
  }
  return rows.sort((a, b) => (a.change.at < b.change.at ? -1 : a.change.at > b.change.at ? 1 : 0));
}

const optionalAmount = (value, unit) => (typeof value === 'number' ? toUnit(value, unit) : null);

function columnsFor(unit) {
  return lettered([
    { header: 'تاریخ', width: 20, value: ({ change }) => momentText(change.at) },
    { header: 'کد', width: 18, value: ({ product }) => asText(product.sku) },
    { header: 'نام کالا', width: 40, value: ({ product }) => asText(product.name) },
    { header: 'قیمت', width: 20, value: ({ change }) => priceField(change.field)?.exportHeading ?? change.field },
    {
      header: withUnit('قیمت قبلی', unit),
      width: 20,
      kind: 'count',
      value: ({ change }) => optionalAmount(change.from, unit),
    },
    {
      header: withUnit('قیمت جدید', unit),
      width: 20,
      kind: 'count',
      value: ({ change }) => optionalAmount(change.to, unit),
    },
    { header: 'درصد تغییر', width: 14, kind: 'count', value: ({ change }) => changePercent(change.from, change.to) },
  ]);
}

// The report of `rows` (reportRows) as a one-sheet workbook, amounts in `unit`.
export function priceReportParts(rows, unit) {
  const columns = columnsFor(unit);
  const sheetRows = [headerRow(columns), ...rows.map((row, i) => dataRow(columns, i + 2, row))];
  return sheetWorkbookParts({ sheetName: SHEET_NAME, columns, rows: sheetRows });
}

// The download's name, by the UTC date of the moment it is made.
export function priceReportFileName(now) {
  return `Tarnelo-Price-Changes-${now.toISOString().slice(0, 10)}.xlsx`;
}
