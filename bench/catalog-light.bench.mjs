// The catalogue of 2,000 products with 20-40 KB photo-like pictures (800 by 600, as the editor
// stores them) downloaded through the page's button in each template, with the stored pictures
// ("full") and with light ones made in the page ("light"): file sizes, the light/full ratio against
// the goal of a fifth, and the time from the click to the download.
//
// The page is opened straight from a file (as the app allows), so no host and no port are needed.
// CATALOG_LIGHT_BENCH_SIZE=500 runs a smaller list.
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../tests/e2e/harness.mjs';
import { builtPage, openPage } from './built-page.mjs';
import { pageModule } from '../web/page-module.mjs';

const SIZE = Number(process.env.CATALOG_LIGHT_BENCH_SIZE || 2000);
// The templates that show pictures.
const THEMES = (await pageModule('output/catalog-templates.js')).OUTPUT_TEMPLATES.filter(
  (template) => template.pictureSide,
).map((template) => template.value);
const GOAL_RATIO = 1 / 5;

// Stores `count` products, each with its own picture: 24 photo-like JPEGs (gradients, shapes and a
// little grain) of 20 to 40 KB, made distinct by a comment segment carrying the product's id.
function seedInPage({ count }) {
  const canvas = document.createElement('canvas');
  canvas.width = 800;
  canvas.height = 600;
  const g = canvas.getContext('2d');
  const pictures = [];
  for (let k = 0; k < 24; k++) {
    const gradient = g.createLinearGradient(0, 0, 800, 600);
    gradient.addColorStop(0, `hsl(${k * 15},55%,85%)`);
    gradient.addColorStop(1, `hsl(${k * 15 + 120},45%,45%)`);
    g.fillStyle = gradient;
    g.fillRect(0, 0, 800, 600);
    for (let r = 0; r < 18; r++) {
      g.fillStyle = `hsla(${(k * 47 + r * 31) % 360},65%,${35 + (r % 5) * 9}%,.7)`;
      g.beginPath();
      g.arc((r * 173 + k * 29) % 800, (r * 97 + k * 13) % 600, 25 + ((r * 37) % 110), 0, 7);
      g.fill();
    }
    const pixels = g.getImageData(0, 0, 800, 600);
    for (let i = 0; i < pixels.data.length; i += 4) {
      const grain = (Math.random() * 10) | 0;
      pixels.data[i] += grain;
      pixels.data[i + 1] += grain;
    }
    g.putImageData(pixels, 0, 0);
    // The first quality that reaches the band's lower end.
    let jpeg = '';
    for (let quality = 0.3; quality < 1 && jpeg.length < 20 * 1024; quality += 0.05) {
      jpeg = atob(canvas.toDataURL('image/jpeg', quality).split(',')[1]);
    }
    pictures.push(jpeg);
  }
  const withComment = (jpeg, text) =>
    jpeg.slice(0, 2) + '\xFF\xFE' + String.fromCharCode(0, text.length + 2) + text + jpeg.slice(2);
  const sizes = pictures.map((p) => p.length / 1024);
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('tarnelo_v150', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('products', { keyPath: 'id' });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('products', 'readwrite');
      for (let id = 1; id <= count; id++) {
        tx.objectStore('products').put({
          id,
          sku: `TR-${id}`,
          name: `کالا ${id}`,
          description: id % 3 ? `توضیح کوتاه ${id}` : '',
          category: `دسته ${id % 23}`,
          price: id * 1000,
          status: id % 5 ? 'موجود' : 'ناموجود',
          stock: id % 5 ? 1 : 0,
          imageData: 'data:image/jpeg;base64,' + btoa(withComment(pictures[id % pictures.length], `p${id}`)),
        });
      }
      tx.oncomplete = () => {
        open.result.close();
        resolve([Math.min(...sizes), Math.max(...sizes)]);
      };
      tx.onabort = () => reject(tx.error);
    };
  });
}

// Starts the page on these settings and waits for the whole list.
async function openWith(page, url, settings) {
  await page.evaluate((s) => localStorage.setItem('tarnelo_settings_v1', JSON.stringify(s)), settings);
  await page.goto(url, { timeout: 600000 });
  const expected = new Intl.NumberFormat('fa-IR').format(SIZE);
  await page.waitForFunction((n) => document.getElementById('count').textContent === n, expected, { timeout: 600000 });
}

// Clicks the catalogue button and times it to the saved download.
async function timedCatalog(page, dir, name) {
  const start = Date.now();
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: 1800000 }),
    page.click('button[data-action="exportInteractiveHtml"]'),
  ]);
  const file = join(dir, name);
  await download.saveAs(file);
  return { ms: Date.now() - start, bytes: statSync(file).size };
}

const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-catalog-light-bench-'));
const browser = await launchBrowser();
const rows = [];
try {
  const { url } = builtPage(dir);
  const { context, page, dialogs } = await openPage(browser, url, { acceptDownloads: true });
  const [smallest, largest] = await page.evaluate(seedInPage, { count: SIZE });
  console.log(`${SIZE} products, pictures of ${smallest.toFixed(0)}-${largest.toFixed(0)} KB`);
  for (const theme of THEMES) {
    const sizes = {};
    for (const catalogImages of ['full', 'light']) {
      await openWith(page, url, { theme, catalogImages });
      const run = await timedCatalog(page, dir, `${theme}-${catalogImages}.html`);
      sizes[catalogImages] = run;
    }
    const ratio = sizes.light.bytes / sizes.full.bytes;
    rows.push({
      template: theme,
      full: mb(sizes.full.bytes),
      'full ms': sizes.full.ms,
      light: mb(sizes.light.bytes),
      'light ms': sizes.light.ms,
      'light/full': ratio.toFixed(3),
      goal: '<= 0.200',
      met: ratio <= GOAL_RATIO ? 'yes' : 'NO',
    });
  }
  if (dialogs.length) throw new Error(`the page said: ${dialogs.join(' / ')}`);
  await context.close();
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.table(rows);
