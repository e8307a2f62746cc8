// Shared fixture of the browser tests: the real host binary serving the built page, and
// Debian's Chromium driven by playwright-core. Never lets a tool download a browser.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, existsSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { build } from 'esbuild';
import { before, after } from 'node:test';

export const ORIGIN = 'http://127.0.0.1:48115';
export const APP_URL = `${ORIGIN}/app/`;

// Where the page keeps the shop's data: its databases and its localStorage keys. Written here
// rather than read from the page's modules, so that a renamed one fails the tests.
export const PRODUCTS_DB = 'tarnelo_v150';
export const HISTORY_DB = 'tarnelo_history';
export const LIST_COPY_DB = 'tarnelo_list_copy';
export const SETTINGS_KEY = 'tarnelo_settings_v1';
export const NOTE_KEY = 'tarnelo_ad_text_v1';
export const LAST_BACKUP_KEY = 'tarnelo_last_backup_v1';
export const MARKER_KEY = 'tarnelo_store_marker_v1';

export const HOST_BIN = resolve(process.env.TARNELO_BIN || 'build/tarnelo');

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// A folder holding a fake `xdg-open` that records each call's arguments, one line per call.
function fakeOpener() {
  const dir = mkdtempSync(join(tmpdir(), 'tarnelo-opener-'));
  const log = join(dir, 'calls.log');
  writeFileSync(join(dir, 'xdg-open'), `#!/bin/sh\necho "$*" >> "${log}"\n`, { mode: 0o755 });
  return {
    dir,
    calls: () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean) : []),
    remove: () => rmSync(dir, { recursive: true, force: true }),
  };
}

// Starts the host and resolves once its banner line shows that it serves.
async function startHost() {
  const opener = fakeOpener();
  const proc = spawn(HOST_BIN, [], {
    env: { ...process.env, PATH: `${opener.dir}:${process.env.PATH}` },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stdout = '';
  let stderr = '';
  proc.stderr.on('data', (d) => (stderr += d));
  await new Promise((resolveStart, rejectStart) => {
    const timer = setTimeout(() => rejectStart(new Error(`host did not start: ${stderr}`)), 10000);
    proc.stdout.on('data', (d) => {
      stdout += d;
      if (stdout.includes('\n')) {
        clearTimeout(timer);
        resolveStart();
      }
    });
    proc.on('exit', (code) => {
      clearTimeout(timer);
      rejectStart(new Error(`host exited with ${code} before serving: ${stderr}`));
    });
  });
  return {
    proc,
    opener,
    async stop() {
      if (proc.exitCode === null) {
        const exited = new Promise((r) => proc.once('exit', r));
        proc.kill('SIGKILL');
        await exited;
      }
      opener.remove();
    },
  };
}

export function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
}

// Opens the app in a fresh browser context (its own, empty storage). Every alert and confirm
// is recorded in `dialogs`; confirms are answered by `answers` in turn (true when exhausted).
// `contextOptions` adds to the browser context's options (e.g. timezoneId).
export async function openApp(
  browser,
  { viewport = { width: 1450, height: 900 }, answers = [], contextOptions = {} } = {},
) {
  const context = await browser.newContext({
    viewport,
    acceptDownloads: true,
    locale: 'fa-IR',
    ...contextOptions,
  });
  const page = await context.newPage();
  const dialogs = [];
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(e));
  page.on('dialog', async (dialog) => {
    dialogs.push({ type: dialog.type(), message: dialog.message() });
    if (dialog.type() === 'confirm') await (answers.length && !answers.shift() ? dialog.dismiss() : dialog.accept());
    else await dialog.accept();
  });
  await page.goto(APP_URL);
  return { context, page, dialogs, pageErrors };
}

// Resolves once the start-up load has drawn the list (the last-change label leaves "-").
// `timeout` (ms; 0 for none) is for the benchmarks, whose large pictured sets take long to read.
export async function listReady(page, { timeout } = {}) {
  await page.waitForFunction(() => document.getElementById('updated').textContent !== '-', null, { timeout });
}

