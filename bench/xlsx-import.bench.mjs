// Importing a workbook of 5,000 and 10,000 rows into a list of the same size (half the rows match
// by code, a quarter by name, a quarter are new), in headless Chromium: reading the workbook,
// merging with the row-by-row account plus the change report, reading the same rows as CSV, and
// the storage writes (the changed records, as the import
// writes them, next to rewriting the whole list twice); and SheetJS reading the same file.
//
// The workbook is written by exceljs, with shared strings as spreadsheet programs write them. The
// page is a bare file holding JSZip, SheetJS and the import's modules, so no host is needed and no
// other part of the app reacts to the writes.
import { build } from 'esbuild';
import ExcelJS from 'exceljs';
import Papa from 'papaparse';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchBrowser } from '../tests/e2e/harness.mjs';
import { HEADER, PICTURE_KB, workbookRows } from './xlsx-import-data.mjs';
import { median } from './median.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const SIZES = [5000, 10000];
const RUNS = 5;
const GOAL_MS = 1000;
const GOAL_RATIO = 2;
const CSV_GOAL_MS = 500;

// The same rows as a CSV file, as a spreadsheet program saves it (UTF-8 with its mark).
const csvBase64 = (count) =>
  Buffer.from('\uFEFF' + Papa.unparse([HEADER, ...workbookRows(count)]), 'utf8').toString('base64');

async function workbookBase64(count) {
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet('لیست');
  sheet.addRow(HEADER);
  for (const row of workbookRows(count)) sheet.addRow(row);
  return Buffer.from(await workbook.xlsx.writeBuffer()).toString('base64');
}

async function benchPage(dir) {
  const bundle = await build({
    entryPoints: [join(root, 'bench', 'xlsx-import-page.mjs')],
    bundle: true,
    format: 'iife',
    target: 'es2020',
    charset: 'utf8',
    write: false,
    logLevel: 'silent',
  });
  const script = (file) => `<script>${readFileSync(join(root, 'node_modules', file), 'utf8')}</script>`;
  const file = join(dir, 'import-bench.html');
  writeFileSync(
    file,
    '<!doctype html><meta charset="utf-8">' +
      script('jszip/dist/jszip.min.js') +
      script('xlsx/dist/xlsx.full.min.js') +
      `<script>${bundle.outputFiles[0].text}</script>`,
  );
  return pathToFileURL(file).href;
}

const ms = (x) => x.toFixed(0);

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-import-bench-'));
const browser = await launchBrowser();
const table = [];
const verdicts = [];
try {
  const url = await benchPage(dir);
  for (const count of SIZES) {
    const base64 = await workbookBase64(count);
    const csv = csvBase64(count);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate(([b, n]) => window.importBench.run(b, n, false), [base64, count]); // warm-up
    const ours = [];
    const whole = [];
    const sheetJs = [];
    const csvReads = [];
    for (let run = 0; run < RUNS; run++) {
      csvReads.push(await page.evaluate((b) => window.importBench.csv(b), csv));
      ours.push(await page.evaluate(([b, n]) => window.importBench.run(b, n, false), [base64, count]));
      whole.push(await page.evaluate(([b, n]) => window.importBench.run(b, n, true), [base64, count]));
      sheetJs.push(await page.evaluate((b) => window.importBench.sheetJs(b), base64));
    }
    await context.close();

    const { counts, written } = ours[0];
    const expected = { added: count / 4, updated: (count * 3) / 4, skipped: 0 };
    for (const [k, v] of Object.entries(expected)) {
      if (counts[k] !== v) throw new Error(`${count} rows: ${k} ${counts[k]}, expected ${v}`);
    }
    if (csvReads[0].rows !== count + 1) throw new Error(`${count} rows: the CSV read ${csvReads[0].rows} rows`);
    const csvRead = median(csvReads.map((r) => r.read));
    const read = median(ours.map((r) => r.read));
    const mergeReport = median(ours.map((r) => r.mergeReport));
    const total = median(ours.map((r) => r.read + r.mergeReport));
    const reference = median(sheetJs);
    table.push({
      rows: count,
      'workbook KB': (Buffer.byteLength(base64, 'base64') / 1024).toFixed(0),
      'read ms': ms(read),
      'merge+account+report ms': ms(mergeReport),
      'account rows': ours[0].accountRows,
      'read+merge+account+report ms': ms(total),
      'SheetJS read ms': ms(reference),
      'CSV read ms': ms(csvRead),
      ratio: (total / reference).toFixed(2),
      'changed records written': written,
      'writing them ms': ms(median(ours.map((r) => r.storage))),
      'whole list twice ms': ms(median(whole.map((r) => r.storage))),
    });
    if (count === 10000) {
      verdicts.push(
        `CSV read of ${count} rows ${ms(csvRead)} ms, goal <= ${CSV_GOAL_MS} ms: ` +
          (csvRead <= CSV_GOAL_MS ? 'met' : 'MISSED'),
      );
      verdicts.push(
        `read+merge+account+report of ${count} rows ${ms(total)} ms, goal <= ${GOAL_MS} ms: ` +
          (total <= GOAL_MS ? 'met' : 'MISSED'),
      );
      verdicts.push(
        `ratio to SheetJS ${(total / reference).toFixed(2)}, goal <= ${GOAL_RATIO}: ` +
          (total / reference <= GOAL_RATIO ? 'met' : 'MISSED'),
      );
    }
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log(
  `Excel import in headless Chromium, median of ${RUNS} runs; every other product carries a ` +
    `${PICTURE_KB} KB picture`,
);
console.table(table);
for (const v of verdicts) console.log(v);
