// The weekly re-import of an accounting program's 8,000-row CSV file in headless Chromium, in the
// real page opened from its file: from choosing the file to each of its two alerts (the import's
// summary, then the change report), with the row-by-row report kept for its dialog. The list holds
// last week's 8,000 products, every other one with a picture; the file changes every third price,
// a quarter of the availabilities, drops 20 products and adds 50 (the browser tests' files).
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, loadavg } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, seedProducts, waitForDialogs } from '../tests/e2e/harness.mjs';
import { weekProduct, weekTwoCsv } from '../tests/e2e/accounting-files.mjs';
import { PICTURE_KB, picture } from './xlsx-import-data.mjs';
import { builtPage, openPage } from './built-page.mjs';
import { median } from './median.mjs';

const COUNT = 8000;
const RUNS = 3;
const GOAL_MS = 1500;

// Last week's import as stored: the file's texts, its quantities and the availability they gave.
function lastWeek() {
  return Array.from({ length: COUNT }, (_, n) => {
    const p = weekProduct(n + 1);
    const available = p.stock > 0;
    return {
      id: n + 1,
      sku: p.code,
      name: p.name,
      category: p.group,
      price: p.price,
      quantity: p.stock,
      status: available ? 'موجود' : 'ناموجود',
      stock: available ? 1 : 0,
      imageName: n % 2 ? '' : `p${n + 1}.jpg`,
      imageData: n % 2 ? '' : picture(n + 1, PICTURE_KB * 1024),
    };
  });
}

// Marks, in the page's clock, the file chooser's change and every alert.
function markChangeAndAlerts() {
  window.importMarks = [];
  document.addEventListener(
    'change',
    (event) => {
      if (event.target.id === 'excelInput') window.importMarks.push(['change', performance.now()]);
    },
    true,
  );
  const shown = window.alert;
  window.alert = (message) => {
    window.importMarks.push(['alert', performance.now()]);
    return shown.call(window, message);
  };
}

const ms = (x) => x.toFixed(0);

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-weekly-bench-'));
const browser = await launchBrowser();
try {
  const { url } = builtPage(dir);
  const file = { name: 'kala-week2.csv', mimeType: 'text/csv', buffer: weekTwoCsv(COUNT) };
  const records = lastWeek();
  const toSummary = [];
  const toReport = [];
  for (let run = 0; run < RUNS; run++) {
    const { context, page, dialogs } = await openPage(browser, url);
    await seedProducts(page, records);
    await page.addInitScript(markChangeAndAlerts);
    await page.reload();
    await page.waitForFunction(() => !document.querySelector('button[data-action="exportBackup"]').disabled);
    await page.setInputFiles('#excelInput', file);
    await waitForDialogs(dialogs, 2, 120000);
    const marks = await page.evaluate(() => window.importMarks);
    const change = marks.find(([kind]) => kind === 'change')[1];
    const alerts = marks.filter(([kind]) => kind === 'alert').map(([, at]) => at - change);
    toSummary.push(alerts[0]);
    toReport.push(alerts[1]);
    if (!dialogs[0].includes('۵۰')) throw new Error(`unexpected summary: ${dialogs[0]}`);
    await context.close();
  }
  const last = median(toReport);
  console.log(
    `Re-import of a ${COUNT}-row CSV over ${COUNT} products (every other with a ${PICTURE_KB} KB picture), ` +
      `median of ${RUNS} runs, load ${loadavg()[0].toFixed(1)}`,
  );
  console.table([
    {
      'to the summary ms': ms(median(toSummary)),
      'to the change report ms': ms(last),
      'worst to the change report ms': ms(Math.max(...toReport)),
    },
  ]);
  console.log(
    `choosing the file to the alerts ${ms(last)} ms, goal <= ${GOAL_MS} ms: ${last <= GOAL_MS ? 'met' : 'MISSED'}`,
  );
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