// Resolves once the page's light copy of the list holds `count` entries and is whole: the start's
// background work on storage is done.
export function listCopyWhole(page, count) {
  return page.evaluate(
    ([name, expected]) => {
      const check = () =>
        new Promise((resolve) => {
          const open = indexedDB.open(name);
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('about')) return resolve(db.close());
            const tx = db.transaction(['entries', 'about']);
            // The entries are kept in groups, an array each.
            const groups = tx.objectStore('entries').getAll();
            const about = tx.objectStore('about').get('copy');
            tx.oncomplete = () => {
              db.close();
              resolve(groups.result.flat().length === expected && Boolean(about.result?.whole));
            };
          };
          open.onerror = () => resolve(false);
        });
      return new Promise((done) => {
        const poll = async () => ((await check()) ? done() : setTimeout(poll, 200));
        poll();
      });
    },
    [LIST_COPY_DB, count],
  );
}

export async function reloadApp(page) {
  await page.reload();
  await listReady(page);
}

// Runs `check(page, app)` on the app in a fresh browser context of this file's browser (or of
// `browser`), once its list is drawn, and fails on any script error of the page. `products`,
// `settings` and `note`, where given, are stored and the page started again on them first; the
// other options are openApp's.
export async function withApp(check, { browser = fileBrowser, products, settings, note, ...options } = {}) {
  const app = await openApp(browser, options);
  try {
    await listReady(app.page);
    if (products?.length || settings || note !== undefined) {
      await storeAppData(app.page, { products, settings, note });
      await reloadApp(app.page);
    }
    await check(app.page, app);
    assert.deepEqual(app.pageErrors.map(String), [], 'no script errors');
  } finally {
    await app.context.close();
  }
}

// Puts products, settings and a closing note into the page's storage (each only where given).
async function storeAppData(page, { products, settings, note }) {
  if (products) await seedProducts(page, products);
  const items = [
    [SETTINGS_KEY, settings && JSON.stringify(settings)],
    [NOTE_KEY, note],
  ].filter(([, value]) => value !== undefined);
  await page.evaluate((list) => list.forEach(([key, value]) => localStorage.setItem(key, value)), items);
}

// Resolves once `dialogs` holds at least `count` entries (alerts come after asynchronous work).
export async function waitForDialogs(dialogs, count, timeout = 10000) {
  const start = Date.now();
  while (dialogs.length < count) {
    if (Date.now() - start > timeout) {
      throw new Error(`expected ${count} dialogs, saw ${JSON.stringify(dialogs)}`);
    }
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Every product record in the page's IndexedDB, in key order, read with the browser's own API.
export function storedProducts(page) {
  return page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const all = db.transaction('products').objectStore('products').getAll();
          all.onsuccess = () => {
            db.close();
            resolve(all.result);
          };
          all.onerror = () => reject(all.error);
        };
      }),
    PRODUCTS_DB,
  );
}

// Makes every later open of the products database at the page's version fail, as a damaged or
// newer store would.
export function breakStore(page) {
  return page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(name, 2);
        open.onsuccess = () => resolve(open.result.close());
        open.onerror = () => reject(open.error);
      }),
    PRODUCTS_DB,
  );
}

// Deletes the list's light copy: the next start has nothing to show before the products are read.
export function dropListCopy(page) {
  return page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.deleteDatabase(name);
        request.onsuccess = () => resolve();
        request.onerror = () => reject(request.error);
      }),
    LIST_COPY_DB,
  );
}

// Replaces the stored products with `records` (the page must have created its database); the
// page reads them at its next start.
export function seedProducts(page, records) {
  return page.evaluate(
    ([list, name]) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction('products', 'readwrite');
          tx.objectStore('products').clear();
          for (const r of list) tx.objectStore('products').put(r);
          tx.oncomplete = () => {
            db.close();
            resolve();
          };
          tx.onabort = () => reject(tx.error);
        };
      }),
    [records, PRODUCTS_DB],
  );
}

