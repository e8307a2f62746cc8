// How the account of an import is shown: the dialog's sections and rows as markup, the text each
// row is searched by, and the workbook of its rows. Pure: no DOM, no storage.
import { esc, fmt } from '../helpers.js';
import { IMPORT, COMMON, FRAME } from '../interface-texts.js';
import { lettered, headerRow, dataRow, sheetWorkbookParts } from './xlsx-sheet.js';
import { SECTIONS } from './import-account.js';
import { isPriceField } from '../price-fields.js';
import { RIAL, UNIT_NAMES, formatInUnit, toUnit } from '../price-unit.js';

const EMPTY_VALUE = '—';
const ARROW = ' ← ';

// The account's counts in the order the dialog shows them.
const COUNTS = ['added', 'updated', 'unchanged', 'skipped'];

// A field's value as shown: prices in `unit` with its word, numbers in the page's digits (`plain`: as plain decimals, for a workbook), absent or empty as a dash.
function shownValue(field, value, unit, plain) {
  if (value === null || value === undefined || value === '') return EMPTY_VALUE;
  if (isPriceField(field)) return `${plain ? toUnit(value, unit) : formatInUnit(value, unit)} ${UNIT_NAMES[unit]}`;
  if (typeof value === 'number') return plain ? String(value) : fmt(value);
  return String(value);
}

// What a row says beyond its code and name, as plain text parts: each change "field: old ← new",
// a new product's prices, or the reason of a skip; amounts in `unit`, in plain digits if `plain`.
export function rowDetails(row, unit = RIAL, plain = false) {
  const shown = (field, value) => shownValue(field, value, unit, plain);
  if (row.kind === 'skipped') return [row.reason];
  if (row.kind === 'added') {
    return Object.entries(row.prices).map(([field, value]) => `${IMPORT.fieldNames[field]}: ${shown(field, value)}`);
  }
  return row.changes.map(
    ([field, before, after]) => `${IMPORT.fieldNames[field]}: ${shown(field, before)}${ARROW}${shown(field, after)}`,
  );
}

// The text the search box matches a row against (lower case): its number, code, name and details,
// amounts in `unit`.
export function rowSearchText(row, unit = RIAL) {
  return [String(row.row), fmt(row.row), row.sku, row.name, ...rowDetails(row, unit), ...rowDetails(row, unit, true)]
    .join(' ')
    .toLowerCase();
}

function rowMarkup(row, index, unit) {
  const details = rowDetails(row, unit)
    .map((d) => `<span>${esc(d)}</span>`)
    .join('');
  return (
    `<tr data-index="${index}"><td class="report-row">${fmt(row.row)}</td><td>${esc(row.sku)}</td>` +
    `<td class="report-name">${esc(row.name)}</td><td class="report-details">${details}</td></tr>`
  );
}

// The rows at `indexes` (into `account.rows`) by section, in section order.
function sectionRows(account, indexes = account.rows.keys()) {
  const bySection = new Map(SECTIONS.map((kind) => [kind, []]));
  for (const i of indexes) bySection.get(account.rows[i].kind).push(i);
  return bySection;
}

// Rows drawn per section: a list of thousands of rows would take seconds to draw, and the search
// box (or the workbook download) reaches the rest.
export const SHOWN_PER_SECTION = 200;

// The heading row of every section's table.
const SECTION_HEAD = `<tr>${[COMMON.rowNumber, COMMON.code, COMMON.productName, IMPORT.detailsHeading]
  .map((heading) => `<th>${esc(heading)}</th>`)
  .join('')}</tr>`;

// One section per kind, each a titled table of the rows at `indexes` (rows numbered as in the
// file), at most SHOWN_PER_SECTION of them, amounts in `unit`. While `searching`, a section without
// rows is hidden.
export function sectionsMarkup(account, indexes, searching = false, unit = RIAL) {
  const bySection = sectionRows(account, indexes);
  return SECTIONS.map((kind) => {
    const found = bySection.get(kind);
    const rows = found
      .slice(0, SHOWN_PER_SECTION)
      .map((i) => rowMarkup(account.rows[i], i, unit))
      .join('');
    const more =
      found.length > SHOWN_PER_SECTION
        ? `<div class="report-more">${esc(IMPORT.moreRows(found.length - SHOWN_PER_SECTION))}</div>`
        : '';
    return (
      `<section class="report-section" data-kind="${kind}"${searching && !found.length ? ' hidden' : ''}>` +
      `<h3>${esc(IMPORT.sectionTitles[kind])} <span class="report-section-count">(${fmt(found.length)})</span></h3>` +
      `<table><thead>${SECTION_HEAD}</thead>` +
      `<tbody>${rows}</tbody></table>${more}</section>`
    );
  }).join('');
}

export function countsMarkup(counts) {
  return COUNTS.map(
    (key) => `<div class="stat"><span>${esc(IMPORT.countLabels[key])}</span><b>${fmt(counts[key])}</b></div>`,
  ).join('');
}

// The workbook's columns over its lines ({ row, section, sku, name, details }).
const REPORT_COLUMNS = lettered([
  { header: IMPORT.fileRowHeading, width: 11, kind: 'count', value: (line) => line.row },
  { header: IMPORT.sectionHeading, width: 18, value: (line) => line.section },
  { header: COMMON.code, width: 18, value: (line) => line.sku },
  { header: COMMON.productName, width: 40, value: (line) => line.name },
  { header: IMPORT.detailsHeading, width: 80, value: (line) => line.details },
]);

const accountLine = (row, unit) => ({
  row: row.row,
  section: IMPORT.sectionTitles[row.kind],
  sku: row.sku,
  name: row.name,
  details: rowDetails(row, unit, true).join('؛ '),
});

// A product the file left out has no row in the file and no details, so those cells stay empty.
const missingLine = (item) => ({
  row: null,
  section: FRAME.notInFileTitle,
  sku: item.sku,
  name: item.name,
  details: '',
});

// The account's rows as a one-sheet workbook, in section order, then the products the file left
// out (an account kept before they were listed has none); numbers in plain digits and amounts in
// `unit`.
export function reportWorkbookParts(account, unit = RIAL) {
  const lines = [...sectionRows(account).values()].flatMap((indexes) =>
    indexes.map((i) => accountLine(account.rows[i], unit)),
  );
  for (const item of account.missing ?? []) lines.push(missingLine(item));
  const rows = [headerRow(REPORT_COLUMNS), ...lines.map((line, i) => dataRow(REPORT_COLUMNS, i + 2, line))];
  return sheetWorkbookParts({ sheetName: IMPORT.reportSheetName, columns: REPORT_COLUMNS, rows });
}

// The download's name: fixed words and the import's UTC date.
export function reportFileName(account) {
  return `Tarnelo-Import-Report-${String(account.at).slice(0, 10)}.xlsx`;
}
