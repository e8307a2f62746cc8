// The list view in headless Chromium, for 1,000, 5,000 and 10,000 products each carrying its own
// 20-40 KB JPEG: page opened -> list drawn, a keystroke in the search box -> list redrawn and
// painted, and a change of the sort order; each for the page as built and for a variant of the
// page that rebuilds the whole table from one markup string on every change. The keystrokes are
// also timed, in alternating rounds of the same run, for a variant whose search compares lower-cased
// text only (as it did before the search folded Persian letters, digits and half-spaces), so the
// cost of folding shows against the noise between two rounds of the same page.
//
// The page is opened straight from a file (as the app allows), so no host and no port are needed.
import { build } from 'esbuild';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir, loadavg, cpus } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchBrowser } from '../tests/e2e/harness.mjs';
import { APP_BUNDLE_OPTIONS } from '../web/bundle-options.mjs';
import { seedInPage } from './seed-products.mjs';
import { builtPage } from './built-page.mjs';
import { SAMPLES, timeChanges, keystrokes } from './list-timing.mjs';
import { median } from './median.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
// LIST_BENCH_SIZES=1000 measures one size only (for a quick look while changing the list).
const SIZES = (process.env.LIST_BENCH_SIZES || '1000,5000,10000').split(',').map(Number);
// The full rebuild of 10,000 rows takes seconds per change: fewer samples of it there (eight
// keystrokes type "lamp" and take it back, so that the whole list shows again at the end).
const fullSamples = (count) => (count >= 10000 ? 8 : SAMPLES);
const GOALS = {
  1000: { keystroke: 50, worst: 150, sort: 200, ratio: 5 },
  5000: { keystroke: 50, worst: 150, sort: 200, ratio: 10, startup: 2000 },
  10000: { keystroke: 60, worst: 150, sort: 400, startup: 3500 },
};

// ---- The pages ----------------------------------------------------------------------------------

// A variant whose list.js draws through the full rebuild.
function fullRebuildPlugin(lazyPictures) {
  return {
    name: 'full-rebuild',
    setup(b) {
      b.onLoad({ filter: /web[\\/]src[\\/]list[\\/]list\.js$/ }, ({ path }) => {
        const source = readFileSync(path, 'utf8');
        const head = 'export function render() {';
        if (!source.includes(head)) throw new Error('list.js has no render() to replace');
        const baseline = JSON.stringify(join(root, 'bench', 'list-baseline.mjs'));
        return {
          contents:
            `import { fullRebuild } from ${baseline};\n` +
            source.replace(
              head,
              `${head}\n  return fullRebuild(shown, ${lazyPictures});\n}\n` + 'export function cachedRender() {',
            ),
          loader: 'js',
        };
      });
    },
  };
}

// A variant whose search compares lower-cased text, unfolded.
const unfoldedPlugin = {
  name: 'unfolded-search',
  setup(b) {
    b.onLoad({ filter: /web[\\/]src[\\/]product-set-rules\.js$/ }, ({ path }) => {
      const source = readFileSync(path, 'utf8');
      const fold = "import { foldForSearch } from './persian-text.js';";
      if (!source.includes(fold)) throw new Error('product-set-rules.js does not import the search folding');
      return {
        contents: source.replace(fold, 'const foldForSearch = (text) => String(text).toLowerCase();'),
        loader: 'js',
      };
    });
  },
};

async function buildPages(dir) {
  const app = builtPage(dir);
  const html = readFileSync(app.file, 'utf8');
  const appCode = (await build(APP_BUNDLE_OPTIONS)).outputFiles[0].text;
  const at = html.indexOf(appCode);
  if (at < 0) throw new Error('the built page does not hold the bundle as this benchmark builds it');
  const variant = async (name, plugin) => {
    const code = (await build({ ...APP_BUNDLE_OPTIONS, plugins: [plugin] })).outputFiles[0].text;
    const file = join(dir, name);
    writeFileSync(file, html.slice(0, at) + code + html.slice(at + appCode.length));
    return pathToFileURL(file).href;
  };
  return {
    app: app.url,
    full: await variant('full.html', fullRebuildPlugin(false)),
    fullLazy: await variant('full-lazy.html', fullRebuildPlugin(true)),
    unfolded: await variant('unfolded.html', unfoldedPlugin),
  };
}

