// Price labels for 2,000 products on 3×8 A4 sheets (84 pages), in headless Chromium through the
// page's own dialog: the time from the print button to a print view written and laid out, and the
// longest the page was frozen meanwhile (a PerformanceObserver's long tasks; the print view shares
// the page's thread). The browser's own opening of the window, which must happen in the click's
// task, is measured apart and left out of the longest stretch. LABELS_BENCH_SIZE=500 runs a smaller
// list.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, listReady } from '../tests/e2e/harness.mjs';
import { builtPage } from './built-page.mjs';
import { reloadWithSeeded } from './seed-products.mjs';

const SIZE = Number(process.env.LABELS_BENCH_SIZE || 2000);
const RUNS = 3;
const GOALS = { ready: 3000, frozen: 200 };

// Runs in the page: prints the labels and resolves once the print view is written and laid out,
// with the time taken, the longest frozen stretch and the view's page count.
function timePrint() {
  return new Promise((resolve) => {
    const tasks = [];
    const observer = new PerformanceObserver((list) => {
      for (const e of list.getEntries()) tasks.push(e);
    });
    observer.observe({ type: 'longtask' });
    const open = window.open;
    let view = null;
    let opening = 0;
    window.open = (...args) => {
      const before = performance.now();
      view = open.apply(window, args);
      opening = performance.now() - before;
      return view;
    };
    const button = document.querySelector('button[data-action="printLabels"]');
    const start = performance.now();
    button.click();
    const check = () => {
      if (!view || button.disabled || view.document.readyState !== 'complete') return setTimeout(check, 5);
      void view.document.body.offsetHeight;
      view.requestAnimationFrame(() =>
        setTimeout(() => {
          const ms = performance.now() - start;
          window.open = open;
          const pages = view.document.querySelectorAll('.sheet').length;
          view.close();
          // Long tasks are reported a little after they end.
          setTimeout(() => {
            observer.disconnect();
            // The click's own task less the window's opening, and every later task.
            const frozen = Math.max(0, ...tasks.map((t) => (t.startTime <= start ? t.duration - opening : t.duration)));
            resolve({ ms, frozen, opening, pages });
          }, 100);
        }, 0),
      );
    };
    check();
  });
}

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-labels-bench-'));
const browser = await launchBrowser();
try {
  const { url } = builtPage(dir);
  const context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(url);
  await listReady(page);
  await reloadWithSeeded(page, SIZE);
  await page.click('button[data-action="openLabelsModal"]');
  await page.selectOption('#lbLayout', '3x8');
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await page.evaluate(timePrint));
  const median = (key) => [...runs.map((r) => r[key])].sort((a, b) => a - b)[Math.floor(RUNS / 2)];
  const ready = median('ms');
  const frozen = Math.max(...runs.map((r) => r.frozen));
  const opening = median('opening');
  console.log(JSON.stringify(runs));
  console.table([
    {
      figure: `print view ready, ${SIZE} products, ${runs[0].pages} pages (median of ${RUNS})`,
      value: `${ready.toFixed(0)} ms`,
      goal: `<= ${GOALS.ready} ms`,
      met: ready <= GOALS.ready ? 'yes' : 'NO',
    },
    {
      figure: "longest frozen stretch, the window's opening left out (worst run)",
      value: `${frozen.toFixed(0)} ms`,
      goal: `<= ${GOALS.frozen} ms`,
      met: frozen <= GOALS.frozen ? 'yes' : 'NO',
    },
    {
      figure: "the browser opening the print view's window (median)",
      value: `${opening.toFixed(0)} ms`,
      goal: '',
      met: '',
    },
  ]);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
