// A list long enough that only the rows near the view are in the document: read whole by scrolling
// it is the list the rules give, in every order and filter; scrolling never jumps; descriptions,
// row buttons and the keyboard work far down; the print view and the page backup hold every row.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import JSZip from 'jszip';
import {
  fileSuite,
  withApp,
  reloadApp,
  seedProducts,
  storedProducts,
  exposeModule,
  waitForDialogs,
} from './harness.mjs';
import { fa, counters, byId, storedUntil } from './products-ui.mjs';

const suite = fileSuite();

const PICTURE = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL';
const WORDS = ['lamp', 'cable', 'plug', 'لامپ', 'کابل', 'پریز', 'کلید'];
// Rows of many heights: long names that wrap, descriptions of several lines, pictures or none.
const MANY = Array.from({ length: 420 }, (_, i) => {
  const id = i + 1;
  return {
    id,
    name:
      `${WORDS[id % 7]} P${String(id).padStart(4, '0')}` +
      (id % 9 ? '' : ' با نامی بلند که در چند خط شکسته می‌شود'.repeat(4)),
    sku: `S-${(id * 37) % 1000}`,
    // A small category that sorts last, so that its heading shows at the end of the list.
    category: id % 50 === 0 ? 'یراق' : id % 17 ? `دسته ${id % 6}` : '',
    description: id % 5 ? '' : 'خط یک\nخط دو\nخط سه\nخط چهار',
    price: (id * 7919) % 5000,
    status: id % 4 ? 'موجود' : 'ناموجود',
    updatedAt: id % 3 ? new Date(Date.UTC(2024, 0, 1) + id * 3600000).toISOString() : undefined,
    imageData: id % 3 ? '' : PICTURE,
  };
});

async function openLongList(page, records = MANY) {
  await seedProducts(page, records);
  await reloadApp(page);
}

// The whole list read by scrolling the list box from top to bottom, as "# heading" and
// "number name" lines. On the way, each step checks that what was on screen moved by exactly the
// distance scrolled: rows measured late must not make the list jump.
function readByScrolling(page, { from = 'top' } = {}) {
  return page.evaluate(async (start) => {
    const box = document.querySelector('.table-box');
    // The heading cells stick to the top of the box (the heading row itself scrolls away).
    const headBottom = () => box.querySelector('thead th').getBoundingClientRect().bottom;
    const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const rowsNow = () => [...document.querySelectorAll('#tbody tr:not(.list-spacer)')];
    const rowLines = new Map();
    const headingBefore = new Map();
    const jumps = [];
    const take = () => {
      let heading = null;
      for (const tr of rowsNow()) {
        if (tr.classList.contains('category-row')) heading = '# ' + tr.textContent.trim();
        else if (tr.children.length > 1) {
          const n = Number(tr.children[0].textContent.replace(/[۰-۹]/g, (d) => d.charCodeAt(0) - 0x6f0));
          rowLines.set(n, `${n} ${tr.children[3].textContent.trim()}`);
          if (heading) headingBefore.set(n, heading);
          heading = null;
        }
      }
    };
    // The first product row below the sticky heading, and where it is on screen.
    const landmark = () => {
      const tr = rowsNow().find((r) => r.children.length > 1 && r.getBoundingClientRect().top >= headBottom());
      return tr && { tr, top: tr.getBoundingClientRect().top };
    };
    const step = Math.floor(box.clientHeight * 0.9);
    box.scrollTop = start === 'top' ? 0 : box.scrollHeight;
    await frame();
    await frame();
    for (let guard = 0; guard < 2000; guard++) {
      take();
      const was = box.scrollTop;
      const end = start === 'top' ? box.scrollHeight - box.clientHeight : 0;
      if (Math.abs(was - end) < 1) break;
      const move = start === 'top' ? Math.min(step, end - was) : -Math.min(step, was);
      const mark = landmark();
      box.scrollTop = was + move;
      await frame();
      await frame();
      if (mark && mark.tr.isConnected) {
        const moved = mark.tr.getBoundingClientRect().top - mark.top;
        if (Math.abs(moved + move) > 1) jumps.push({ at: was, expected: -move, moved });
      }
    }
    const numbers = [...rowLines.keys()].sort((a, b) => a - b);
    const lines = [];
    for (const n of numbers) {
      if (headingBefore.has(n)) lines.push(headingBefore.get(n));
      lines.push(rowLines.get(n));
    }
    return { lines, jumps, inDocument: document.querySelectorAll('#tbody tr').length };
  }, from);
}

