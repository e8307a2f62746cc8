// The products' price history in headless Chromium:
// - what recording it adds to a bulk change of 8,000 pictured products' prices: the history's write
//   of the change against the products' write alone, and against the whole bulk change made through
//   its dialog (recording in the history of large changes, the products' and price history's
//   writes, the list drawn again) less that write;
// - the editor's chart of 200 points, from the history to the section laid out;
// - the list's "30 days" filter at 10,000 products, from the choice to the first paint after it.
//
// The page is opened straight from a file (as the app allows), so no host and no port are needed.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, loadavg, cpus } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, listReady } from '../tests/e2e/harness.mjs';
import { seedInPage } from './seed-products.mjs';
import { timeClickedWork } from './clicked-work.mjs';
import { quiet } from './quiet.mjs';
import { builtPage, modulesBundle } from './built-page.mjs';
import { median } from './median.mjs';

const BULK_COUNT = Number(process.env.PRICE_HISTORY_BENCH_BULK || 8000);
const FILTER_COUNT = 10000;
const ROUNDS = 3;
const GOALS = { bulkShare: 0.1, chartMs: 50, filterMs: 100 };
// A large pictured set takes a while to read on a busy machine: the list is waited for without limit.
const UNLIMITED = { timeout: 0 };

// The owner's writes and the history's markup, bundled apart from the page (the page exposes no
// names): a module of its own that reads the set as the page does.
function bundle() {
  return modulesBundle('priceBench', {
    'products.js': ['loadProducts', 'allProducts'],
    'price-history/price-history.js': ['priceHistoryChange', 'writePriceHistory'],
    'store.js': ['saveMany'],
    'price-history/price-history-markup.js': ['historySectionMarkup'],
  });
}

// Runs in the page: each round writes every product with a new price, and the price history of that
// change, each timed.
async function timeBulkWrites(rounds) {
  const bench = window.priceBench;
  await bench.loadProducts();
  const before = new Map(bench.allProducts().map((p) => [p.id, p]));
  const alone = [];
  const history = [];
  for (let round = 1; round <= rounds; round++) {
    const records = bench.allProducts().map((p) => ({ ...p, price: p.price + round }));
    let start = performance.now();
    await bench.saveMany(records);
    alone.push(performance.now() - start);
    start = performance.now();
    const change = bench.priceHistoryChange({ before: (id) => before.get(id), records, source: { kind: 'bulk' } });
    await bench.writePriceHistory(change);
    history.push(performance.now() - start);
    for (const r of records) before.set(r.id, r);
  }
  return { alone, history };
}

// Runs in the page: the section of a product with `points` changes of its sale price, made and laid
// out in the editor's body, timed `times` times.
function timeChart({ points, times }) {
  const bench = window.priceBench;
  const start = Date.UTC(2024, 0, 1);
  const changes = Array.from({ length: points }, (_, i) => ({
    at: new Date(start + i * 86400000).toISOString(),
    field: 'price',
    from: 1000 * (i + 10),
    to: 1000 * (i + 11),
    source: 'ویرایش',
  }));
  const history = { id: 1, addedAt: new Date(start - 86400000).toISOString(), changes };
  const body = document.getElementById('priceHistoryBody');
  document.getElementById('priceHistorySection').hidden = false;
  document.getElementById('modal').classList.add('show');
  const ms = [];
  for (let i = 0; i < times; i++) {
    body.textContent = '';
    body.getBoundingClientRect();
    const t = performance.now();
    body.innerHTML = bench.historySectionMarkup(history, { price: 1000 * (points + 10) }, 'rial');
    body.getBoundingClientRect();
    ms.push(performance.now() - t);
  }
  return ms;
}

// Runs in the page: `count` products without pictures, a third of them with a price change in
// the last 30 days and another third with one before, stored in both databases.
function seedPlain(count) {
  const day = 86400000;
  const now = Date.now();
  const products = [];
  const histories = [];
  for (let i = 1; i <= count; i++) {
    products.push({
      id: i,
      sku: `S-${i}`,
      name: `کالا ${i}`,
      category: `دسته ${i % 40}`,
      price: i * 1000,
      status: 'موجود',
      stock: 1,
    });
    if (i % 3 === 0) continue;
    const at = new Date(now - (i % 3 === 1 ? 5 : 60) * day).toISOString();
    histories.push({ id: i, changes: [{ at, field: 'price', from: i * 900, to: i * 1000, source: 'ویرایش' }] });
  }
  const put = (name, version, stores, fill) =>
    new Promise((resolve, reject) => {
      const open = indexedDB.open(name, version);
      open.onupgradeneeded = () =>
        stores.forEach(
          (s) => open.result.objectStoreNames.contains(s) || open.result.createObjectStore(s, { keyPath: 'id' }),
        );
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction(stores, 'readwrite');
        fill(tx);
        tx.oncomplete = () => {
          open.result.close();
          resolve();
        };
        tx.onabort = () => reject(tx.error);
      };
    });
  return Promise.all([
    put('tarnelo_v150', 1, ['products'], (tx) => {
      tx.objectStore('products').clear();
      for (const p of products) tx.objectStore('products').put(p);
    }),
    put('tarnelo_price_history', 1, ['histories', 'briefs'], (tx) => {
      for (const h of histories) {
        tx.objectStore('histories').put(h);
        tx.objectStore('briefs').put(h);
      }
    }),
  ]);
}

