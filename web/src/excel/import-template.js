// The import template: a CSV file of one heading line, the import's columns in order, which the
// import reads back column by column.
import { downloadBlob } from '../dom.js';
import { IMPORT_COLUMNS } from './import-columns.js';

const TEMPLATE_NAME = 'قالب-ورود-کالا.csv';

// The heading line, marked as UTF-8 so that spreadsheets read it right.
export function templateText() {
  return (
    '\uFEFF' +
    templateColumns()
      .map((c) => c.templateHeading)
      .join(',') +
    '\n'
  );
}

// The columns the template heads, in its order.
export function templateColumns() {
  return IMPORT_COLUMNS.filter((c) => c.templateHeading !== null);
}

export function downloadExcelTemplate() {
  downloadBlob(templateText(), TEMPLATE_NAME, 'text/csv;charset=utf-8');
}
