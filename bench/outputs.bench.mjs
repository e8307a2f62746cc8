// The outputs of a large list in headless Chromium, through the page's own buttons: the output
// package of 10,000 products with 20-40 KB pictures (its time, and the page's longest task while it
// is made, from a PerformanceObserver), the catalogue download and the page backup of the same
// list; then the data backup of 15,000 products with 30 KB pictures, a file longer than the
// longest text a browser holds, and its restore into an empty store.
//
// The page is opened straight from a file (as the app allows), so no host and no port are needed.
// OUTPUTS_BENCH_SIZES=2000,3000 runs smaller lists (the package list, then the backup list).
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, listReady } from '../tests/e2e/harness.mjs';
import { builtPage } from './built-page.mjs';
import { TEXT_LIMIT } from '../web/src/output/parts.js';

const [PACKAGE_SIZE, BACKUP_SIZE] = (process.env.OUTPUTS_BENCH_SIZES || '10000,15000').split(',').map(Number);
const GOALS = { longestTask: 200 };

// Stores `count` products, each with its own JPEG of about `kb` KB (noise, which JPEG cannot
// shrink), made distinct by a comment segment carrying the product's id.
function seedInPage({ count, kb }) {
  const side = Math.round(Math.sqrt(kb * 1024 * 1.5));
  const canvas = document.createElement('canvas');
  canvas.width = side;
  canvas.height = side;
  const g = canvas.getContext('2d');
  const pictures = [];
  for (let k = 0; k < 24; k++) {
    const image = g.createImageData(side, side);
    for (let at = 0; at < image.data.length; at += 65536) crypto.getRandomValues(image.data.subarray(at, at + 65536));
    for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;
    g.putImageData(image, 0, 0);
    // The first quality that reaches the size asked for.
    let jpeg = '';
    for (let quality = 0.3; quality < 1 && jpeg.length < kb * 1024; quality += 0.05) {
      jpeg = atob(canvas.toDataURL('image/jpeg', quality).split(',')[1]);
    }
    pictures.push(jpeg);
  }
  const withComment = (jpeg, text) =>
    jpeg.slice(0, 2) + '\xFF\xFE' + String.fromCharCode(0, text.length + 2) + text + jpeg.slice(2);
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('tarnelo_v150', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('products', { keyPath: 'id' });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('products', 'readwrite');
      let chars = 0;
      for (let id = 1; id <= count; id++) {
        const imageData = 'data:image/jpeg;base64,' + btoa(withComment(pictures[id % pictures.length], `p${id}`));
        chars += imageData.length;
        tx.objectStore('products').put({
          id,
          sku: `TR-${id}`,
          name: `کالا ${id}`,
          description: id % 3 ? `توضیح ${id}` : '',
          category: `دسته ${id % 23}`,
          price: id * 1000,
          status: id % 5 ? 'موجود' : 'ناموجود',
          stock: id % 5 ? 1 : 0,
          imageData,
          updatedAt: new Date(Date.UTC(2024, 0, 1) + id * 60000).toISOString(),
        });
      }
      tx.oncomplete = () => {
        open.result.close();
        resolve(chars / count);
      };
      tx.onabort = () => reject(tx.error);
    };
  });
}

async function openList(context, url, count) {
  const page = await context.newPage();
  const dialogs = [];
  page.on('dialog', (d) => {
    dialogs.push(d.message());
    d.accept();
  });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(url, { timeout: 600000 });
  const expected = new Intl.NumberFormat('fa-IR').format(count);
  await page.waitForFunction((n) => document.getElementById('count').textContent === n, expected, { timeout: 600000 });
  return { page, dialogs };
}

// Clicks `selector` and times it to the download, watching the page's long tasks meanwhile.
async function timedDownload(page, selector, dir, name) {
  await page.evaluate(() => {
    window.longTasks = [];
    window.taskObserver?.disconnect();
    window.taskObserver = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push(entry.duration);
    });
    window.taskObserver.observe({ type: 'longtask' });
  });
  const start = Date.now();
  // The page backup is made in the click's own task, so the click itself may take long.
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: 1800000 }),
    page.click(selector, { timeout: 0 }),
  ]);
  const file = join(dir, name);
  await download.saveAs(file);
  const ms = Date.now() - start;
  const tasks = await page.evaluate(() => window.longTasks);
  return { ms, file, bytes: statSync(file).size, longest: Math.max(0, ...tasks), tasks: tasks.length };
}

