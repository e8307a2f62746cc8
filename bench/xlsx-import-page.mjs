// The page side of the import benchmark: the import's own modules, timed phase by phase on a
// list made in the page (the merge with the row-by-row account and the change report), the CSV
// reader on the same rows, and SheetJS reading the same bytes for reference.
import { readWorkbookTable } from '../web/src/excel/xlsx-read.js';
import { columnLinks } from '../web/src/excel/xlsx-parts.js';
import { readLayout } from '../web/src/excel/xlsx-layout.js';
import { mergeRows } from '../web/src/excel/xlsx-merge.js';
import { takeSnapshot, changeReport } from '../web/src/excel/xlsx-report.js';
import { importAccount } from '../web/src/excel/import-account.js';
import { readCsvTable } from '../web/src/excel/csv-read.js';
import { saveAll, saveMany } from '../web/src/store.js';
import { shopProducts } from './xlsx-import-data.mjs';

/* global XLSX -- SheetJS, put on the page by its own script tag */

const bytesOf = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));

window.importBench = {
  // One import of the workbook into a fresh list of `count` products, stored first. `wholeSet`
  // writes the whole list twice instead of the changed records.
  async run(base64, count, wholeSet) {
    const bytes = bytesOf(base64);
    const products = shopProducts(count);
    await saveAll(products);
    const t0 = performance.now();
    const table = await readWorkbookTable(bytes);
    const t1 = performance.now();
    const snapshot = takeSnapshot(products);
    const layout = readLayout(table.rows);
    const merged = mergeRows(products, table.rows, layout, columnLinks(table, layout.columns.link));
    const account = importAccount(merged, table.rowNumbers, { fileName: 'bench.xlsx', at: new Date().toISOString() });
    const report = changeReport(products, snapshot, new Date().toISOString());
    const t2 = performance.now();
    if (wholeSet) {
      await saveAll(products);
      await saveAll(products);
    } else {
      await saveMany(merged.written);
      await saveMany(report.marked);
    }
    const t3 = performance.now();
    return {
      read: t1 - t0,
      mergeReport: t2 - t1,
      storage: t3 - t2,
      counts: { ...merged.counts, ...report.counts },
      accountRows: account.rows.length,
      written: merged.written.length + report.marked.length,
    };
  },

  // Reading the same rows saved as a UTF-8 CSV file: decoding, separator and records.
  csv(base64) {
    const bytes = bytesOf(base64);
    const t0 = performance.now();
    const table = readCsvTable(bytes.buffer);
    return { read: performance.now() - t0, rows: table.rows.length };
  },

  sheetJs(base64) {
    const bytes = bytesOf(base64);
    const t0 = performance.now();
    const workbook = XLSX.read(bytes, { type: 'array' });
    const elapsed = performance.now() - t0;
    if (!workbook.SheetNames.length) throw new Error('SheetJS read no sheet');
    return elapsed;
  },
};
