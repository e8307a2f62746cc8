// The report of a 10,000-row import in headless Chromium, in the real page opened from its file:
// how long the dialog takes to open (click to the next painted frame) and how long its search
// box takes to answer a keystroke. The list holds 10,000 products; the workbook's rows match half
// by code, a quarter by name, and a quarter are new (the import benchmark's data).
import ExcelJS from 'exceljs';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, loadavg } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, seedProducts, waitForDialogs } from '../tests/e2e/harness.mjs';
import { HEADER, shopProducts, workbookRows } from './xlsx-import-data.mjs';
import { builtPage, openPage } from './built-page.mjs';
import { median } from './median.mjs';

const COUNT = 10000;
const RUNS = 7;
const OPEN_GOAL_MS = 300;
const SEARCH_GOAL_MS = 100;
const QUERIES = ['م', 'مد', 'مدل', 'مدل ۱', 'TR-1', 'تازه', '۵۰۰۰', 'قیمت فروش', 'x', ''];

async function workbookBuffer() {
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet('لیست');
  sheet.addRow(HEADER);
  for (const row of workbookRows(COUNT)) sheet.addRow(row);
  return Buffer.from(await workbook.xlsx.writeBuffer());
}

// Runs `act` in the page and resolves with the time until the frame after it is painted.
function timeToPaint(page, act, arg) {
  return page.evaluate(
    async ([source, value]) => {
      const start = performance.now();
      new Function('value', source)(value);
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return performance.now() - start;
    },
    [act, arg],
  );
}

const OPEN = "document.getElementById('importReportButton').click();";
const CLOSE = 'document.querySelector(\'#importReportModal button[data-action="closeImportReport"]\').click();';
const TYPE =
  "const box = document.getElementById('importReportSearch'); box.value = value;" +
  " box.dispatchEvent(new Event('input', { bubbles: true }));";

const ms = (x) => x.toFixed(0);

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-report-bench-'));
const browser = await launchBrowser();
try {
  const { url } = builtPage(dir);
  const { context, page, dialogs } = await openPage(browser, url);
  // Pictures play no part in the report; the products are stored without them.
  await seedProducts(
    page,
    shopProducts(COUNT).map((p) => ({ ...p, imageName: '', imageData: '' })),
  );
  await page.reload();
  await page.waitForFunction(() => !document.querySelector('button[data-action="exportBackup"]').disabled);
  await page.setInputFiles('#excelInput', {
    name: 'list.xlsx',
    mimeType: 'application/octet-stream',
    buffer: await workbookBuffer(),
  });
  await waitForDialogs(dialogs, 2, 120000);
  const rows = await page.evaluate(
    () =>
      new Promise((resolve) => {
        document.getElementById('importReportButton').click();
        requestAnimationFrame(() => resolve(document.querySelectorAll('#importReportSections tbody tr').length));
      }),
  );
  await timeToPaint(page, CLOSE);

  const opens = [];
  for (let run = 0; run < RUNS; run++) {
    opens.push(await timeToPaint(page, OPEN));
    await timeToPaint(page, CLOSE);
  }
  await timeToPaint(page, OPEN);
  const searches = [];
  for (let run = 0; run < 3; run++) {
    for (const query of QUERIES) searches.push(await timeToPaint(page, TYPE, query));
  }
  await context.close();

  const open = median(opens);
  const search = median(searches);
  const worst = Math.max(...searches);
  console.log(`Report of a ${COUNT}-row import (${rows} rows drawn on opening), load ${loadavg()[0].toFixed(1)}`);
  console.table([
    {
      'open ms (median)': ms(open),
      'open ms (worst)': ms(Math.max(...opens)),
      'search ms (median)': ms(search),
      'search ms (worst)': ms(worst),
    },
  ]);
  console.log(`dialog opens in ${ms(open)} ms, goal <= ${OPEN_GOAL_MS} ms: ${open <= OPEN_GOAL_MS ? 'met' : 'MISSED'}`);
  console.log(
    `search answers in ${ms(search)} ms (worst ${ms(worst)}), goal <= ${SEARCH_GOAL_MS} ms: ` +
      (search <= SEARCH_GOAL_MS ? 'met' : 'MISSED'),
  );
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
