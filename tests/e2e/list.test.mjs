// The list view in Chromium: search, the filters and the five sort orders with their grouping,
// running numbers and counters; descriptions typed into the list; two pages open at once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import JSZip from 'jszip';
import {
  fileSuite,
  withApp,
  listReady,
  reloadApp,
  waitForDialogs,
  storedProducts,
  seedProducts,
  APP_URL,
} from './harness.mjs';
import {
  fa,
  listLines,
  counters,
  byId,
  openCategories,
  closeCategories,
  renameCategory,
  newProduct,
  removeProduct,
  saveEditor,
  storedUntil,
  productRow,
} from './products-ui.mjs';
import { DESCRIPTION_SAVE_DELAY } from '../../web/src/timing.js';

fileSuite();

const NONE = 'بدون دستهبندی';
const SHOP = [
  {
    id: 1,
    name: 'Lamp Red',
    sku: 'X-10',
    category: 'نور',
    description: 'گرم',
    status: 'موجود',
    price: 300,
    updatedAt: '2024-01-02T00:00:00.000Z',
  },
  { id: 2, name: 'کابل', sku: 'c2', category: '', status: 'ناموجود' },
  {
    id: 3,
    name: 'lamp blue',
    sku: 'Y',
    category: ' نور ',
    description: 'سرد',
    status: 'موجود',
    price: 100,
    updatedAt: '2024-03-01T00:00:00.000Z',
  },
  { id: 4, name: 'پریز', sku: 'p', category: NONE, status: 'موجود', price: 100 },
  {
    id: 5,
    name: 'سیم',
    sku: 'w',
    category: 'ابزار',
    status: 'ناموجود',
    price: 50,
    updatedAt: '2024-02-01T00:00:00.000Z',
  },
  { id: 6, name: 'اره', category: 'ابزار', status: 'موجود', price: 500 },
];

