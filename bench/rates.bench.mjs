// Repricing from a rate in headless Chromium, for 8,000 products each carrying its own 20-40 KB
// JPEG, every one of them costed in dollars and marked up by its category: the preview's update
// after each keystroke of a new dollar rate (to the first paint after it), and applying it
// (recording, storage, price histories and the list drawn again), with the longest stretch the
// page was frozen meanwhile and the progress its button showed.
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
import { quiet } from './quiet.mjs';

const SIZES = (process.env.RATES_BENCH_SIZES || '8000').split(',').map(Number);
const GOALS = { previewMs: 100, applyMs: 5000, frozenMs: 200 };
// A new dollar rate typed digit by digit over the stored 1,050,000.
const VALUES = ['1', '11', '112', '1120', '11200', '112000', '1120000'];

// Runs in the page: every stored product costed in dollars (1 to 50), its category marked up by
// 35 % (partner 20 %) and the dollar stored at 1,050,000.
function linkEveryProduct() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('tarnelo_v150');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('products', 'readwrite');
      const store = tx.objectStore('products');
      const markups = {};
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        const record = cursor.value;
        markups[record.category] = { price: 35, wholesalePrice: 20 };
        cursor.update({ ...record, costAmount: 1 + (record.id % 50) + (record.id % 7) / 10, costRate: 'دلار' });
        cursor.continue();
      };
      tx.oncomplete = () => {
        open.result.close();
        const rates = [{ name: 'دلار', value: 1050000, setAt: new Date().toISOString(), earlier: [] }];
        localStorage.setItem(
          'tarnelo_rates_v1',
          JSON.stringify({ rates, markups, rounding: { step: 10000, mode: 'up' } }),
        );
        resolve();
      };
      tx.onabort = () => reject(tx.error);
    };
  });
}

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
    await listReady(page, { timeout: 0 });
    const { minKB, maxKB } = await page.evaluate(seedInPage, { count });
    await page.evaluate(linkEveryProduct);
    await page.reload();
    await listReady(page, { timeout: 0 });
    // The list copy follows the costs set behind the page's back, in the background.
    await page.evaluate(quiet);

    await page.click('button[data-action="openRatesModal"]');
    const typing = await page.evaluate(timeChanges, { id: 'rtValue0', event: 'input', values: VALUES });
    const changing = await page.evaluate(() => document.getElementById('rtProductCount').textContent);
    const applied = await page.evaluate(timeClickedWork, {
      selector: 'button[data-action="applyRates"]',
      closes: '#ratesModal',
    });
    await context.close();

    const row = (measure, ms) => table.push({ products: count, measure, ms: ms.toFixed(0) });
    row('preview after a keystroke, median', median(typing));
    row('preview after a keystroke, worst', Math.max(...typing));
    row('apply (click -> dialog closed, list drawn)', applied.ms);
    row('  longest frozen stretch while applying', applied.frozen);
    const worst = Math.max(...typing);
    verdicts.push(
      `${count} (pictures ${minKB.toFixed(0)}-${maxKB.toFixed(0)} KB, ${changing} changing): preview worst ` +
        `${worst.toFixed(0)} ms (goal <= ${GOALS.previewMs}) ${worst <= GOALS.previewMs ? 'met' : 'MISSED'}; ` +
        `apply ${applied.ms.toFixed(0)} ms (goal <= ${GOALS.applyMs}) ${applied.ms <= GOALS.applyMs ? 'met' : 'MISSED'}; ` +
        `longest frozen ${applied.frozen.toFixed(0)} ms (goal <= ${GOALS.frozenMs}) ` +
        `${applied.frozen <= GOALS.frozenMs ? 'met' : 'MISSED'}; progress shown in ${applied.progress.length} steps`,
    );
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log('Repricing from a rate in headless Chromium: the preview while typing a new dollar rate, and applying it');
console.log(`values typed: ${VALUES.join(' ')} (Rial); every product costed in dollars, markups 35 % and 20 %`);
const load = (n) => n.toFixed(1);
console.log(
  `load average (1 min) at start ${load(loadAtStart)}, at end ${load(loadavg()[0])} on ${cpus().length} cores`,
);
console.table(table);
for (const v of verdicts) console.log(v);
