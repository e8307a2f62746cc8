// The catalogue and the output package for 1,000 and 5,000 products, each with its own 20-40 KB
// JPEG: making the catalogue's text, making the whole package (catalogue, data file, DEFLATE
// archive), and, in headless Chromium, the downloaded catalogue's filter step for one keystroke
// in its search box.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import JSZip from 'jszip';
import { launchBrowser } from '../tests/e2e/harness.mjs';
import { pageModule } from '../web/page-module.mjs';
import { packageEntries, packageArchive } from '../web/src/output/package.js';
import { median } from './median.mjs';

// A package of 5,000 pictures holds a few hundred MB of text several times over while it is made.
if (!process.env.TARNELO_BENCH_HEAP) {
  const run = spawnSync(process.execPath, ['--max-old-space-size=8192', fileURLToPath(import.meta.url)], {
    stdio: 'inherit',
    env: { ...process.env, TARNELO_BENCH_HEAP: '1' },
  });
  process.exit(run.status ?? 1);
}

const { buildCatalog, catalogParts } = await pageModule('output/catalog.js');

const SIZES = [1000, 5000];
const GOALS = { text5000: 1000, filter1000: 50 };
const KEYSTROKES = 20;
const SETTINGS = {
  storeName: 'فروشگاه نمونه',
  listNumber: 7,
  phone: '021-5550',
  website: 'shop.example',
  whatsapp: '',
  instagram: '@shop',
  channel: '@channel',
  color: '#155e75',
  logoData: '',
  priceMode: 'all',
  theme: 'classic',
};
const NOTE = 'ارسال رایگان برای خرید بالای پنج میلیون ریال\nتلفن پشتیبانی ۰۲۱۵۵۵۰';

const ms = (value) => `${value.toFixed(1)} ms`;

function timed(run) {
  const start = performance.now();
  const result = run();
  return { ms: performance.now() - start, result };
}

async function timedAsync(run) {
  const start = performance.now();
  const result = await run();
  return { ms: performance.now() - start, result };
}

// ---- Pictures: photographs' worth of detail, made by Chromium's own JPEG encoder ----------------

// Base64 JPEGs of 20 to 40 KB: blocks of colour with per-pixel grain, which compress like photos.
function encodePictures(count) {
  const out = [];
  for (let k = 0; k < count; k++) {
    const canvas = document.createElement('canvas');
    canvas.width = 200 + (k % 4) * 10;
    canvas.height = 160 + (k % 3) * 10;
    const g = canvas.getContext('2d');
    const pixels = g.createImageData(canvas.width, canvas.height);
    // The browser hands out at most 64 KB of random bytes per call.
    for (let at = 0; at < pixels.data.length; at += 65536) {
      crypto.getRandomValues(pixels.data.subarray(at, at + 65536));
    }
    for (let i = 3; i < pixels.data.length; i += 4) pixels.data[i] = 255;
    g.putImageData(pixels, 0, 0);
    g.globalAlpha = 0.75;
    for (let r = 0; r < 12; r++) {
      g.fillStyle = `hsl(${(k * 47 + r * 31) % 360},60%,${30 + r * 4}%)`;
      g.fillRect((r * 37) % 180, (r * 53) % 140, 60, 50);
    }
    let quality = 0.5;
    let data = canvas.toDataURL('image/jpeg', quality);
    // Nudge the quality until the picture lands inside the size band.
    for (let tries = 0; tries < 12; tries++) {
      const bytes = (data.length - 23) * 0.75;
      if (bytes < 20 * 1024) quality += 0.05;
      else if (bytes > 40 * 1024) quality -= 0.05;
      else break;
      data = canvas.toDataURL('image/jpeg', quality);
    }
    out.push(data.slice('data:image/jpeg;base64,'.length));
  }
  return out;
}

// Each product's own copy of a picture: a comment segment with its id after the start marker.
function ownCopy(base64, id) {
  const jpeg = Buffer.from(base64, 'base64');
  const text = Buffer.from(`product ${id}`);
  const segment = Buffer.concat([Buffer.from([0xff, 0xfe, 0, text.length + 2]), text]);
  const copy = Buffer.concat([jpeg.subarray(0, 2), segment, jpeg.subarray(2)]);
  return 'data:image/jpeg;base64,' + copy.toString('base64');
}

const WORDS = [
  'lamp',
  'cable',
  'plug',
  'switch',
  'fan',
  'heater',
  'kettle',
  'iron',
  'لامپ',
  'کابل',
  'پریز',
  'کلید',
  'پنکه',
  'بخاری',
  'کتری',
  'اتو',
];

function makeProducts(count, pictures) {
  const products = [];
  for (let id = 1; id <= count; id++) {
    const available = id % 6 !== 0;
    products.push({
      id,
      sku: `TR-${(id * 7919) % 100000}`,
      name: `${WORDS[(id * 7) % WORDS.length]} ${WORDS[(id * 13 + 1) % WORDS.length]} مدل ${id}`,
      description: id % 3 ? `${WORDS[id % WORDS.length]} با گارانتی ${id % 24} ماهه\nارسال فوری` : '',
      category: `دسته ${WORDS[(id % 23) % WORDS.length]} ${id % 23}`,
      price: ((id * 104729) % 90000) * 1000,
      discountPrice: id % 4 ? 0 : ((id * 104729) % 80000) * 1000,
      purchasePrice: ((id * 7) % 50000) * 1000,
      wholesalePrice: id % 2 ? ((id * 11) % 60000) * 1000 : 0,
      consumerPrice: ((id * 13) % 95000) * 1000,
      status: available ? 'موجود' : 'ناموجود',
      stock: available ? 1 : 0,
      url: id % 3 ? `shop.example/p/${id}` : '',
      imageName: `p${id}.jpg`,
      imageData: ownCopy(pictures[id % pictures.length], id),
      updatedAt: new Date(Date.UTC(2024, 0, 1) + id * 60000).toISOString(),
    });
  }
  return products;
}