// The list the rules give for the same records and controls, computed by the list's own rule
// module inside the browser (its collator is the page's).
async function expectedLines(page, records, { q = '', cat = '', st = '', sortBy = 'category' }) {
  return page.evaluate(
    ({ records, controls }) => {
      const shown = window.filterProducts(window.sortProducts(records, controls.sortBy), controls);
      const fmt = new Intl.NumberFormat('fa-IR');
      const lines = [];
      let n = 0;
      for (const group of window.groupByCategory(shown)) {
        lines.push('# ' + `${group.label} (${fmt.format(group.items.length)} کالا)`.trim());
        for (const p of group.items) lines.push(`${++n} ${p.name.trim()}`);
      }
      return lines;
    },
    { records, controls: { q, cat, st, sortBy } },
  );
}

test('read whole by scrolling, the long list is the one the rules give, in each order and filter, without a jump', async () => {
  await withApp(async (page) => {
    await openLongList(page);
    await exposeModule(page, 'web/src/product-set-rules.js');
    const settings = [
      {},
      { sortBy: 'priceDesc' },
      { sortBy: 'updated', st: 'موجود', q: 'LAMP' },
      { cat: 'دسته 2', sortBy: 'name' },
    ];
    for (const controls of settings) {
      await page.fill('#q', controls.q || '');
      await page.selectOption('#cat', controls.cat || '');
      await page.selectOption('#st', controls.st || '');
      await page.selectOption('#sortBy', controls.sortBy || 'category');
      const expected = await expectedLines(page, MANY, controls);
      const { lines, jumps, inDocument } = await readByScrolling(page);
      assert.deepEqual(lines, expected, JSON.stringify(controls));
      assert.deepEqual(jumps, [], 'scrolling down moves the rows by what was scrolled');
      if (expected.length > 400) assert.ok(inDocument < 80, `${inDocument} rows in the document`);
    }

    // Up from the very end, through rows never drawn before: the list still never jumps.
    await page.fill('#q', '');
    await page.selectOption('#cat', '');
    await page.selectOption('#st', '');
    await page.selectOption('#sortBy', 'category');
    await reloadApp(page);
    await exposeModule(page, 'web/src/product-set-rules.js');
    const upward = await readByScrolling(page, { from: 'bottom' });
    assert.deepEqual(upward.jumps, [], 'scrolling up moves the rows by what was scrolled');
    assert.deepEqual(upward.lines, await expectedLines(page, MANY, {}));
  });
});

test('at the end of the long list: the last product with its number and heading; the counters of the whole list', async () => {
  await withApp(async (page) => {
    await openLongList(page);
    await page.$eval('.table-box', (box) => (box.scrollTop = box.scrollHeight));
    await page.waitForFunction(() => {
      const box = document.querySelector('.table-box');
      const last = [...box.querySelectorAll('#tbody tr:not(.list-spacer)')].at(-1);
      return Math.abs(box.scrollTop + box.clientHeight - box.scrollHeight) < 1 && last.cells[0].textContent === '۴۲۰';
    });
    // The last row sits at the bottom edge of the box, in view.
    const [rowBottom, boxBottom] = await page.$eval('.table-box', (box) => [
      [...box.querySelectorAll('#tbody tr:not(.list-spacer)')].at(-1).getBoundingClientRect().bottom,
      box.getBoundingClientRect().bottom,
    ]);
    assert.ok(Math.abs(rowBottom - boxBottom) <= 2, `last row at ${rowBottom}, box ends at ${boxBottom}`);
    await exposeModule(page, 'web/src/product-set-rules.js');
    const headings = (await expectedLines(page, MANY, {})).filter((line) => line.startsWith('#'));
    const lastHeading = await page.$$eval('#tbody tr.category-row', (rows) => '# ' + rows.at(-1).textContent.trim());
    assert.equal(lastHeading, headings.at(-1));
    assert.equal(lastHeading, `# یراق (${fa(8)} کالا)`);
    const available = MANY.filter((p) => p.status === 'موجود').length;
    assert.deepEqual(await counters(page), [fa(420), fa(8), fa(available), fa(420 - available)]);
  });
});

