// Choosing every product the list shows, 8,000 pictured products, in headless Chromium through
// the heading's box: the time from the click to the next frame drawn with the selection bar and
// the drawn rows' boxes showing the choice, once the page's start-up work is done. Each run chooses
// all, then the box is cleared again.
// CHOOSING_BENCH_SIZE=2000 runs a smaller list.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, listReady } from '../tests/e2e/harness.mjs';
import { builtPage, openPage } from './built-page.mjs';
import { reloadWithSeeded } from './seed-products.mjs';

const SIZE = Number(process.env.CHOOSING_BENCH_SIZE || 8000);
const RUNS = 7;
const GOAL = 100;

// Runs in the page: clicks the heading's box and resolves with the time to the frame after it,
// once the bar counts `count` chosen products and every drawn row's box is checked.
function timeChooseAll(count) {
  const expected = `${new Intl.NumberFormat('fa-IR').format(count)} کالا انتخاب شده`;
  return new Promise((resolve, reject) => {
    const start = performance.now();
    document.getElementById('chooseAll').click();
    requestAnimationFrame(() =>
      setTimeout(() => {
        const ms = performance.now() - start;
        const bar = document.getElementById('selectionCount').textContent;
        const unchecked = document.querySelectorAll('#tbody input.row-choice:not(:checked)').length;
        if (bar !== expected || unchecked) reject(new Error(`not all chosen: "${bar}", ${unchecked} rows unchecked`));
        else resolve(ms);
      }, 0),
    );
  });
}

// Runs in the page: resolves once a whole second has passed without a long task.
function untilQuiet() {
  return new Promise((resolve) => {
    let timer = setTimeout(done, 1000);
    const observer = new PerformanceObserver(() => {
      clearTimeout(timer);
      timer = setTimeout(done, 1000);
    });
    observer.observe({ type: 'longtask' });
    function done() {
      observer.disconnect();
      resolve();
    }
  });
}

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-choosing-bench-'));
const browser = await launchBrowser();
try {
  const { url } = builtPage(dir);
  const { page } = await openPage(browser, url);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await listReady(page);
  await reloadWithSeeded(page, SIZE);
  // The list is shown before the page's start-up work is done; the choice is timed once it is.
  await page.evaluate(untilQuiet);
  const runs = [];
  for (let i = 0; i < RUNS; i++) {
    runs.push(await page.evaluate(timeChooseAll, SIZE));
    await page.click('#chooseAll');
    await page.waitForFunction(() => document.getElementById('selectionBar').hidden);
  }
  const sorted = [...runs].sort((a, b) => a - b);
  const median = sorted[Math.floor(RUNS / 2)];
  const worst = sorted[RUNS - 1];
  console.log(JSON.stringify(runs.map((ms) => Math.round(ms))));
  console.table([
    {
      figure: `choosing all ${SIZE} shown products, click to next frame (median of ${RUNS})`,
      value: `${median.toFixed(0)} ms`,
      goal: `<= ${GOAL} ms`,
      met: median <= GOAL ? 'yes' : 'NO',
    },
    { figure: 'the same, worst run', value: `${worst.toFixed(0)} ms`, goal: '', met: '' },
  ]);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