// ---- The filter step inside the downloaded document ---------------------------------------------

// Times keystrokes in the catalogue's search box, alternating between one that narrows the list to
// a few rows and one that empties the box and shows every row again. Each is measured three ways:
// the script's pass over the rows, that plus the style and layout it causes, and up to the next
// painted frame.
function measureKeystrokes({ keystrokes, text }) {
  const box = document.getElementById('search');
  const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
  return (async () => {
    const samples = { narrow: [], widen: [] };
    for (let i = 0; i < keystrokes; i++) {
      for (const [kind, value] of [
        ['narrow', text],
        ['widen', ''],
      ]) {
        box.value = value;
        const start = performance.now();
        box.dispatchEvent(new Event('input'));
        const script = performance.now();
        void document.body.offsetHeight;
        const layout = performance.now();
        await frame();
        samples[kind].push([script - start, layout - start, performance.now() - start]);
        await frame();
      }
    }
    return samples;
  })();
}

async function filterStep(browser, dir, count, html) {
  const file = join(dir, `catalog-${count}.html`);
  writeFileSync(file, html);
  const page = await browser.newPage({ viewport: { width: 1450, height: 900 } });
  const { ms: loadMs } = await timedAsync(() => page.goto(pathToFileURL(file).href, { timeout: 300000 }));
  const samples = await page.evaluate(measureKeystrokes, { keystrokes: KEYSTROKES, text: 'کتری' });
  await page.close();
  const pick = (kind) => [0, 1, 2].map((at) => median(samples[kind].map((s) => s[at])));
  return { loadMs, narrow: pick('narrow'), widen: pick('widen') };
}

// ---- Run -----------------------------------------------------------------------------------------

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-catalog-bench-'));
const browser = await launchBrowser();
try {
  const setup = await browser.newPage();
  const pictures = await setup.evaluate(encodePictures, 32);
  await setup.close();
  const sizes = pictures.map((b64) => Buffer.from(b64, 'base64').length / 1024);
  console.log(`pictures: ${Math.min(...sizes).toFixed(1)}-${Math.max(...sizes).toFixed(1)} KB each`);

  const rows = [];
  for (const count of SIZES) {
    const products = makeProducts(count, pictures);
    const make = () => buildCatalog({ products, settings: SETTINGS, note: NOTE, interactive: true });
    const first = timed(make).ms; // cold: code not yet optimised, heap not yet grown
    const runs = count >= 5000 ? 3 : 5;
    const textTimes = [];
    let html = '';
    for (let i = 0; i < runs; i++) {
      const run = timed(make);
      textTimes.push(run.ms);
      html = run.result;
    }
    const textMs = median(textTimes);

    const packageTimes = [];
    let archiveBytes = 0;
    for (let i = 0; i < (count >= 5000 ? 1 : 3); i++) {
      const run = await timedAsync(async () => {
        const catalog = catalogParts({ products, settings: SETTINGS, note: NOTE, interactive: true });
        const entries = await packageEntries({ catalog, settings: SETTINGS, products, note: NOTE });
        return packageArchive(entries, { Zip: JSZip });
      });
      packageTimes.push(run.ms);
      archiveBytes = run.result.size;
    }

    const filter = await filterStep(browser, dir, count, html);
    const mb = (n) => `${(n / 1024 / 1024).toFixed(0)} MB`;
    const steps = (t) => t.map((v) => v.toFixed(1)).join(' / ') + ' ms';
    const scriptMs = Math.max(filter.narrow[0], filter.widen[0]);
    const filterGoal = count === 1000;
    const textGoal = count === 5000;
    rows.push(
      {
        products: count,
        figure: `catalogue text (${mb(html.length)})`,
        value: ms(textMs),
        goal: textGoal ? `<= ${GOALS.text5000} ms` : '',
        met: textGoal ? textMs <= GOALS.text5000 : '',
      },
      { products: count, figure: 'catalogue text, first run', value: ms(first), goal: '', met: '' },
      {
        products: count,
        figure: `package: catalogue, data file, DEFLATE (${mb(archiveBytes)})`,
        value: ms(median(packageTimes)),
        goal: '',
        met: '',
      },
      { products: count, figure: 'catalogue file opened in Chromium', value: ms(filter.loadMs), goal: '', met: '' },
      {
        products: count,
        figure: 'keystroke narrowing: script / +layout / frame',
        value: steps(filter.narrow),
        goal: filterGoal ? `script <= ${GOALS.filter1000} ms` : '',
        met: filterGoal ? scriptMs <= GOALS.filter1000 : '',
      },
      {
        products: count,
        figure: 'keystroke showing all: script / +layout / frame',
        value: steps(filter.widen),
        goal: '',
        met: '',
      },
    );
  }
  console.table(rows.map((r) => ({ ...r, met: r.met === '' ? '' : r.met ? 'yes' : 'NO' })));
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
