// The list's first screen when the page opens on a shop that pictured every product (5,000 and
// 10,000 products, each with its own 20-40 KB JPEG), timed from outside: from the navigation to the
// first product row inside the window with the counters showing every product; then to the moment
// the stored products have been read in full (the last-change label leaves "-"), and the keystroke
// in the search box once they have. The first screen is checked against the list as drawn from the
// full read (same rows in the same order). The same openings of a reference page (built from git)
// in the same run, on the same stored products.
//
// LIST_FIRST_ROWS_SIZES=5000 measures one size; LIST_FIRST_ROWS_REFERENCE names the reference's git
// revision (default: the last page without the list's light copy).
import { execSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir, loadavg, cpus } from 'node:os';
import { join, resolve } from 'node:path';
import { launchBrowser, listCopyWhole } from '../tests/e2e/harness.mjs';
import { seedInPage } from './seed-products.mjs';
import { builtPage } from './built-page.mjs';
import { timeChanges, keystrokes } from './list-timing.mjs';
import { median } from './median.mjs';
import { quiet } from './quiet.mjs';

const SIZES = (process.env.LIST_FIRST_ROWS_SIZES || '5000,10000').split(',').map(Number);
const REFERENCE = process.env.LIST_FIRST_ROWS_REFERENCE || '707bede';
const OPENINGS = 3;
const GOALS = { 5000: { firstRows: 2000 }, 10000: { firstRows: 3500, keystrokeWorst: 150 } };

// The reference page, built by its own sources.
function referencePage(dir) {
  const ref = join(dir, 'reference');
  mkdirSync(ref);
  execSync(`git archive ${REFERENCE} web package.json | tar -x -C ${ref}`, { cwd: resolve('.') });
  symlinkSync(resolve('node_modules'), join(ref, 'node_modules'));
  execSync(`${process.execPath} ${join(ref, 'web', 'build.mjs')} ${join(dir, 'reference.html')}`, { stdio: 'inherit' });
  return `file://${join(dir, 'reference.html')}`;
}

// Runs in the page: the names of the product rows inside the window once the counter shows
// `expected` products, else null.
function firstScreen(expected) {
  if (document.getElementById('count')?.textContent !== expected) return null;
  const rows = [...document.querySelectorAll('#tbody tr')].filter(
    (tr) => !tr.matches('.category-row, .list-spacer, .list-notice'),
  );
  const inside = rows.filter((tr) => {
    const box = tr.getBoundingClientRect();
    return box.height > 0 && box.bottom > 0 && box.top < innerHeight;
  });
  return inside.length ? inside.map((tr) => tr.querySelector('.name').textContent.trim()) : null;
}

async function open(context, url, count) {
  const expected = new Intl.NumberFormat('fa-IR').format(count);
  const page = await context.newPage();
  page.on('dialog', (d) => d.accept());
  const start = performance.now();
  await page.goto(url, { waitUntil: 'commit', timeout: 300000 });
  const shown = await (
    await page.waitForFunction(firstScreen, expected, { polling: 'raf', timeout: 300000 })
  ).jsonValue();
  const firstRows = performance.now() - start;
  await page.waitForFunction(() => document.getElementById('updated').textContent !== '-', null, {
    timeout: 300000,
  });
  const fullRead = performance.now() - start;
  const after = await page.evaluate(firstScreen, expected);
  if (JSON.stringify(after.slice(0, shown.length)) !== JSON.stringify(shown)) {
    throw new Error(
      `${url}: first screen ${JSON.stringify(shown)} differs from the full list's ${JSON.stringify(after)}`,
    );
  }
  return { page, firstRows, fullRead };
}

const loadAtStart = loadavg()[0];
const dir = mkdtempSync(join(tmpdir(), 'tarnelo-bench-'));
const browser = await launchBrowser();
const table = [];
const verdicts = [];
try {
  const ours = builtPage(dir).url;
  const reference = referencePage(dir);
  for (const count of SIZES) {
    const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: 'fa-IR' });
    const setup = await context.newPage();
    setup.on('dialog', (d) => d.accept());
    await setup.goto(ours); // creates the database
    const { minKB, maxKB } = await setup.evaluate(seedInPage, { count });
    // The first opening after the products were stored makes the copy.
    await setup.reload();
    await listCopyWhole(setup, count);
    await setup.close();
    const runs = { ours: [], reference: [] };
    let typing = [];
    for (let i = 0; i < OPENINGS; i++) {
      for (const [name, url] of [
        ['ours', ours],
        ['reference', reference],
      ]) {
        const { page, firstRows, fullRead } = await open(context, url, count);
        runs[name].push({ firstRows, fullRead });
        if (name === 'ours' && i === 0) {
          await page.evaluate(quiet);
          typing = await page.evaluate(timeChanges, { id: 'q', event: 'input', values: keystrokes() });
        }
        await page.close();
      }
    }
    await context.close();
    const row = (what, pick) =>
      table.push({
        products: count,
        measure: what,
        'page ms': median(runs.ours.map(pick)).toFixed(0),
        'reference ms': median(runs.reference.map(pick)).toFixed(0),
      });
    row('opened -> first rows shown (median)', (r) => r.firstRows);
    row('opened -> full read drawn (median)', (r) => r.fullRead);
    table.push({
      products: count,
      measure: 'keystroke after the full read, median / worst',
      'page ms': `${median(typing).toFixed(0)} / ${Math.max(...typing).toFixed(0)}`,
      'reference ms': '',
    });
    const goal = GOALS[count];
    const checks = [];
    const firstRows = median(runs.ours.map((r) => r.firstRows));
    if (goal?.firstRows)
      checks.push(
        `first rows ${firstRows.toFixed(0)} ms (goal <= ${goal.firstRows}) ${firstRows <= goal.firstRows ? 'met' : 'MISSED'}`,
      );
    const worst = Math.max(...typing);
    if (goal?.keystrokeWorst)
      checks.push(
        `keystroke worst ${worst.toFixed(0)} ms (goal <= ${goal.keystrokeWorst}) ${worst <= goal.keystrokeWorst ? 'met' : 'MISSED'}`,
      );
    verdicts.push(`${count} (pictures ${minKB.toFixed(0)}-${maxKB.toFixed(0)} KB): ${checks.join('; ')}`);
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log(`The list's first screen at 1366 x 768, ${OPENINGS} openings each, reference ${REFERENCE}`);
const load = (n) => n.toFixed(1);
console.log(
  `load average (1 min) at start ${load(loadAtStart)}, at end ${load(loadavg()[0])} on ${cpus().length} cores`,
);
console.table(table);
for (const v of verdicts) console.log(v);