const heading = (label, n) => `# ${label} (${fa(n)} کالا)`.replace(/^# \s+/, '# ');

async function setControls(page, { q = '', cat = '', st = '', sortBy = 'category' }) {
  await page.fill('#q', q);
  await page.selectOption('#cat', cat);
  await page.selectOption('#st', st);
  await page.selectOption('#sortBy', sortBy);
}

test('sort orders: grouping where each category first appears, running numbers, counters', async () => {
  await withApp(async (page) => {
    await seedProducts(page, SHOP);
    await reloadApp(page);
    // Products without a category and those carrying the default label share one heading; a
    // category with blanks around it is its own group but filters as the trimmed name.
    const orders = {
      category: [
        heading(NONE, 2),
        '۱ کابل',
        '۲ پریز',
        heading(' نور ', 1),
        '۳ lamp blue',
        heading('ابزار', 2),
        '۴ اره',
        '۵ سیم',
        heading('نور', 1),
        '۶ Lamp Red',
      ],
      name: [
        heading('ابزار', 2),
        '۱ اره',
        '۲ سیم',
        heading(NONE, 2),
        '۳ پریز',
        '۴ کابل',
        heading(' نور ', 1),
        '۵ lamp blue',
        heading('نور', 1),
        '۶ Lamp Red',
      ],
      priceAsc: [
        heading(NONE, 2),
        '۱ کابل',
        '۲ پریز',
        heading('ابزار', 2),
        '۳ سیم',
        '۴ اره',
        heading(' نور ', 1),
        '۵ lamp blue',
        heading('نور', 1),
        '۶ Lamp Red',
      ],
      priceDesc: [
        heading('ابزار', 2),
        '۱ اره',
        '۲ سیم',
        heading('نور', 1),
        '۳ Lamp Red',
        heading(' نور ', 1),
        '۴ lamp blue',
        heading(NONE, 2),
        '۵ پریز',
        '۶ کابل',
      ],
      updated: [
        heading(' نور ', 1),
        '۱ lamp blue',
        heading('ابزار', 2),
        '۲ سیم',
        '۳ اره',
        heading('نور', 1),
        '۴ Lamp Red',
        heading(NONE, 2),
        '۵ کابل',
        '۶ پریز',
      ],
    };
    assert.equal(await page.inputValue('#sortBy'), 'category', 'the first order at start');
    for (const [sortBy, lines] of Object.entries(orders)) {
      await setControls(page, { sortBy });
      assert.deepEqual(await listLines(page), lines, sortBy);
      assert.deepEqual(await counters(page), [fa(6), fa(4), fa(4), fa(2)], sortBy);
    }
    // Every row as drawn: picture placeholder, code, name, description box, price, badge.
    const row = await productRow(page, 'Lamp Red')
      .locator('td')
      .evaluateAll((tds) => [
        tds[1].textContent,
        tds[2].textContent,
        tds[4].querySelector('textarea').value,
        tds[5].textContent,
        tds[6].innerHTML,
      ]);
    assert.deepEqual(row, ['بدون عکس', 'X-10', 'گرم', fa(300), '<span class="badge ok">موجود</span>']);
  });
});

test('search and filters narrow the list and its counters; the category filter falls back', async () => {
  await withApp(async (page) => {
    await seedProducts(page, SHOP);
    await reloadApp(page);
    assert.deepEqual(await page.$$eval('#cat option', (o) => o.map((x) => x.value)), [
      '',
      ...['نور', 'ابزار', NONE].sort(new Intl.Collator('fa').compare),
    ]);
    const cases = [
      [{ q: '  LAMP ' }, [heading(' نور ', 1), '۱ lamp blue', heading('نور', 1), '۲ Lamp Red'], [2, 2, 2, 0]],
      [{ q: 'red x-1' }, [heading('نور', 1), '۱ Lamp Red'], [1, 1, 1, 0]],
      [{ q: 'سرد' }, [heading(' نور ', 1), '۱ lamp blue'], [1, 1, 1, 0]],
      [{ q: 'ابزار' }, [heading('ابزار', 2), '۱ اره', '۲ سیم'], [2, 1, 1, 1]],
      [{ cat: 'نور' }, [heading(' نور ', 1), '۱ lamp blue', heading('نور', 1), '۲ Lamp Red'], [2, 2, 2, 0]],
      [{ cat: NONE }, [heading(NONE, 2), '۱ کابل', '۲ پریز'], [2, 1, 1, 1]],
      [{ st: 'ناموجود' }, [heading(NONE, 1), '۱ کابل', heading('ابزار', 1), '۲ سیم'], [2, 2, 0, 2]],
      [
        { q: 'a', st: 'موجود', sortBy: 'priceDesc' },
        [heading('نور', 1), '۱ Lamp Red', heading(' نور ', 1), '۲ lamp blue'],
        [2, 2, 2, 0],
      ],
      [{ q: 'هیچ' }, ['کالایی یافت نشد.'], [0, 0, 0, 0]],
    ];
    for (const [controls, lines, counts] of cases) {
      await setControls(page, controls);
      assert.deepEqual(await listLines(page), lines, JSON.stringify(controls));
      assert.deepEqual(await counters(page), counts.map(fa), JSON.stringify(controls));
    }

    // Removing the last products of the chosen category returns the filter to all categories.
    await setControls(page, { cat: 'ابزار', st: 'موجود' });
    await removeProduct(page, 'اره');
    await page.waitForFunction(() => document.querySelectorAll('#tbody td.name').length === 0);
    await setControls(page, { cat: 'ابزار' });
    await removeProduct(page, 'سیم');
    await page.waitForFunction(() => document.getElementById('cat').value === '');
    assert.deepEqual(await page.$$eval('#cat option', (o) => o.map((x) => x.value)), [
      '',
      ...['نور', NONE].sort(new Intl.Collator('fa').compare),
    ]);
    assert.deepEqual(await counters(page), [4, 3, 3, 1].map(fa));
    assert.deepEqual(Object.keys(await byId(page)), ['1', '2', '3', '4']);
  });
});

test('a description typed into the list is saved after a pause and survives a reload', async () => {
  await withApp(async (page, { dialogs }) => {
    await seedProducts(page, SHOP);
    await reloadApp(page);
    await page.selectOption('#sortBy', 'updated');
    const before = await listLines(page);
    const box = productRow(page, 'کابل').locator('textarea');
    await box.click();
    await page.keyboard.type('  خط یک');
    await page.keyboard.press('Enter');
    await page.keyboard.type('خط دو ');
    await productRow(page, 'کابل').locator('textarea.saved').waitFor();
    const stored = (await byId(page))[2];
    assert.equal(stored.description, '  خط یک\nخط دو ', 'kept as typed, blanks included');
    assert.ok(Date.now() - Date.parse(stored.updatedAt) < 60000);
    assert.deepEqual(await listLines(page), before, 'typing does not move the row');
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'TEXTAREA', 'the box keeps the focus');
    await page.waitForSelector('#tbody textarea.saved', { state: 'detached' });

    // A description typed just before its product is removed is never written back.
    await productRow(page, 'پریز').locator('textarea').fill('دیر');
    await removeProduct(page, 'پریز');
    await waitForDialogs(dialogs, 1);
    await page.waitForTimeout(DESCRIPTION_SAVE_DELAY * 2);
    assert.equal((await byId(page))[4], undefined, 'the removed product stays removed');

    await reloadApp(page);
    assert.equal(await box.inputValue(), '  خط یک\nخط دو ');
    assert.deepEqual(
      dialogs.map((d) => d.message),
      ['کالای «پریز» حذف شود؟'],
    );
  });
});

