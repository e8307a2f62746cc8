// The import template: a CSV file of one heading line, the import's columns in order, which the
// import reads back column by column.
import { downloadBlob } from '../dom.js';
import { IMPORT_COLUMNS } from './import-columns.js';

const TEMPLATE_NAME = 'قالب-ورود-کالا.csv';

// The heading line, marked as UTF-8 so that spreadsheets read it right.
export function templateText() {
  return '\uFEFF' + IMPORT_COLUMNS.map((c) => c.templateHeading).join(',') + '\n';
}

export function downloadExcelTemplate() {
  downloadBlob(templateText(), TEMPLATE_NAME, 'text/csv;charset=utf-8');
}