// Puts these price histories ({ id, addedAt?, changes }) in the page's price history database, each
// with its brief as the page keeps it; the page reads them at its next start.
export function seedPriceHistories(page, histories) {
  return page.evaluate(
    (list) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('tarnelo_price_history', 1);
        open.onupgradeneeded = () => {
          for (const name of ['histories', 'briefs']) open.result.createObjectStore(name, { keyPath: 'id' });
        };
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction(['histories', 'briefs'], 'readwrite');
          for (const history of list) {
            tx.objectStore('histories').put(history);
            const newest = new Map(history.changes.map((c) => [c.field, c]));
            tx.objectStore('briefs').put({ ...history, changes: [...newest.values()] });
          }
          tx.oncomplete = () => {
            db.close();
            resolve();
          };
          tx.onabort = () => reject(tx.error);
        };
      }),
    histories,
  );
}

// The price history database as the browser holds it: every history and every brief, by id.
export function storedPriceHistories(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('tarnelo_price_history');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction(['histories', 'briefs'], 'readonly');
          const histories = tx.objectStore('histories').getAll();
          const briefs = tx.objectStore('briefs').getAll();
          tx.oncomplete = () => {
            db.close();
            const byId = (list) => Object.fromEntries(list.map((h) => [h.id, h]));
            resolve({ histories: byId(histories.result), briefs: byId(briefs.result) });
          };
          tx.onabort = () => reject(tx.error);
        };
      }),
  );
}

// A picture drawn by the browser itself, as a PNG file ({ name, mimeType, buffer }); a noisy one
// stays large once compressed to a JPEG; a transparent one has only its middle half painted.
export async function pictureFile(
  page,
  width,
  height,
  { name = 'photo.png', noisy = false, transparent = false } = {},
) {
  const base64 = await page.evaluate(
    ([w, h, noise, clear]) => {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const g = canvas.getContext('2d');
      g.fillStyle = '#2a9d8f';
      if (clear) g.fillRect(w / 4, h / 4, w / 2, h / 2);
      else g.fillRect(0, 0, w, h);
      if (noise) {
        const pixels = g.getImageData(0, 0, w, h);
        for (let i = 0; i < pixels.data.length; i++) if (i % 4 !== 3) pixels.data[i] = Math.random() * 256;
        g.putImageData(pixels, 0, 0);
      }
      return canvas.toDataURL('image/png').split(',')[1];
    },
    [width, height, noisy, transparent],
  );
  return { name, mimeType: 'image/png', buffer: Buffer.from(base64, 'base64') };
}

// The width and height of the picture a data URL holds, as the browser decodes it.
export function pictureSize(page, dataUrl) {
  return page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    return [img.naturalWidth, img.naturalHeight];
  }, dataUrl);
}

// The colour (red, green, blue) at a point of the picture a data URL holds, as the browser decodes it.
export function picturePixel(page, dataUrl, x, y) {
  return page.evaluate(
    async ([src, px, py]) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.naturalWidth;
      canvas.height = img.naturalHeight;
      const g = canvas.getContext('2d');
      g.drawImage(img, 0, 0);
      return [...g.getImageData(px, py, 1, 1).data.slice(0, 3)];
    },
    [dataUrl, x, y],
  );
}

// Chooses `file` ({ name, mimeType, buffer }) in the file dialog that a click on `selector` opens.
export async function chooseFile(page, selector, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(selector)]);
  await chooser.setFiles(file);
}

// Brings up the host and a browser for one test file; call the returned close() in `after`.
async function startSuite() {
  const host = await startHost();
  const browser = await launchBrowser();
  return {
    host,
    browser,
    async close() {
      await browser.close();
      await host.stop();
    },
  };
}

// The browser of this test file's suite (node --test runs each file in a process of its own).
let fileBrowser;

// The host and a browser for the tests of one file, started before them and stopped after them.
// The object returned holds `host`, `browser` and `close` while the tests run.
export function fileSuite() {
  const suite = {};
  before(async () => {
    Object.assign(suite, await startSuite());
    fileBrowser = suite.browser;
  });
  after(async () => suite.close?.());
  return suite;
}

// Puts the exports of one of the page's modules on the page's window, for tests of a helper that
// the page itself keeps private (the page exposes no names of its own).
export async function exposeModule(page, modulePath) {
  const bundle = await build({
    entryPoints: [resolve(modulePath)],
    bundle: true,
    format: 'iife',
    globalName: 'exposedModule',
    write: false,
    logLevel: 'silent',
  });
  await page.addScriptTag({ content: `${bundle.outputFiles[0].text}\nObject.assign(window, exposedModule);` });
}