test('a description typed right before a reload or closing the tab is not lost', async () => {
  await withApp(async (page, { context }) => {
    await seedProducts(page, SHOP);
    await reloadApp(page);
    await productRow(page, 'کابل').locator('textarea').click();
    await page.keyboard.type('مسی، ۲ متری');
    await reloadApp(page);
    await storedUntil(page, (records) => records.find((r) => r.id === 2).description === 'مسی، ۲ متری');
    assert.equal(await productRow(page, 'کابل').locator('textarea').inputValue(), 'مسی، ۲ متری');

    // The tab closed at once, in a page of its own: the next start has the description.
    const other = await context.newPage();
    await other.goto(APP_URL);
    await listReady(other);
    await productRow(other, 'اره').locator('textarea').click();
    await other.keyboard.type('دسته چوبی');
    await other.close({ runBeforeUnload: true });
    await reloadApp(page);
    await storedUntil(page, (records) => records.find((r) => r.id === 6).description === 'دسته چوبی');
    assert.equal(await productRow(page, 'اره').locator('textarea').inputValue(), 'دسته چوبی');
  });
});

// Whether `text` inside the first element matching `selector` is drawn left to right: its first
// character stands left of its last.
function drawnLeftToRight(page, selector, text) {
  return page.$eval(
    selector,
    (root, wanted) => {
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = node.data.indexOf(wanted);
        if (at < 0) continue;
        const x = (i) => {
          const range = document.createRange();
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          return range.getBoundingClientRect().x;
        };
        return x(at) < x(at + wanted.length - 1);
      }
      return null;
    },
    text,
  );
}

test('codes and phone numbers read left to right in the list and the settings dialog', async () => {
  await withApp(async (page) => {
    await seedProducts(page, [{ id: 1, name: 'شیر', sku: '4100/B-RX', category: 'ابزار', status: 'موجود' }]);
    await reloadApp(page);
    assert.equal(await drawnLeftToRight(page, '#tbody tr:not(.category-row) td:nth-child(3)', '4100/B-RX'), true);
    await page.click('button[data-action="openSettingsModal"]');
    await page.fill('#sPhone', '۰۲۱-۳۳۹۱۲۳۴۵');
    const [first, last] = await page.$eval('#sPhone', (box) => [box.dir, getComputedStyle(box).direction]);
    assert.deepEqual([first, last], ['ltr', 'ltr']);
  });
});