// Runs in the page: the span chosen, timed to the first paint after it, then chosen back.
async function timeSpan(span) {
  const select = document.getElementById('changedSpan');
  const painted = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const choose = (value) => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  };
  const times = [];
  let shown = '';
  for (let i = 0; i < 7; i++) {
    await painted();
    const start = performance.now();
    choose(span);
    await painted();
    times.push(performance.now() - start);
    shown = document.getElementById('count').textContent;
    choose('');
  }
  return { times, shown };
}

const loadAtStart = loadavg()[0];
const dir = mkdtempSync(join(tmpdir(), 'tarnelo-bench-'));
const browser = await launchBrowser();
const rows = [];
const verdicts = [];
try {
  const { url } = builtPage(dir);
  const code = await bundle();

  let context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
  let page = await context.newPage();
  page.on('dialog', (d) => d.accept());
  await page.goto(url);
  await listReady(page, UNLIMITED);
  await page.evaluate(seedInPage, { count: BULK_COUNT });
  await page.reload();
  await listReady(page, UNLIMITED);
  await page.addScriptTag({ content: code });
  page.setDefaultTimeout(0);
  const bulk = await page.evaluate(timeBulkWrites, ROUNDS);
  const alone = median(bulk.alone);
  const history = median(bulk.history);
  const share = history / alone;
  rows.push([`products' write of ${BULK_COUNT} pictured products`, `${alone.toFixed(0)} ms`]);
  rows.push([`  the price history's write`, `${history.toFixed(0)} ms (+${(share * 100).toFixed(1)} %)`]);

  const chart = median(await page.evaluate(timeChart, { points: 200, times: 9 }));
  rows.push(['editor chart and table, 200 points', `${chart.toFixed(1)} ms`]);
  verdicts.push([`chart <= ${GOALS.chartMs} ms`, chart <= GOALS.chartMs]);

  // The rounds wrote behind the page's back: the dialog applies only to the set as this page holds it.
  await page.reload();
  await listReady(page, UNLIMITED);
  await page.evaluate(quiet);
  await page.click('button[data-action="openPriceModal"]');
  await page.selectOption('#bpScope', 'all');
  await page.fill('#bpValue', '10');
  const whole = await page.evaluate(timeClickedWork, {
    selector: 'button[data-action="applyBulkPrice"]',
    closes: '#priceModal',
  });
  const wholeShare = history / (whole.ms - history);
  rows.push([`bulk change of ${BULK_COUNT} prices through its dialog`, `${whole.ms.toFixed(0)} ms`]);
  rows.push([`  the price history's write in it`, `+${(wholeShare * 100).toFixed(1)} % over the rest`]);
  verdicts.push([`recording adds <= ${GOALS.bulkShare * 100} % to the bulk change`, wholeShare <= GOALS.bulkShare]);

  await context.close();

  context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
  page = await context.newPage();
  await page.goto(url);
  await listReady(page, UNLIMITED);
  await page.evaluate(seedPlain, FILTER_COUNT);
  await page.reload();
  await listReady(page, UNLIMITED);
  const { times, shown } = await page.evaluate(timeSpan, '30');
  const filter = median(times);
  rows.push([`"30 days" filter, ${FILTER_COUNT} products (${shown} shown)`, `${filter.toFixed(1)} ms`]);
  verdicts.push([`filter <= ${GOALS.filterMs} ms`, filter <= GOALS.filterMs]);
  await context.close();
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}

console.log(`cores: ${cpus().length}, load average at start: ${loadAtStart.toFixed(1)}`);
for (const [what, figure] of rows) console.log(`${what.padEnd(60)} ${figure}`);
for (const [goal, met] of verdicts) console.log(`${met ? 'met ' : 'MISSED'}  ${goal}`);
process.exit(verdicts.every(([, met]) => met) ? 0 : 1);
