// The history of changes in headless Chromium, for 1,000 and 5,000 products each carrying its own
// 20-40 KB JPEG: recording the entry of a restore (the whole list) the first time, a second time
// with the same pictures (in the same page, and in a freshly opened page that has hashed
// nothing yet), the storage each recording took by the browser's estimate, and undoing that
// restore through the history dialog (from the click to the list drawn again), with the longest
// stretch the page was frozen meanwhile and the progress its button showed.
//
// The page is opened straight from a file (as the app allows), so no host and no port are needed.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, loadavg, cpus } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, listReady } from '../tests/e2e/harness.mjs';
import { seedInPage } from './seed-products.mjs';
import { timeClickedWork } from './clicked-work.mjs';
import { builtPage, modulesBundle } from './built-page.mjs';

const SIZES = (process.env.HISTORY_BENCH_SIZES || '1000,5000').split(',').map(Number);
const GOALS = { secondMs: 1000, secondShare: 0.05, undoMs: 5000 };
const MB = 1024 * 1024;

// The history's own operations, bundled apart from the page (the page exposes no names): a fresh
// copy per global name is a module that has hashed no picture yet.
function historyBundle(name) {
  return modulesBundle(name, { 'products.js': ['loadProducts'], 'history/history.js': ['recordChange'] });
}

// Records the whole list as a restore does, timed; with the storage it took.
function recordInPage(name) {
  return (async () => {
    const history = window[name];
    const usage = async () => (await navigator.storage.estimate()).usage;
    const before = await usage();
    const start = performance.now();
    // Only the recording is timed: the change it stands for writes nothing.
    const recorded = await history.recordChange({ kind: 'restore', detail: 'bench', whole: true }, async () => {});
    const ms = performance.now() - start;
    if (recorded?.entryId == null) throw new Error('the entry was not recorded');
    return { ms, bytes: (await usage()) - before };
  })();
}

const loadAtStart = loadavg()[0];
const dir = mkdtempSync(join(tmpdir(), 'tarnelo-bench-'));
const browser = await launchBrowser();
const table = [];
const verdicts = [];
try {
  const { url } = builtPage(dir);
  const warm = await historyBundle('warmHistory');
  const cold = await historyBundle('coldHistory');

  for (const count of SIZES) {
    const context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
    const page = await context.newPage();
    page.on('dialog', (d) => d.accept());
    await page.goto(url);
    await listReady(page);
    const { minKB, maxKB } = await page.evaluate(seedInPage, { count });
    await page.reload();
    await listReady(page);

    await page.addScriptTag({ content: warm });
    await page.evaluate(() => window.warmHistory.loadProducts());
    const first = await page.evaluate(recordInPage, 'warmHistory');
    const second = await page.evaluate(recordInPage, 'warmHistory');
    await page.addScriptTag({ content: cold });
    await page.evaluate(() => window.coldHistory.loadProducts());
    const secondCold = await page.evaluate(recordInPage, 'coldHistory');

    // The restore's write: another list, with pictures of its own, in place of the recorded one.
    await page.evaluate(seedInPage, { count, tag: ' b' });
    await page.reload();
    await listReady(page);
    await page.click('button[data-action="openHistoryModal"]');
    await page.waitForSelector('#historyList .history-item button');
    // Undoing the newest entry ends when the list shows the recorded products again.
    const undo = await page.evaluate(timeClickedWork, { selector: '#historyList .history-item button', count });
    await context.close();

    const row = (measure, ms, bytes = null) =>
      table.push({
        products: count,
        measure,
        ms: ms.toFixed(0),
        'storage MB': bytes === null ? '' : (bytes / MB).toFixed(1),
      });
    row('record a restore, first time', first.ms, first.bytes);
    row('record it again, same page', second.ms, second.bytes);
    row('record it again, freshly opened page', secondCold.ms, secondCold.bytes);
    row('undo the restore (click -> list drawn)', undo.ms);
    row('  longest frozen stretch during the undo', undo.frozen);
    const share = Math.max(second.bytes, secondCold.bytes) / first.bytes;
    verdicts.push(
      `${count} (pictures ${minKB.toFixed(0)}-${maxKB.toFixed(0)} KB): second recording ` +
        `${second.ms.toFixed(0)} / ${secondCold.ms.toFixed(0)} ms (goal <= ${GOALS.secondMs}) ` +
        `${Math.max(second.ms, secondCold.ms) <= GOALS.secondMs ? 'met' : 'MISSED'}; its storage ` +
        `${(share * 100).toFixed(1)}% of the first's (goal <= ${GOALS.secondShare * 100}%) ` +
        `${share <= GOALS.secondShare ? 'met' : 'MISSED'}; undo ${undo.ms.toFixed(0)} ms (goal <= ` +
        `${GOALS.undoMs}) ${undo.ms <= GOALS.undoMs ? 'met' : 'MISSED'}, progress shown: ` +
        `${undo.progress.length} steps (${undo.progress.slice(0, 3).join(' | ')} ...)`,
    );
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log('History of changes in headless Chromium: recording a restore of the whole list, and undoing it');
const load = (n) => n.toFixed(1);
console.log(
  `load average (1 min) at start ${load(loadAtStart)}, at end ${load(loadavg()[0])} on ${cpus().length} cores`,
);
console.table(table);
for (const v of verdicts) console.log(v);