test("two pages open at once see each other's changes and never undo them", async () => {
  await withApp(async (pageA, { context }) => {
    await seedProducts(pageA, [
      { id: 1, name: 'اره', category: 'ابزار', status: 'موجود', price: 500 },
      { id: 2, name: 'قلم', category: 'رنگ', status: 'موجود', price: 20 },
    ]);
    await reloadApp(pageA);
    const pageB = await context.newPage();
    const dialogsB = [];
    pageB.on('dialog', (d) => {
      dialogsB.push(d.message());
      return d.accept();
    });
    await pageB.goto(APP_URL);
    await listReady(pageB);

    // A keeps its own sort order, search and open dialog while B adds a product.
    await setControls(pageA, { q: 'ا', sortBy: 'priceAsc' });
    await openCategories(pageA);
    await newProduct(pageB);
    await pageB.fill('#eName', 'چکش ا');
    await pageB.selectOption('#eCat', 'ابزار');
    await pageB.fill('#ePrice', '70');
    await saveEditor(pageB);
    await pageA.waitForFunction(() => document.querySelector('#tbody').textContent.includes('چکش'), null, {
      timeout: 2000,
    });
    assert.deepEqual(await listLines(pageA), [heading('ابزار', 2), '۱ چکش ا', '۲ اره']);
    assert.equal(await pageA.inputValue('#sortBy'), 'priceAsc');
    assert.equal(await pageA.inputValue('#q'), 'ا');
    assert.equal(await pageA.$eval('#categoryModal', (m) => m.classList.contains('show')), true);

    // A renames a category: only its products are written, B's new product stays.
    await renameCategory(pageA, 'رنگ', 'رنگها');
    await pageB.waitForFunction(() => document.querySelector('#tbody').textContent.includes('رنگها'), null, {
      timeout: 2000,
    });
    await closeCategories(pageA);
    const stored = await storedProducts(pageA);
    assert.deepEqual(
      stored.map((p) => [p.id, p.name, p.category]),
      [
        [1, 'اره', 'ابزار'],
        [2, 'قلم', 'رنگها'],
        [3, 'چکش ا', 'ابزار'],
      ],
    );

    // B removes a product and types a description; A follows without a reload.
    await removeProduct(pageB, 'اره');
    await pageA.waitForFunction(() => !document.querySelector('#tbody').textContent.includes('اره'), null, {
      timeout: 2000,
    });
    await productRow(pageB, 'قلم').locator('textarea').fill('جوهر آبی');
    await setControls(pageA, {});
    await pageA.waitForFunction(
      () => [...document.querySelectorAll('#tbody textarea')].some((t) => t.value === 'جوهر آبی'),
      null,
      { timeout: 2000 },
    );
    assert.deepEqual(await listLines(pageA), await listLines(pageB));
    const final = await storedUntil(pageA, (rs) => rs.length === 2 && rs[0].description === 'جوهر آبی');
    assert.deepEqual(
      final.map((p) => [p.id, p.name, p.category]),
      [
        [2, 'قلم', 'رنگها'],
        [3, 'چکش ا', 'ابزار'],
      ],
    );
    assert.deepEqual(dialogsB, ['کالای «اره» حذف شود؟']);
  });
});

test('a long list is drawn whole: every row once settled, and a page backup taken at once', async () => {
  const PICTURE = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL';
  const many = Array.from({ length: 150 }, (_, i) => ({
    id: i + 1,
    name: `کالا ${i + 1}`,
    category: i % 2 ? 'زوج' : 'فرد',
    price: 1000 + i,
    status: 'موجود',
    imageData: i % 3 ? PICTURE : '',
  }));
  await withApp(async (page) => {
    await seedProducts(page, many);
    // The page backup is asked for in the very task that puts the first rows in, before the rest
    // of the first drawing has had a chance to follow.
    const backupTaken = page.waitForEvent('download');
    await page.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const observer = new MutationObserver(() => {
          observer.disconnect();
          window.rowsWhenBackedUp = document.querySelectorAll('#tbody tr').length;
          document.querySelector('button[data-action="exportSourceBackup"]').click();
        });
        observer.observe(document.getElementById('tbody'), { childList: true });
      });
    });
    await reloadApp(page);
    const archive = await JSZip.loadAsync(readFileSync(await (await backupTaken).path()));
    const backedUpPage = await archive.file('index.html').async('string');
    assert.ok((await page.evaluate(() => window.rowsWhenBackedUp)) < many.length, 'rows were still held back');
    for (const p of many) assert.ok(backedUpPage.includes(`>${p.name}<`), `${p.name} in the page backup`);

    await page.waitForFunction((n) => document.querySelectorAll('#tbody tr').length === n, many.length + 2);
    const lines = await listLines(page);
    const ascii = (text) => text.replace(/[۰-۹]/g, (d) => d.charCodeAt(0) - 0x6f0);
    const numbers = lines.filter((line) => !line.startsWith('#')).map((line) => Number(ascii(line.split(' ')[0])));
    assert.deepEqual(
      numbers,
      many.map((_, i) => i + 1),
      'running numbers 1 to 150 in order',
    );
    assert.equal(await page.locator('#tbody img.thumb').count(), many.filter((p) => p.imageData).length);
    assert.deepEqual(await counters(page), [fa(150), fa(2), fa(150), fa(0)]);
  });
});

test("a row's controls run only the list's own operations, even when named like a page action", async () => {
  await withApp(async (page) => {
    await seedProducts(page, SHOP);
    await reloadApp(page);
    const button = productRow(page, 'کابل').locator('button').first();
    await button.evaluate((b) => (b.dataset.action = 'openSettingsModal'));
    await button.click();
    assert.equal(await page.$eval('#settingsModal', (m) => m.classList.contains('show')), false);
    assert.equal(await page.$eval('#modal', (m) => m.classList.contains('show')), false);
  });
});