test('far down the long list: a description typed, scrolled away and back, is saved after its pause; edit and remove work', async () => {
  await withApp(async (page, { dialogs }) => {
    await openLongList(page);
    const rowOf = (name) => page.locator('#tbody tr', { hasText: name });
    const scrollTo = (name) =>
      page.$eval(
        '.table-box',
        async (box, wanted) => {
          // Down the list until the product's row is drawn, then into view.
          for (let top = 0; top <= box.scrollHeight; top += box.clientHeight) {
            const tr = [...document.querySelectorAll('#tbody tr')].find((r) => r.textContent.includes(wanted));
            if (tr) return tr.scrollIntoView({ block: 'center' });
            box.scrollTop = top;
            await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
          }
          throw new Error(`${wanted} never drawn`);
        },
        name,
      );

    const far = MANY.find((p) => p.id === 394);
    const code = 'P0394';
    await scrollTo(code);
    await rowOf(code).locator('textarea').click();
    await page.keyboard.type('توضیح تازه');
    // Away at once (the box leaves the document), and back.
    await page.$eval('.table-box', (box) => (box.scrollTop = 0));
    await page.waitForFunction(
      (wanted) => ![...document.querySelectorAll('#tbody tr')].some((r) => r.textContent.includes(wanted)),
      code,
    );
    await storedUntil(page, (records) => records.find((p) => p.id === 394)?.description === 'توضیح تازه');
    await scrollTo(code);
    assert.equal(await rowOf(code).locator('textarea').inputValue(), 'توضیح تازه');

    // The row buttons far down: the editor opens on that product; removing it removes it.
    await rowOf(code).locator('button[data-action="edit"]').click();
    await page.waitForSelector('#modal.show');
    assert.equal(await page.inputValue('#eName'), far.name);
    await page.click('button[data-action="closeModal"]');
    await page.waitForSelector('#modal.show', { state: 'hidden' });
    await rowOf(code).locator('button[data-action="remove"]').click();
    await waitForDialogs(dialogs, 1);
    await page.waitForFunction((n) => document.getElementById('count').textContent === n, fa(419));
    assert.equal((await byId(page))[394], undefined);
    assert.equal(await rowOf(code).count(), 0);
  });
});

test('the keyboard moves through the long list past the drawn rows', async () => {
  await withApp(async (page) => {
    await openLongList(page);
    await page.locator('#tbody textarea').first().focus();
    // Each row offers its choice box, its description box and two buttons (and its links, when it
    // has an address).
    for (let i = 0; i < 120; i++) await page.keyboard.press('Tab');
    const [inList, number] = await page.evaluate(() => {
      const tr = document.activeElement.closest('#tbody tr');
      return [Boolean(tr), tr && Number(tr.children[0].textContent.replace(/[۰-۹]/g, (d) => d.charCodeAt(0) - 0x6f0))];
    });
    assert.ok(inList, 'the focus stays in the list');
    assert.ok(number >= 29, `the focus reached row ${number}`);
  });
});

