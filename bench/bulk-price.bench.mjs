// The bulk price change in headless Chromium, for 1,000 and 5,000 products each carrying its own
// 20-40 KB JPEG: the preview's update after a keystroke in the value box (to the first paint after
// it), and applying a change to every product (recording, storage and the list drawn again), with
// the longest stretch the page was frozen meanwhile and the progress its button showed.
//
// The page is opened straight from a file (as the app allows), so no host and no port are needed.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, loadavg, cpus } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, listReady } from '../tests/e2e/harness.mjs';
import { seedInPage } from './seed-products.mjs';
import { timeClickedWork } from './clicked-work.mjs';
import { timeChanges } from './list-timing.mjs';
import { builtPage } from './built-page.mjs';
import { median } from './median.mjs';

const SIZES = (process.env.BULK_PRICE_BENCH_SIZES || '1000,5000').split(',').map(Number);
const GOALS = { previewMs: 100, applyMs: 5000, frozenMs: 200 };
const VALUES = ['1', '12', '12.', '12.5', '12.', '12', '1', '', '7', '70', '7', ''];

const loadAtStart = loadavg()[0];
const dir = mkdtempSync(join(tmpdir(), 'tarnelo-bench-'));
const browser = await launchBrowser();
const table = [];
const verdicts = [];
try {
  const { url } = builtPage(dir);
  for (const count of SIZES) {
    const context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
    const page = await context.newPage();
    page.on('dialog', (d) => d.accept());
    await page.goto(url);
    await listReady(page);
    const { minKB, maxKB } = await page.evaluate(seedInPage, { count });
    await page.reload();
    await listReady(page);

    await page.click('button[data-action="openPriceModal"]');
    await page.selectOption('#bpScope', 'all');
    await page.check('#bpDiscount');
    await page.selectOption('#bpRound', '1000');
    const typing = await page.evaluate(timeChanges, { id: 'bpValue', event: 'input', values: VALUES });
    await page.fill('#bpValue', '10');
    // Applying the change shown in the dialog ends when the dialog has closed.
    const applied = await page.evaluate(timeClickedWork, {
      selector: 'button[data-action="applyBulkPrice"]',
      closes: '#priceModal',
    });
    const changed = await page.evaluate(() => document.getElementById('count').textContent);
    await context.close();

    const row = (measure, ms) => table.push({ products: count, measure, ms: ms.toFixed(0) });
    row('preview after a keystroke, median', median(typing));
    row('preview after a keystroke, worst', Math.max(...typing));
    row('apply to every product (click -> dialog closed, list drawn)', applied.ms);
    row('  longest frozen stretch while applying', applied.frozen);
    const previewMs = median(typing);
    verdicts.push(
      `${count} (pictures ${minKB.toFixed(0)}-${maxKB.toFixed(0)} KB, ${changed} listed): preview ` +
        `${previewMs.toFixed(0)} ms (goal <= ${GOALS.previewMs}) ${previewMs <= GOALS.previewMs ? 'met' : 'MISSED'}; ` +
        `apply ${applied.ms.toFixed(0)} ms (goal <= ${GOALS.applyMs}) ${applied.ms <= GOALS.applyMs ? 'met' : 'MISSED'}; ` +
        `longest frozen ${applied.frozen.toFixed(0)} ms (goal <= ${GOALS.frozenMs}) ` +
        `${applied.frozen <= GOALS.frozenMs ? 'met' : 'MISSED'}; progress shown in ${applied.progress.length} steps`,
    );
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log('Bulk price change in headless Chromium: the preview while typing, and applying to every product');
console.log(
  `values typed: ${VALUES.map((v) => JSON.stringify(v)).join(' ')}; then 10% up, rounded to 1,000, price and discount`,
);
const load = (n) => n.toFixed(1);
console.log(
  `load average (1 min) at start ${load(loadAtStart)}, at end ${load(loadavg()[0])} on ${cpus().length} cores`,
);
console.table(table);
for (const v of verdicts) console.log(v);
