// A workbook of one right-to-left worksheet with a frozen header row and A4 print settings,
// written as SpreadsheetML text: the price list's export and the import report's download are
// both made of it. Pure: columns and rows in, the package's parts out.
import { asText, amount, isAbsent } from '../product.js';
import { xmlEsc } from './xml-text.js';

export const XLSX_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

const XML_DECL = '<?xml version="1.0" encoding="UTF-8"?>';
const NS_MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const NS_REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const NS_PACKAGE_REL = 'http://schemas.openxmlformats.org/package/2006/relationships';
const NS_CONTENT_TYPES = 'http://schemas.openxmlformats.org/package/2006/content-types';
const MAIN_ROOT = `xmlns="${NS_MAIN}" xmlns:r="${NS_REL}"`;

// Cell formats of the styles part.
const STYLE_PLAIN = 0;
const STYLE_HEADER = 1;
const STYLE_HEADING = 2;
export const STYLE_PRICE = 3;

// The letters of a zero-based column: A to Z, then AA, AB, …
function columnLetter(index) {
  let letters = '';
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26))
    letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
  return letters;
}

// A number as written in a cell value: plain decimal, never an exponent. Anything that does not
// read as a finite number (absent, empty, a stray text from a restored backup) becomes 0, so that
// every number cell holds a valid number.
export function numberText(value) {
  const shortest = String(amount(value));
  const exp = /^(-?)(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(shortest);
  if (!exp) return shortest;
  const [, sign, lead, fraction = '', power] = exp;
  const digits = lead + fraction;
  const point = 1 + Number(power); // where the decimal point falls among the digits
  return point <= 0 ? `${sign}0.${'0'.repeat(-point)}${digits}` : sign + digits + '0'.repeat(point - digits.length);
}

// One cell: a number cell holds its value in `v`; a text cell is an inline string. A count is a
// number cell where there is a value and an empty cell where there is none (not a 0).
function cell(value, ref, kind = 'text', style = STYLE_PLAIN) {
  if (kind === 'number' || (kind === 'count' && !isAbsent(value)))
    return `<c r="${ref}" s="${style}"><v>${numberText(value)}</v></c>`;
  return `<c r="${ref}" s="${style}" t="inlineStr"><is><t>${xmlEsc(asText(value))}</t></is></c>`;
}

// Columns are { header, width, kind ('text', 'number' or 'count'), style, value(record, …) }, each given
// its letter here.
export function lettered(columns) {
  return columns.map((column, i) => ({ kind: 'text', style: STYLE_PLAIN, ...column, letter: columnLetter(i) }));
}

export function headerRow(columns) {
  return `<row r="1" ht="28" customHeight="1">${columns
    .map((c) => cell(c.header, `${c.letter}1`, 'text', STYLE_HEADER))
    .join('')}</row>`;
}

// Row `r` with one cell per column, the values taken from `valueArgs` by each column's `value`.
export function dataRow(columns, r, ...valueArgs) {
  let cells = '';
  for (const c of columns) cells += cell(c.value(...valueArgs), c.letter + r, c.kind, c.style);
  return `<row r="${r}">${cells}</row>`;
}

// A heading row: one cell in column A, merged across every column (see `headingRows`).
export function headingRow(text, r) {
  return `<row r="${r}" ht="24" customHeight="1">${cell(text, `A${r}`, 'text', STYLE_HEADING)}</row>`;
}

const relId = (i) => `rId${i + 1}`;

// `rows` are the rows' XML in order; `headingRows` the numbers of the rows merged across all
// columns; `links` the { row, url } of the hyperlinks on column B.
function worksheetXml({ columns, rows, headingRows, links }) {
  const last = columns[columns.length - 1].letter;
  const cols = columns.map((c, i) => `<col min="${i + 1}" max="${i + 1}" width="${c.width}" customWidth="1"/>`);
  const merges =
    headingRows.length === 0
      ? ''
      : `<mergeCells count="${headingRows.length}">${headingRows
          .map((r) => `<mergeCell ref="A${r}:${last}${r}"/>`)
          .join('')}</mergeCells>`;
  const hyperlinks =
    links.length === 0
      ? ''
      : `<hyperlinks>${links.map((l, i) => `<hyperlink ref="B${l.row}" r:id="${relId(i)}"/>`).join('')}</hyperlinks>`;
  return (
    `${XML_DECL}<worksheet ${MAIN_ROOT}>` +
    '<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>' +
    '<sheetViews><sheetView rightToLeft="1" workbookViewId="0" zoomScale="90">' +
    '<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>' +
    `<cols>${cols.join('')}</cols><sheetData>${rows.join('')}</sheetData>${merges}${hyperlinks}` +
    '<pageMargins left="0.2" right="0.2" top="0.35" bottom="0.35" header="0.1" footer="0.1"/>' +
    '<pageSetup paperSize="9" orientation="portrait" fitToWidth="1" fitToHeight="0"' +
    ' horizontalDpi="300" verticalDpi="300"/></worksheet>'
  );
}

function relationshipsXml(relationships) {
  return `${XML_DECL}<Relationships xmlns="${NS_PACKAGE_REL}">${relationships.join('')}</Relationships>`;
}

const relationship = (id, type, target, external = false) =>
  `<Relationship Id="${id}" Type="${NS_REL}/${type}" ` +
  `Target="${target}"${external ? ' TargetMode="External"' : ''}/>`;

function sheetRelsXml(links) {
  return relationshipsXml(links.map((l, i) => relationship(relId(i), 'hyperlink', xmlEsc(l.url), true)));
}

const CONTENT_TYPES =
  `${XML_DECL}<Types xmlns="${NS_CONTENT_TYPES}">` +
  '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
  '<Default Extension="xml" ContentType="application/xml"/>' +
  '<Override PartName="/xl/workbook.xml"' +
  ' ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>' +
  '<Override PartName="/xl/worksheets/sheet1.xml"' +
  ' ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' +
  '<Override PartName="/xl/styles.xml"' +
  ' ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>' +
  '</Types>';

const PACKAGE_RELS = relationshipsXml([relationship('rId1', 'officeDocument', 'xl/workbook.xml')]);

const workbookXml = (sheetName) =>
  `${XML_DECL}<workbook ${MAIN_ROOT}><sheets>` +
  `<sheet name="${xmlEsc(sheetName)}" sheetId="1" r:id="rId1"/></sheets></workbook>`;

const WORKBOOK_RELS = relationshipsXml([
  relationship('rId1', 'worksheet', 'worksheets/sheet1.xml'),
  relationship('rId2', 'styles', 'styles.xml'),
]);

const font = (bold, color, size) =>
  `<font>${bold ? '<b/>' : ''}${color ? `<color rgb="${color}"/>` : ''}` +
  `<sz val="${size}"/><name val="Tahoma"/></font>`;
const solidFill = (color) => `<fill><patternFill patternType="solid"><fgColor rgb="${color}"/></patternFill></fill>`;
const patternFill = (pattern) => `<fill><patternFill patternType="${pattern}"/></fill>`;
const centred = (horizontal) => `<alignment horizontal="${horizontal}" vertical="center"/>`;

// White bold header on dark blue, dark blue bold headings on a pale blue band, large bold prices.
// Excel takes the first two fills as "none" and "gray125" whatever the file says, so they are
// written as such and the two colour bands follow them: at index 1 the dark band would show in
// Excel as a grey pattern under white, unreadable header text.
const STYLES =
  `${XML_DECL}<styleSheet xmlns="${NS_MAIN}">` +
  `<fonts count="4">${font(false, '', 11)}${font(true, 'FFFFFFFF', 11)}` +
  `${font(true, 'FF0C4A6E', 12)}${font(true, 'FF17242B', 16)}</fonts>` +
  `<fills count="4">${patternFill('none')}${patternFill('gray125')}` +
  `${solidFill('FF0C4A6E')}${solidFill('FFDCEEF3')}</fills>` +
  '<borders count="1"><border/></borders><cellStyleXfs count="1"><xf/></cellStyleXfs><cellXfs count="4">' +
  '<xf xfId="0" fontId="0" fillId="0"/>' +
  `<xf xfId="0" fontId="1" fillId="2" applyFont="1" applyFill="1" applyAlignment="1">${centred('center')}</xf>` +
  `<xf xfId="0" fontId="2" fillId="3" applyFont="1" applyFill="1" applyAlignment="1">${centred('right')}</xf>` +
  `<xf xfId="0" fontId="3" fillId="0" applyFont="1" applyAlignment="1">${centred('center')}</xf>` +
  '</cellXfs></styleSheet>';

// The package's parts in archive order: six, or seven when a row has a link.
export function sheetWorkbookParts({ sheetName, columns, rows, headingRows = [], links = [] }) {
  const parts = {
    '[Content_Types].xml': CONTENT_TYPES,
    '_rels/.rels': PACKAGE_RELS,
    'xl/workbook.xml': workbookXml(sheetName),
    'xl/_rels/workbook.xml.rels': WORKBOOK_RELS,
    'xl/styles.xml': STYLES,
    'xl/worksheets/sheet1.xml': worksheetXml({ columns, rows, headingRows, links }),
  };
  if (links.length > 0) parts['xl/worksheets/_rels/sheet1.xml.rels'] = sheetRelsXml(links);
  return parts;
}
