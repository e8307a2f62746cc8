// Workbook files for the import tests, written by independent writers (exceljs, SheetJS) and, for
// the parts no writer produces on request, assembled by hand from XML parts with JSZip.
import ExcelJS from 'exceljs';
import XLSX from 'xlsx';
import JSZip from 'jszip';

export const XLSX_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

// exceljs: `fill(worksheet)` writes the cells. Strings go to the shared-strings part.
export async function excelJsWorkbook(fill) {
  const workbook = new ExcelJS.Workbook();
  fill(workbook.addWorksheet('کالاها'));
  return Buffer.from(await workbook.xlsx.writeBuffer());
}

// SheetJS: rows of values, plus cells given as SheetJS cell objects by reference (formulas with
// their cached values, booleans). `sharedStrings` chooses between the shared-strings part and
// text stored in the cells themselves.
export function sheetJsWorkbook(rows, { cells = {}, sharedStrings = true } = {}) {
  const sheet = XLSX.utils.aoa_to_sheet(rows);
  Object.assign(sheet, cells);
  const range = XLSX.utils.decode_range(sheet['!ref']);
  for (const ref of Object.keys(cells)) {
    const at = XLSX.utils.decode_cell(ref);
    range.e.r = Math.max(range.e.r, at.r);
    range.e.c = Math.max(range.e.c, at.c);
  }
  sheet['!ref'] = XLSX.utils.encode_range(range);
  const workbook = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(workbook, sheet, 'Sheet1');
  return XLSX.write(workbook, { type: 'buffer', bookType: 'xlsx', bookSST: sharedStrings });
}

const MAIN_NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const REL_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const PKG_REL_NS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const DECL = '<?xml version="1.0" encoding="UTF-8"?>';

export const workbookXml = (sheets = '<sheet name="S" sheetId="1" r:id="rId1"/>') =>
  `${DECL}<workbook xmlns="${MAIN_NS}" xmlns:r="${REL_NS}"><sheets>${sheets}</sheets></workbook>`;

export const relsXml = (relationships) =>
  `${DECL}<Relationships xmlns="${PKG_REL_NS}">${relationships}</Relationships>`;

export const worksheetXml = (sheetData, after = '') =>
  `${DECL}<worksheet xmlns="${MAIN_NS}" xmlns:r="${REL_NS}"><sheetData>${sheetData}</sheetData>${after}</worksheet>`;

export const sharedStringsXml = (items) => `${DECL}<sst xmlns="${MAIN_NS}">${items}</sst>`;

// Escapes text for the hand-made parts.
const x = (s) => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// An inline-string cell and a number cell, as our own writer and some others store them.
export const inlineCell = (ref, text) => `<c r="${ref}" t="inlineStr"><is><t>${x(text)}</t></is></c>`;
export const numberCell = (ref, n) => `<c r="${ref}"><v>${n}</v></c>`;
export const row = (r, cells) => `<row r="${r}">${cells.join('')}</row>`;

// A package from its parts: { entry name: text }. The default workbook, its relationships and a
// worksheet at the usual place are filled in unless given (or given as null to leave them out).
export async function handMadeWorkbook(parts) {
  const all = {
    'xl/workbook.xml': workbookXml(),
    'xl/_rels/workbook.xml.rels': relsXml(
      `<Relationship Id="rId1" Type="${REL_NS}/worksheet" Target="worksheets/sheet1.xml"/>`,
    ),
    ...parts,
  };
  const zip = new JSZip();
  for (const [name, text] of Object.entries(all)) if (text !== null) zip.file(name, text);
  return zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
}