// ---- Data, made in the browser ------------------------------------------------------------------

// ---- Measuring ----------------------------------------------------------------------------------

// Records the moment (ms since the page was opened) of the first paint after the counters show
// all `count` products.
function watchFirstDrawing(count) {
  const expected = new Intl.NumberFormat('fa-IR').format(count);
  window.__drawn = new Promise((resolve) => {
    const check = () => {
      if (document.getElementById('count')?.textContent === expected) setTimeout(() => resolve(performance.now()), 0);
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  });
}

function sortChanges(samples = SAMPLES) {
  const orders = ['name', 'priceAsc', 'priceDesc', 'updated', 'category'];
  return Array.from({ length: samples }, (_, i) => orders[i % orders.length]);
}

// `samples` changes of each kind; `whole`: every product row must be in the document at the end
// (the full rebuild), else the list may hold only the rows near its view.
async function measurePage(context, url, count, { samples = SAMPLES, whole = false } = {}) {
  const page = await context.newPage();
  page.on('dialog', (d) => d.accept());
  await page.addInitScript(watchFirstDrawing, count);
  await page.goto(url, { timeout: 300000 });
  const startup = await page.evaluate(() => window.__drawn);
  console.log(`${url.split('/').at(-1)} ${count}: list drawn ${startup.toFixed(0)} ms after opening`);
  const typing = await page.evaluate(timeChanges, { id: 'q', event: 'input', values: keystrokes(samples) });
  console.log(`  keystrokes ${typing.map((t) => t.toFixed(0)).join(' ')} ms`);
  const sorting = await page.evaluate(timeChanges, { id: 'sortBy', event: 'change', values: sortChanges(samples) });
  console.log(`  sort changes ${sorting.map((t) => t.toFixed(0)).join(' ')} ms`);
  const [rows, shown] = await page.evaluate(() => [
    document.querySelectorAll('#tbody tr:not(.category-row):not(.list-spacer)').length,
    document.getElementById('count').textContent,
  ]);
  if (shown !== new Intl.NumberFormat('fa-IR').format(count) || (whole && rows !== count)) {
    throw new Error(`${url}: ${rows} product rows in the document, counter ${shown}, expected ${count}`);
  }
  await page.close();
  return { startup, typing, sorting, rows };
}

// Folding costs nothing a user feels when the keystroke median over both rounds with folding is
// above the one without by no more than two rounds of the same page differ from each other.
function foldingVerdict({ folded, unfolded }) {
  const pooled = (rounds) => median(rounds.flatMap((m) => m.typing));
  const noise = Math.max(...[folded, unfolded].map(([a, b]) => Math.abs(median(a.typing) - median(b.typing))));
  const difference = pooled(folded) - pooled(unfolded);
  return (
    `keystroke median with folding ${pooled(folded).toFixed(0)} ms, without ${pooled(unfolded).toFixed(0)} ms ` +
    `(difference ${difference.toFixed(0)}, rounds of one page differ by up to ${noise.toFixed(0)}) ` +
    (difference <= noise ? 'within noise' : 'SLOWER')
  );
}

// ---- The run ------------------------------------------------------------------------------------

const loadAtStart = loadavg()[0];
const dir = mkdtempSync(join(tmpdir(), 'tarnelo-bench-'));
const browser = await launchBrowser();
const table = [];
const foldingTable = [];
const verdicts = [];
const pictures = [];
try {
  const urls = await buildPages(dir);
  for (const count of SIZES) {
    const context = await browser.newContext({ viewport: { width: 1450, height: 900 }, locale: 'fa-IR' });
    const setup = await context.newPage();
    setup.on('dialog', (d) => d.accept());
    await setup.goto(urls.app); // creates the database
    const { minKB, maxKB } = await setup.evaluate(seedInPage, { count });
    // One untimed opening, so that settling the freshly written store is measured for no page.
    await setup.addInitScript(watchFirstDrawing, count);
    await setup.reload();
    await setup.evaluate(() => window.__drawn);
    await setup.close();
    const app = await measurePage(context, urls.app, count);
    // Alternating rounds: folded, unfolded, folded, unfolded.
    const rounds = { folded: [app], unfolded: [] };
    rounds.unfolded.push(await measurePage(context, urls.unfolded, count));
    rounds.folded.push(await measurePage(context, urls.app, count));
    rounds.unfolded.push(await measurePage(context, urls.unfolded, count));
    const full = await measurePage(context, urls.full, count, { samples: fullSamples(count), whole: true });
    const fullLazy = await measurePage(context, urls.fullLazy, count, { samples: fullSamples(count), whole: true });
    await context.close();

    const line = (what, pick) => {
      const [a, b, c] = [app, full, fullLazy].map(pick);
      table.push({
        products: count,
        measure: what,
        'page ms': a.toFixed(0),
        'full rebuild ms': b.toFixed(0),
        'x faster': (b / a).toFixed(1),
        'rebuild, lazy pictures ms': c.toFixed(0),
        'x faster than that': (c / a).toFixed(1),
      });
    };
    pictures.push(`${count}: ${minKB.toFixed(0)}-${maxKB.toFixed(0)} KB`);
    line('page opened -> list drawn', (m) => m.startup);
    line('keystroke, median', (m) => median(m.typing));
    line('keystroke, worst', (m) => Math.max(...m.typing));
    line('sort order, median', (m) => median(m.sorting));
    line('sort order, worst', (m) => Math.max(...m.sorting));

    const goal = GOALS[count];
    const verdict = (what, value, limit, atMost = true) =>
      `${what} ${value.toFixed(atMost ? 0 : 1)} (goal ${atMost ? '<=' : '>='} ${limit}) ` +
      `${(atMost ? value <= limit : value >= limit) ? 'met' : 'MISSED'}`;
    const checks = [
      verdict('keystroke median ms', median(app.typing), goal.keystroke),
      verdict('keystroke worst ms', Math.max(...app.typing), goal.worst),
      verdict('sort median ms', median(app.sorting), goal.sort),
    ];
    if (goal.ratio)
      checks.push(verdict('x the full rebuild', median(full.typing) / median(app.typing), goal.ratio, false));
    if (goal.startup) checks.push(verdict('start-up ms', app.startup, goal.startup));
    checks.push(foldingVerdict(rounds));
    for (const [variant, measured] of Object.entries(rounds)) {
      measured.forEach((m, i) =>
        foldingTable.push({
          products: count,
          search: variant,
          round: i + 1,
          'keystroke median ms': median(m.typing).toFixed(0),
          'keystroke worst ms': Math.max(...m.typing).toFixed(0),
        }),
      );
    }
    verdicts.push(`${count}: ${checks.join('; ')}; ${app.rows} product rows in the document`);
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.log('List view in headless Chromium, each keystroke and sort change timed to the first paint after it');
console.log(
  `keystrokes: ${keystrokes()
    .map((v) => JSON.stringify(v))
    .join(' ')}; sort orders cycled ` + `(the full rebuild at 10,000: ${fullSamples(10000)} of each)`,
);
console.log(`pictures, one JPEG per product: ${pictures.join(', ')}`);
const load = (n) => n.toFixed(1);
console.log(
  `load average (1 min) at start ${load(loadAtStart)}, at end ${load(loadavg()[0])} on ${cpus().length} cores`,
);
console.table(table);
console.table(foldingTable);
for (const v of verdicts) console.log(v);