const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(0)} MB`;

const dir = mkdtempSync(join(tmpdir(), 'tarnelo-outputs-bench-'));
const browser = await launchBrowser();
// Each figure is printed as soon as it is measured, and all of them in a table at the end.
const rows = [];
const record = (row) => {
  console.log(JSON.stringify(row));
  rows.push(row);
};
try {
  const { url } = builtPage(dir);

  // ---- The package, the catalogue and the page backup of a large list ----
  {
    const context = await browser.newContext({
      viewport: { width: 1450, height: 900 },
      locale: 'fa-IR',
      acceptDownloads: true,
    });
    const setup = await context.newPage();
    await setup.goto(url);
    const chars = await setup.evaluate(seedInPage, { count: PACKAGE_SIZE, kb: 30 });
    await setup.close();
    const { page, dialogs } = await openList(context, url, PACKAGE_SIZE);
    const pack = await timedDownload(page, '#packageButton', dir, 'package.zip');
    record({
      products: PACKAGE_SIZE,
      output: 'package (worker)',
      ms: pack.ms,
      size: mb(pack.bytes),
      'longest task ms': pack.longest.toFixed(0),
      goal: `<= ${GOALS.longestTask}`,
      met: pack.longest <= GOALS.longestTask ? 'yes' : 'NO',
    });
    const catalog = await timedDownload(page, 'button[data-action="exportInteractiveHtml"]', dir, 'catalog.html');
    record({
      products: PACKAGE_SIZE,
      output: 'catalogue download',
      ms: catalog.ms,
      size: mb(catalog.bytes),
      'longest task ms': catalog.longest.toFixed(0),
      goal: '',
      met: '',
    });
    const source = await timedDownload(page, 'button[data-action="exportSourceBackup"]', dir, 'page.zip');
    record({
      products: PACKAGE_SIZE,
      output: 'page backup',
      ms: source.ms,
      size: mb(source.bytes),
      'longest task ms': source.longest.toFixed(0),
      goal: '',
      met: '',
    });
    if (dialogs.length) throw new Error(`the page said: ${dialogs.join(' / ')}`);
    console.log(`package list: ${PACKAGE_SIZE} products, pictures of ${(chars / 1024).toFixed(0)} K characters each`);
    await context.close();
  }

  // ---- The data backup past the text limit, and its restore ----
  {
    const context = await browser.newContext({
      viewport: { width: 1450, height: 900 },
      locale: 'fa-IR',
      acceptDownloads: true,
    });
    const setup = await context.newPage();
    await setup.goto(url);
    const chars = await setup.evaluate(seedInPage, { count: BACKUP_SIZE, kb: 30 });
    await setup.close();
    const { page, dialogs } = await openList(context, url, BACKUP_SIZE);
    const backup = await timedDownload(page, 'button[data-action="exportBackup"]', dir, 'backup.json');
    record({
      products: BACKUP_SIZE,
      output: 'data backup',
      ms: backup.ms,
      size: mb(backup.bytes),
      'longest task ms': backup.longest.toFixed(0),
      goal: `file > text limit`,
      met: backup.bytes > TEXT_LIMIT ? 'yes' : 'NO',
    });
    // Into an empty store: the store is cleared behind the page, then the page reopened.
    await page.evaluate(
      () =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open('tarnelo_v150');
          open.onsuccess = () => {
            const tx = open.result.transaction('products', 'readwrite');
            tx.objectStore('products').clear();
            tx.oncomplete = () => resolve(open.result.close());
            tx.onabort = () => reject(tx.error);
          };
        }),
    );
    await page.reload();
    await listReady(page);
    dialogs.length = 0;
    const start = Date.now();
    await page.setInputFiles('#backupInput', backup.file);
    await page.waitForFunction(() => document.getElementById('count').textContent !== '۰', null, { timeout: 1800000 });
    const restoreMs = Date.now() - start;
    const stored = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const open = indexedDB.open('tarnelo_v150');
          open.onsuccess = () => {
            const count = open.result.transaction('products').objectStore('products').count();
            count.onsuccess = () => resolve(count.result);
          };
        }),
    );
    record({
      products: BACKUP_SIZE,
      output: 'restore of that file',
      ms: restoreMs,
      size: `${stored} stored`,
      'longest task ms': '',
      goal: `all ${BACKUP_SIZE} back`,
      met: stored === BACKUP_SIZE ? 'yes' : 'NO',
    });
    console.log(
      `backup list: ${BACKUP_SIZE} products, pictures of ${(chars / 1024).toFixed(0)} K characters each; ` +
        `the page said: ${dialogs.join(' / ')}`,
    );
    await context.close();
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
console.table(rows);
