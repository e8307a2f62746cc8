// The weekly re-import of a whole list in headless Chromium, in the real page opened from its file:
// 8,000 products stored (pictures play no part here), and the shop's CSV of the next week: 20 of
// them gone, every third with a new price, 50 new. Timed from choosing the file (its chooser's
// change event) to the second alert, then the report's opening until its section of the products
// the file left out shows.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, loadavg } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, seedProducts, waitForDialogs } from '../tests/e2e/harness.mjs';
import { shopProducts } from './xlsx-import-data.mjs';
import { builtPage } from './built-page.mjs';
import { median } from './median.mjs';

const COUNT = 8000;
const GONE = 20;
const NEW = 50;
const RUNS = 3;
const IMPORT_GOAL_MS = 1500;

const csvCell = (value) =>
  /[",\r\n]/.test(String(value)) ? `"${String(value).replaceAll('"', '""')}"` : String(value);

function weekLater() {
  const rows = [['کد کالا', 'نام کالا', 'گروه', 'قیمت فروش', 'وضعیت']];
  shopProducts(COUNT)
    .slice(GONE)
    .forEach((p, i) => rows.push([p.sku, p.name, p.category, i % 3 ? p.price : p.price + 5000, p.status]));
  for (let i = 0; i < NEW; i++) rows.push([`NEW-${i}`, `کالای تازه ${i}`, 'تازه', 250000, 'موجود']);
  return Buffer.from(rows.map((r) => r.map(csvCell).join(',')).join('\r\n'));
}

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-reimport-bench-'));
const browser = await launchBrowser();
try {
  const { url } = builtPage(dir);
  const file = { name: 'week.csv', mimeType: 'text/csv', buffer: weekLater() };
  const products = shopProducts(COUNT).map((p) => ({ ...p, imageName: '', imageData: '' }));
  const imports = [];
  const opens = [];
  let missing = 0;
  for (let run = 0; run < RUNS; run++) {
    const context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
    const page = await context.newPage();
    const dialogs = [];
    let lastAlertAt = 0;
    page.on('dialog', (d) => {
      lastAlertAt = Date.now();
      dialogs.push(d.message());
      d.accept();
    });
    await page.goto(url);
    await seedProducts(page, products);
    await page.reload();
    await page.waitForFunction(() => !document.querySelector('button[data-action="exportBackup"]').disabled);
    // Timed from the chooser's change event, as a person's choice starts it: handing the file to
    // the page through the test driver is no part of the import.
    await page.evaluate(() =>
      document.getElementById('excelInput').addEventListener('change', () => (window.chosenAt = Date.now()), {
        capture: true,
        once: true,
      }),
    );
    await page.setInputFiles('#excelInput', file);
    await waitForDialogs(dialogs, 2, 120000);
    imports.push(lastAlertAt - (await page.evaluate(() => window.chosenAt)));
    opens.push(
      // Until the section of the products left out, drawn after the others, shows its rows.
      await page.evaluate(async () => {
        const t = performance.now();
        document.getElementById('importReportButton').click();
        const frame = () => new Promise((r) => requestAnimationFrame(r));
        while (!document.querySelector('.report-missing tbody tr') && performance.now() - t < 10000) await frame();
        await frame();
        return performance.now() - t;
      }),
    );
    missing = await page.$$eval('.report-missing tbody tr', (rows) => rows.length);
    await context.close();
  }
  const took = median(imports);
  console.log(
    `Re-import of ${COUNT} products (${GONE} gone, ${NEW} new; ${missing} listed as left out), ` +
      `load ${loadavg()[0].toFixed(1)}`,
  );
  console.table([
    {
      'import ms (median)': took,
      'import ms (worst)': Math.max(...imports),
      'report opens ms (median)': median(opens).toFixed(0),
    },
  ]);
  console.log(
    `choosing the file to the alerts: ${took} ms, goal <= ${IMPORT_GOAL_MS} ms: ` +
      (took <= IMPORT_GOAL_MS ? 'met' : 'MISSED'),
  );
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