test('the print view and the page backup of the long list hold every product', async () => {
  await withApp(async (page) => {
    await openLongList(page);
    const [view] = await Promise.all([page.waitForEvent('popup'), page.click('button[data-action="preparePrint"]')]);
    await view.waitForLoadState();
    const dir = mkdtempSync(join(tmpdir(), 'tarnelo-print-'));
    try {
      const pdf = join(dir, 'list.pdf');
      writeFileSync(pdf, await view.pdf({ format: 'A4' }));
      const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8', maxBuffer: 64 << 20 });
      const missing = MANY.filter((p) => !text.includes(`P${String(p.id).padStart(4, '0')}`));
      assert.deepEqual(
        missing.map((p) => p.id),
        [],
        'every product printed',
      );
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    await view.close();

    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[data-action="exportSourceBackup"]'),
    ]);
    const archive = await JSZip.loadAsync(readFileSync(await download.path()));
    const saved = await archive.file('index.html').async('string');
    const numbers = [...saved.matchAll(/<tr><td class="row-number"><input [^>]*>([۰-۹]+)<\/td>/g)].map((m) =>
      Number(m[1].replace(/[۰-۹]/g, (d) => d.charCodeAt(0) - 0x6f0)),
    );
    assert.deepEqual(
      numbers,
      MANY.map((_, i) => i + 1),
      'every row, numbered in order',
    );
    for (const p of MANY) assert.ok(saved.includes(`P${String(p.id).padStart(4, '0')}`), `product ${p.id}`);
    assert.equal(
      saved.match(/<img class="thumb" alt=/g).length,
      MANY.filter((p) => p.imageData).length,
      'every thumbnail',
    );
    assert.ok(!saved.includes('class="list-spacer"'), 'no stand-in rows');
    assert.equal((await page.locator('#tbody tr').count()) < 80, true, 'the page itself stays windowed');
  });
});

test('a short list: the page backup is byte for byte the page as one text', async () => {
  await withApp(async (page) => {
    await openLongList(page, MANY.slice(0, 40));
    await page.waitForFunction(() => document.querySelectorAll('#tbody tr').length > 40);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[data-action="exportSourceBackup"]'),
    ]);
    const single = await page.evaluate(() => '<!doctype html>\n' + document.documentElement.outerHTML);
    const archive = await JSZip.loadAsync(readFileSync(await download.path()), { checkCRC32: true });
    assert.equal(await archive.file('index.html').async('string'), single);
    assert.equal((await storedProducts(page)).length, 40);
  });
});

test('the package is compressed by a worker made from the page itself, also in a page saved to a file and opened offline', async () => {
  await withApp(async (page) => {
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('button[data-action="exportSourceBackup"]'),
    ]);
    const archive = await JSZip.loadAsync(readFileSync(await download.path()));
    const dir = mkdtempSync(join(tmpdir(), 'tarnelo-saved-'));
    const context = await suite.browser.newContext({ acceptDownloads: true, locale: 'fa-IR' });
    try {
      const file = join(dir, 'index.html');
      writeFileSync(file, await archive.file('index.html').async('nodebuffer'));
      const saved = await context.newPage();
      const workers = [];
      saved.on('worker', (worker) => workers.push(worker.url()));
      await saved.goto(pathToFileURL(file).href);
      await saved.waitForFunction(() => document.getElementById('updated').textContent !== '-');
      await seedProducts(saved, MANY.slice(0, 30));
      await reloadApp(saved);
      assert.equal(await saved.textContent('#count'), '۳۰');
      const [pack] = await Promise.all([saved.waitForEvent('download'), saved.click('#packageButton')]);
      const zip = await JSZip.loadAsync(readFileSync(await pack.path()), { checkCRC32: true });
      assert.deepEqual(Object.keys(zip.files), ['catalog-1.html', 'backup.json', 'راهنما.txt']);
      const data = JSON.parse(await zip.file('backup.json').async('string'));
      assert.deepEqual(
        data.products.map((p) => p.id),
        MANY.slice(0, 30).map((p) => p.id),
      );
      assert.equal(workers.length, 1, 'one worker compressed the package');
      assert.match(workers[0], /^blob:/);
    } finally {
      await context.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
