// The catalogue, the print view, the output package, the import template and the page backup in
// Chromium, through the page's own buttons; every file is read back from the real download.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import JSZip from 'jszip';
import { pageModule } from '../../web/page-module.mjs';
import {
  SETTINGS_KEY,
  fileSuite,
  reloadApp,
  withApp,
  waitForDialogs,
  seedProducts,
  storedProducts,
  chooseFile,
  CHROMIUM_ARGS,
} from './harness.mjs';
import {
  AVAILABLE,
  UNAVAILABLE,
  CATALOG_BUTTON,
  PRINT_BUTTON,
  fmt,
  product,
  download,
  openFile as openAppFile,
} from './catalog-app.mjs';

const { OUTPUT_TEMPLATES } = await pageModule('output/catalog-templates.js');

const SETTINGS = {
  storeName: 'فروشگاه نمونه',
  listNumber: 12,
  phone: '021-5550',
  website: 'shop.example',
  whatsapp: '0912',
  instagram: '@shop',
  channel: '@channel',
  color: '#7b2cbf',
  logoData: '',
  priceMode: 'sale-discount',
  theme: 'classic',
  exportPrices: 'sale',
  priceUnit: 'rial',
};

fileSuite();
let workDir;
before(() => {
  workDir = mkdtempSync(join(tmpdir(), 'tarnelo-catalog-'));
});
after(() => {
  if (workDir) rmSync(workDir, { recursive: true, force: true });
});

// A document opened from a file in its own page of the app's browser context.
const openFile = (context, name, bytes) => openAppFile(context, workDir, name, bytes);

// What a catalogue document shows, read from its DOM.
function readCatalog(page) {
  return page.evaluate(() => {
    const text = (el) => (el ? el.textContent : null);
    return {
      lang: document.documentElement.lang,
      dir: document.documentElement.dir,
      charset: document.characterSet,
      viewport: document.querySelector('meta[name="viewport"]')?.content,
      title: document.querySelector('title').textContent,
      logo: document.querySelector('.head img.logo')?.getAttribute('src') ?? null,
      storeName: text(document.querySelector('.head h1')),
      meta: document.querySelector('.head .meta').innerHTML,
      headings: [...document.querySelectorAll('.table thead th')].map(text),
      rows: [...document.querySelectorAll('.table tbody tr')].map((tr) =>
        tr.classList.contains('cat')
          ? `# ${tr.dataset.cat}`
          : `${tr.cells[0].textContent} ${tr.querySelector('.name').firstChild.textContent}`,
      ),
      prices: [...document.querySelectorAll('tr.item td.prices')].map((td) => [...td.children].map(text)),
      note: document.querySelector('.ad') ? document.querySelector('.ad').textContent : null,
      footer: text(document.querySelector('.foot')),
      categoryOptions: [...document.querySelectorAll('#fcat option')].map((o) => [o.textContent, o.value]),
      statusOptions: [...document.querySelectorAll('#fst option')].map((o) => [o.textContent, o.value]),
      search: document.querySelector('#search')?.placeholder ?? null,
      printButton: text(document.querySelector('.bar button')),
      scripts: document.querySelectorAll('script').length,
    };
  });
}

// The downloaded catalogue, opened from its file.
async function downloadCatalog(page, context) {
  const file = await download(page, CATALOG_BUTTON);
  const opened = await openFile(context, file.name, file.bytes);
  return { file, ...opened, doc: await readCatalog(opened.page) };
}

test('downloaded catalogue: name, head, meta line, contacts, columns, rows and closing note', async () => {
  const picture = 'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQ==';
  const products = [
    product(1, 'Lamp', 'نور', AVAILABLE, {
      description: 'خط یک\nخط دو',
      url: 'shop.example/lamp',
      imageData: picture,
      price: 1500000,
      discountPrice: 1400000,
    }),
    product(2, 'Bulb', 'نور', UNAVAILABLE, { sku: undefined, price: 0 }),
    product(3, 'Drill', 'ابزار', AVAILABLE),
  ];
  const settings = { ...SETTINGS, logoData: picture };
  await withApp(
    async (page, app) => {
      const date = await page.evaluate(() => new Date().toLocaleDateString('fa-IR'));
      const { file, doc, page: catalog } = await downloadCatalog(page, app.context);
      assert.equal(file.name, 'catalog-12.html');
      assert.notEqual(file.bytes[0], 0xef, 'no byte-order mark');
      assert.deepEqual(doc, {
        lang: 'fa',
        dir: 'rtl',
        charset: 'UTF-8',
        viewport: 'width=device-width,initial-scale=1',
        title: 'فروشگاه نمونه - لیست قیمت 12',
        logo: picture,
        storeName: 'فروشگاه نمونه',
        meta:
          `لیست قیمت شماره ۱۲ | تاریخ ${date} | ۳ کالا<br>` +
          // Numbers, addresses and accounts read left to right inside the right-to-left line.
          'تلفن: <bdi dir="ltr">021-5550</bdi> | <a href="https://wa.me/98912" target="_blank">واتساپ: ' +
          '<bdi dir="ltr">0912</bdi></a> | وب‌سایت: <bdi dir="ltr">shop.example</bdi> | ' +
          'کانال: <bdi dir="ltr">@channel</bdi> | اینستاگرام: <bdi dir="ltr">@shop</bdi>',
        headings: ['ردیف', 'نام کالا', 'توضیحات', 'تصویر', 'قیمت‌ها', 'وضعیت'],
        // The list's order is by category, then name.
        rows: ['# ابزار', '۱ Drill', '# نور', '۲ Bulb', '۳ Lamp'],
        prices: [[`قیمت: ${fmt(3000)} ریال`], [], [`قیمت: ${fmt(1500000)} ریال`, `قیمت ویژه: ${fmt(1400000)} ریال`]],
        note: 'شرایط فروش\nنقدی',
        footer: 'Generated by Tarnelo',
        categoryOptions: [
          ['همه دسته‌ها', ''],
          ['ابزار', 'ابزار'],
          ['نور', 'نور'],
        ],
        statusOptions: [
          ['همه وضعیت‌ها', ''],
          [AVAILABLE, AVAILABLE],
          [UNAVAILABLE, UNAVAILABLE],
        ],
        search: 'جست‌وجوی نام یا مدل...',
        printButton: 'چاپ / PDF',
        scripts: 1,
      });
      // The cells of one row with a link, a picture and a description, and one without any.
      const cells = await catalog.evaluate(() =>
        [...document.querySelectorAll('tr.item')].map((tr) => ({
          attrs: [tr.dataset.search, tr.dataset.cat, tr.dataset.status],
          links: [...tr.querySelectorAll('a')].map((a) => [a.getAttribute('href'), a.target]),
          code: tr.querySelector('.name small').textContent,
          description: tr.querySelector('.desc').innerText,
          picture: tr.cells[3].querySelector('img')
            ? [tr.cells[3].querySelector('img').getAttribute('src'), tr.cells[3].querySelector('img').alt]
            : tr.cells[3].querySelector('.noimg').textContent,
          badge: tr.querySelector('.badge').className,
        })),
      );
      assert.deepEqual(cells[2], {
        // The search text is folded: blanks between Persian letters go.
        attrs: ['lamp s-1 نورخطیکخطدو', 'نور', AVAILABLE],
        links: [
          ['https://shop.example/lamp', '_blank'],
          ['https://shop.example/lamp', '_blank'],
        ],
        code: 'S-1',
        description: 'خط یک\nخط دو',
        picture: [picture, 'Lamp'],
        badge: 'badge ok',
      });
      assert.deepEqual(cells[1], {
        attrs: ['bulb  نور ', 'نور', UNAVAILABLE],
        links: [],
        code: '',
        description: '',
        picture: 'بدون عکس',
        badge: 'badge no',
      });
    },
    { products, settings, note: '  شرایط فروش\nنقدی  \n' },
  );

  // No store name, no contacts, no logo, a blank note and no products.
  const bare = {
    ...SETTINGS,
    storeName: '',
    phone: '',
    website: '',
    whatsapp: '',
    channel: '',
    instagram: '',
    listNumber: 3,
  };
  await withApp(
    async (page, app) => {
      const { file, doc } = await downloadCatalog(page, app.context);
      assert.equal(file.name, 'catalog-3.html');
      assert.equal(doc.title, ' - لیست قیمت 3');
      assert.equal(doc.storeName, '');
      assert.equal(doc.logo, null);
      assert.match(doc.meta, /^لیست قیمت شماره ۳ \| تاریخ .+ \| ۰ کالا<br>$/);
      assert.deepEqual(doc.rows, []);
      assert.equal(doc.note, null);
      assert.deepEqual(doc.categoryOptions, [['همه دسته‌ها', '']]);
    },
    { settings: bare, note: ' \n ' },
  );
});

test('price columns follow the price mode saved in the settings dialog', async () => {
  const products = [
    product(1, 'A', 'C', AVAILABLE, {
      price: 500000,
      discountPrice: 450000,
      purchasePrice: 300000,
      consumerPrice: 600000,
    }),
    product(2, 'B', 'C', AVAILABLE, { price: 0, wholesalePrice: 800000 }),
  ];
  const cases = [
    ['sale-discount', [[`قیمت: ${fmt(500000)} ریال`, `قیمت ویژه: ${fmt(450000)} ریال`], []]],
    ['sale', [[`قیمت فروش: ${fmt(500000)} ریال`], []]],
    ['wholesale', [[`قیمت همکاری: ${fmt(500000)} ریال`], [`قیمت همکاری: ${fmt(800000)} ریال`]]],
    ['consumer', [[`قیمت مصرف‌کننده: ${fmt(600000)} ریال`], []]],
    [
      'all',
      [
        [
          `خرید: ${fmt(300000)} ریال`,
          `فروش: ${fmt(500000)} ریال`,
          `مصرف‌کننده: ${fmt(600000)} ریال`,
          `ویژه: ${fmt(450000)} ریال`,
        ],
        [`همکاری: ${fmt(800000)} ریال`],
      ],
    ],
  ];
  await withApp(
    async (page, app) => {
      for (const [mode, prices] of cases) {
        await page.click('button[data-action="openSettingsModal"]');
        await page.selectOption('#sPriceMode', mode);
        const shown = app.dialogs.length;
        await page.click('button[data-action="saveSettings"]');
        await waitForDialogs(app.dialogs, shown + 1);
        const { doc, page: catalog } = await downloadCatalog(page, app.context);
        assert.deepEqual(doc.prices, prices, mode);
        await catalog.close();
      }
    },
    { settings: SETTINGS, products },
  );
});

test('the catalogue follows the list sorted by price, and the only-available toggle', async () => {
  const products = [
    product(1, 'Lamp', 'نور', AVAILABLE, { price: 300 }),
    product(2, 'Drill', 'ابزار', AVAILABLE, { price: 100 }),
    product(3, 'Bulb', 'نور', UNAVAILABLE, { price: 50 }),
    product(4, 'Saw', 'ابزار', UNAVAILABLE, { price: 200 }),
    product(5, 'Tape', '', AVAILABLE, { price: 150 }),
    product(6, 'Glue', 'چسب', UNAVAILABLE, { price: 400 }),
  ];
  await withApp(
    async (page, app) => {
      await page.selectOption('#sortBy', 'priceAsc');
      let { doc } = await downloadCatalog(page, app.context);
      assert.deepEqual(doc.rows, [
        '# نور',
        '۱ Bulb',
        '۲ Lamp',
        '# ابزار',
        '۳ Drill',
        '۴ Saw',
        '# بدون دستهبندی',
        '۵ Tape',
        '# چسب',
        '۶ Glue',
      ]);
      assert.match(doc.meta, / \| ۶ کالا<br>/);

      await page.check('#onlyAvailableOutput');
      ({ doc } = await downloadCatalog(page, app.context));
      assert.deepEqual(doc.rows, ['# ابزار', '۱ Drill', '# بدون دستهبندی', '۲ Tape', '# نور', '۳ Lamp']);
      assert.match(doc.meta, / \| ۳ کالا<br>/);
      const categoryLabels = doc.categoryOptions.map(([label]) => label);
      assert.deepEqual(categoryLabels, ['همه دسته‌ها', 'ابزار', 'بدون دستهبندی', 'نور']);
    },
    { settings: SETTINGS, products },
  );
});

test('interactive catalogue: search, selects, and clicks on category headings, in every template', async () => {
  const products = [
    product(1, 'Lamp X', 'نور', AVAILABLE),
    product(2, 'lamp', 'نور', UNAVAILABLE),
    product(3, 'Drill', 'ابزار', AVAILABLE, { description: 'for a desk LAMP' }),
    product(4, 'Saw', 'ابزار', UNAVAILABLE),
  ];
  for (const { value: theme } of OUTPUT_TEMPLATES) {
    await withApp((page, app) => searchAndCollapse(page, app, theme), { products, settings: { ...SETTINGS, theme } });
  }
});

// The downloaded catalogue's search, selects and headings, whatever the template draws the
// products as: each one shown is named by its name and its code (the product's one isolated
// left-to-right text).
async function searchAndCollapse(page, app, theme) {
  const { page: catalog, errors } = await downloadCatalog(page, app.context);
  const shown = () =>
    catalog.evaluate(() =>
      [...document.querySelectorAll('.item')]
        .filter((item) => getComputedStyle(item).display !== 'none')
        .map((item) => item.querySelector('.name').firstChild.textContent + item.querySelector('bdi').textContent),
    );
  const collapsedHeadings = () =>
    catalog.evaluate(() =>
      [...document.querySelectorAll('.cat')]
        .filter((el) => el.classList.contains('collapsed'))
        .map((el) => el.dataset.cat),
    );
  const heading = (cat) => `.cat[data-cat="${cat}"]`;
  const all = ['DrillS-3', 'SawS-4', 'lampS-2', 'Lamp XS-1'];
  assert.deepEqual(await shown(), all, theme);

  const searches = [
    ['LAMP', ['DrillS-3', 'lampS-2', 'Lamp XS-1']],
    // A trailing blank is searched for: "lamp" ends the drill's text, so it no longer matches.
    ['lamp ', ['lampS-2', 'Lamp XS-1']],
    ['s-4', ['SawS-4']],
    ['ابزار', ['DrillS-3', 'SawS-4']],
    ['nothing', []],
    ['', all],
  ];
  for (const [text, expected] of searches) {
    await catalog.fill('#search', text);
    assert.deepEqual(await shown(), expected, JSON.stringify(text));
  }

  await catalog.selectOption('#fst', UNAVAILABLE);
  assert.deepEqual(await shown(), ['SawS-4', 'lampS-2']);
  await catalog.selectOption('#fst', '');
  await catalog.selectOption('#fcat', 'ابزار');
  assert.deepEqual(await shown(), ['DrillS-3', 'SawS-4']);
  assert.deepEqual(await collapsedHeadings(), ['نور'], 'other headings stay, marked collapsed');
  await catalog.selectOption('#fcat', '');

  // A click collapses a category and turns its arrow; a second click opens it again.
  assert.equal(
    await catalog.getAttribute(heading('نور'), 'title'),
    'برای باز یا بسته کردن کلیک کنید؛ برای انتخاب این دسته دوبار کلیک کنید',
  );
  await catalog.click(heading('نور'));
  assert.deepEqual(await shown(), ['DrillS-3', 'SawS-4']);
  assert.deepEqual(await collapsedHeadings(), ['نور']);
  await catalog.waitForFunction(
    () =>
      getComputedStyle(document.querySelector('.cat[data-cat="نور"] .cat-arrow')).transform ===
      'matrix(0, -1, 1, 0, 0, 0)',
  );
  await catalog.click(heading('نور'));
  assert.deepEqual(await shown(), all);
  assert.deepEqual(await collapsedHeadings(), []);

  // A double click shows that category alone, expanded, and selects it in the bar.
  await catalog.click(heading('ابزار'));
  await catalog.dblclick(heading('نور'));
  assert.equal(await catalog.inputValue('#fcat'), 'نور');
  assert.deepEqual(await shown(), ['lampS-2', 'Lamp XS-1']);
  assert.deepEqual(await collapsedHeadings(), ['ابزار']);
  // Choosing in the category select forgets collapsed categories.
  await catalog.click(heading('نور'));
  assert.deepEqual(await shown(), []);
  await catalog.selectOption('#fcat', '');
  assert.deepEqual(await shown(), all);

  await catalog.evaluate(() => {
    window.print = () => (window.printed = true);
  });
  await catalog.click('.bar button');
  assert.equal(await catalog.evaluate(() => window.printed), true, 'the bar button prints');
  assert.deepEqual(errors, []);
}

test('print view: the print form in a new window; refused pop-ups only alert', async () => {
  const products = [product(1, 'Lamp', 'نور', AVAILABLE), product(2, 'Saw', 'ابزار', UNAVAILABLE)];
  await withApp(
    async (page, app) => {
      const [view] = await Promise.all([app.context.waitForEvent('page'), page.click(PRINT_BUTTON)]);
      await view.waitForLoadState('load');
      const doc = await readCatalog(view);
      assert.equal(doc.title, 'فروشگاه نمونه - لیست قیمت 12');
      assert.deepEqual(doc.rows, ['# ابزار', '۱ Saw', '# نور', '۲ Lamp']);
      assert.equal(doc.note, 'یادداشت');
      assert.equal(doc.scripts, 0, 'no script');
      assert.equal(doc.search, null, 'no bar');
      assert.equal(await view.evaluate(() => document.readyState), 'complete');
      assert.deepEqual(app.dialogs, []);
    },
    { settings: SETTINGS, products, note: 'یادداشت' },
  );

  // A browser whose pop-up blocker is on refuses a window opened without a user's gesture.
  const guarded = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: CHROMIUM_ARGS,
    ignoreDefaultArgs: ['--disable-popup-blocking'],
  });
  try {
    await withApp(
      async (page, app) => {
        const opened = [];
        app.context.on('page', (p) => opened.push(p));
        // Scripts run by the test count as a user's gesture, so the button is clicked by the page
        // itself once its products are loaded (the button is enabled then), where no gesture is
        // under way.
        await page.addInitScript((selector) => {
          addEventListener('load', () => {
            const button = document.querySelector(selector);
            const waiting = setInterval(() => {
              if (button.disabled) return;
              clearInterval(waiting);
              button.click();
            }, 10);
          });
        }, PRINT_BUTTON);
        await page.reload();
        await waitForDialogs(app.dialogs, 1);
        assert.deepEqual(app.dialogs, [{ type: 'alert', message: 'Pop-up مرورگر را فعال کنید.' }]);
        assert.deepEqual(opened, []);
      },
      { settings: SETTINGS, products, browser: guarded },
    );
  } finally {
    await guarded.close();
  }
});

test("texts from the user stay text and never run, in every template's catalogue and print view", async () => {
  // Any payload that runs leaves its mark on the document that runs it.
  const mark = (where) => `document.documentElement.setAttribute('data-ran','${where}')`;
  const payload = (where) =>
    `<script>${mark(where)}</script><img src=x onerror="${mark(where)}">"' onmouseover="${mark(where)}" &amp;`;
  const products = [
    product(1, payload('name'), payload('category'), AVAILABLE, {
      sku: payload('sku'),
      description: payload('description'),
      url: `javascript:${mark('url')}`,
      imageData: `x" onerror="${mark('image')}`,
    }),
    product(2, 'Plain', '"><svg onload="' + mark('cat2') + '">', payload('status')),
  ];
  const settings = {
    ...SETTINGS,
    storeName: payload('store'),
    phone: payload('phone'),
    website: payload('website'),
    channel: payload('channel'),
    instagram: payload('instagram'),
    logoData: `x" onerror="${mark('logo')}`,
    whatsapp: `${payload('whatsapp')} 0912`,
    showQr: true,
    showChanges: true,
    validDays: 3,
  };
  const note = payload('note');
  for (const { value: theme, pictureSide } of OUTPUT_TEMPLATES) {
    await withApp(
      async (page, app) => {
        const inspect = (doc) =>
          doc.evaluate(() => ({
            ran: document.documentElement.getAttribute('data-ran'),
            title: document.title,
            storeName: document.querySelector('h1').textContent,
            names: [...document.querySelectorAll('.item .name')].map((td) => td.firstChild.textContent).sort(),
            cats: [...document.querySelectorAll('.cat')].map((el) => el.dataset.cat).sort(),
            qr: document.querySelector('.qr').title,
            badges: [...document.querySelectorAll('.badge')].map((b) => b.textContent).sort(),
            note: document.querySelector('.ad').textContent,
            images: [...document.querySelectorAll('img')].map((img) => img.getAttribute('src')),
            links: [...document.querySelectorAll('a')].map((a) => a.getAttribute('href')),
            handlers: document.querySelectorAll('[onerror],[onload],[onmouseover],svg:not(.qr svg)').length,
            scripts: document.querySelectorAll('script').length,
          }));
        const expected = (scripts) => ({
          ran: null,
          title: `${payload('store')} - لیست قیمت 12`,
          storeName: payload('store'),
          names: [payload('name'), 'Plain'].sort(),
          cats: [payload('category'), products[1].category].sort(),
          qr: `https://${payload('website')}`,
          // The price list shows the status of unavailable products only.
          badges: theme === 'pricelist' ? [payload('status')] : [AVAILABLE, payload('status')].sort(),
          note: payload('note'),
          // A template with pictures links the picture as well as the name.
          images: pictureSide ? [settings.logoData, products[0].imageData] : [settings.logoData],
          // The print view's WhatsApp part is plain text.
          links: [
            ...(scripts ? ['https://wa.me/98912'] : []),
            ...Array(pictureSide ? 2 : 1).fill(`https://javascript:${mark('url')}`),
          ],
          handlers: 0,
          scripts,
        });

        const { page: catalog, errors } = await downloadCatalog(page, app.context);
        await catalog.hover('.item');
        await catalog.waitForTimeout(300);
        assert.deepEqual(await inspect(catalog), expected(1));
        // The catalogue's own script still works with these texts.
        await catalog.selectOption('#fcat', { index: 2 });
        assert.equal(await catalog.evaluate(() => document.querySelectorAll('.item:not([hidden])').length), 1);
        assert.deepEqual(errors, []);

        const [view] = await Promise.all([app.context.waitForEvent('page'), page.click(PRINT_BUTTON)]);
        await view.waitForLoadState('load');
        await view.hover('.item');
        await view.waitForTimeout(300);
        assert.deepEqual(await inspect(view), expected(0));
      },
      { products, settings: { ...settings, theme }, note },
    );
  }
});

// The central directory of a ZIP archive: name, flag word and compression method of each entry.
function centralDirectory(bytes) {
  const end = bytes.length - 22;
  assert.equal(bytes.readUInt32LE(end), 0x06054b50, 'end record without a comment');
  const count = bytes.readUInt16LE(end + 10);
  let at = bytes.readUInt32LE(end + 16);
  const entries = [];
  for (let i = 0; i < count; i++) {
    assert.equal(bytes.readUInt32LE(at), 0x02014b50);
    const nameLength = bytes.readUInt16LE(at + 28);
    const skip = nameLength + bytes.readUInt16LE(at + 30) + bytes.readUInt16LE(at + 32);
    entries.push({
      name: bytes.subarray(at + 46, at + 46 + nameLength).toString('utf8'),
      flags: bytes.readUInt16LE(at + 8),
      method: bytes.readUInt16LE(at + 10),
    });
    at += 46 + skip;
  }
  return entries;
}

let archiveCount = 0;

// Reads an archive with two readers, each checking one copy of every CRC: Info-ZIP's unzip (local
// headers; it also lists the names) and JSZip (central directory; it reads the entries).
async function readArchive(name, bytes) {
  const path = join(workDir, `archive-${++archiveCount}-${name}`);
  writeFileSync(path, bytes);
  assert.match(execFileSync('unzip', ['-tq', path]).toString(), /No errors detected/);
  const listed = execFileSync('unzip', ['-Z1', path]).toString().split('\n').filter(Boolean);
  const zip = await JSZip.loadAsync(bytes, { checkCRC32: true });
  const entries = new Map();
  for (const entry of Object.keys(zip.files)) entries.set(entry, await zip.file(entry).async('nodebuffer'));
  return { listed, names: [...entries.keys()], read: (entry) => entries.get(entry) };
}

const PACKAGE_GUIDE =
  'فایل catalog را با Chrome یا Edge باز کنید. جستوجو و لینکها داخل کاتالوگ فعال هستند. ' +
  'برای چاپ PDF، داخل کاتالوگ دکمه چاپ را بزنید و Save as PDF را انتخاب کنید.';

test('output package: entries in order, its data file, and restored through the restore', async () => {
  const products = [
    product(1, 'Lamp', 'نور', AVAILABLE, {
      imageData: 'data:image/jpeg;base64,AAAA',
      updatedAt: '2024-01-01T00:00:00.000Z',
    }),
    product(2, 'lamp shade', 'نور', UNAVAILABLE, { previousPrice: 10, isNew: true }),
    product(3, 'Drill', 'ابزار', AVAILABLE, { extra: 'kept' }),
  ];
  const settings = { ...SETTINGS, logoData: 'data:image/jpeg;base64,BBBB', custom: 'stored field' };
  const note = '  یادداشت\nبا خط دوم  ';
  await withApp(
    async (page, app) => {
      // The list shows the lamps only, the catalogue only the available lamp.
      await page.fill('#q', 'lamp');
      await page.waitForFunction(() => document.getElementById('count').textContent === '۲');
      await page.check('#onlyAvailableOutput');
      const catalog = await download(page, CATALOG_BUTTON);
      const pack = await download(page, 'button[data-action="exportAllPackage"]');
      assert.equal(pack.name, 'tarnelo-package-12.zip');

      const zip = await readArchive(pack.name, pack.bytes);
      assert.deepEqual(zip.names, ['catalog-12.html', 'backup.json', 'راهنما.txt']);
      assert.deepEqual(zip.listed, zip.names);
      const directory = centralDirectory(pack.bytes).map((e) => [e.name, e.flags & 0x800, e.method]);
      assert.deepEqual(directory, [
        ['catalog-12.html', 0, 8],
        ['backup.json', 0, 8],
        ['راهنما.txt', 0x800, 8],
      ]);
      assert.deepEqual(zip.read('catalog-12.html'), catalog.bytes, 'the same document as the catalogue button');
      assert.match(catalog.bytes.toString(), /<td>۱<\/td><td class="name">Lamp<small>/);
      assert.doesNotMatch(catalog.bytes.toString(), /lamp shade|Drill/);
      assert.equal(zip.read('راهنما.txt').toString('utf8'), PACKAGE_GUIDE);

      const dataText = zip.read('backup.json').toString('utf8');
      const data = JSON.parse(dataText);
      assert.equal(dataText, JSON.stringify(data, null, 2), 'two-space indentation');
      assert.deepEqual(Object.keys(data), ['version', 'settings', 'products', 'adText']);
      // The settings as the page holds them: the stored record over the defaults.
      const held = {
        ...settings,
        showChanges: false,
        validDays: '',
        showQr: false,
        catalogImages: 'full',
        exportPrices: 'sale',
        changeMarkDays: 14,
      };
      assert.deepEqual(data, { version: '1.5.0', settings: held, products: await storedProducts(page), adText: note });
      assert.equal(data.products.length, 3, 'every product, not only the listed ones');

      // Other data in the page, then the package's data file restored: the products, then, when asked,
      // the settings and the note come back.
      await seedProducts(page, [product(9, 'Other', 'X', AVAILABLE)]);
      await page.evaluate((key) => {
        const s = JSON.parse(localStorage.getItem(key));
        localStorage.setItem(key, JSON.stringify({ ...s, storeName: 'دیگر' }));
      }, SETTINGS_KEY);
      await reloadApp(page);
      assert.equal(await page.textContent('#count'), '۱');
      await page.fill('#adText', 'یادداشت تازه');
      const before = app.dialogs.length;
      await chooseFile(page, 'label:has(#backupInput)', {
        name: 'backup.json',
        mimeType: 'application/json',
        buffer: Buffer.from(dataText),
      });
      await waitForDialogs(app.dialogs, before + 3);
      assert.deepEqual(app.dialogs.slice(before), [
        { type: 'confirm', message: 'تعداد ۳ کالا بازیابی شود و اطلاعات فعلی جایگزین گردد؟' },
        { type: 'alert', message: 'بازیابی با موفقیت انجام شد.' },
        { type: 'confirm', message: 'تنظیمات فروشگاه و متن انتهای لیست هم بازیابی شود؟' },
      ]);
      assert.deepEqual(await storedProducts(page), data.products);
      assert.equal(await page.textContent('#count'), '۳');
      assert.equal(await page.inputValue('#adText'), note);
      assert.deepEqual(await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), SETTINGS_KEY), held);
    },
    { products, settings, note, answers: [true] },
  );

  // No products: a catalogue without rows and an empty product array.
  await withApp(
    async (page) => {
      const pack = await download(page, 'button[data-action="exportAllPackage"]');
      const zip = await readArchive(pack.name, pack.bytes);
      assert.deepEqual(JSON.parse(zip.read('backup.json')).products, []);
      assert.match(zip.read('catalog-12.html').toString(), /<tbody><\/tbody>/);
    },
    { settings: SETTINGS },
  );
});

const PACKAGE_BUTTON = 'button[data-action="exportAllPackage"]';
const PACKAGE_LABEL = 'ساخت بسته خروجی';
const persianNumber = (text) => Number(text.replace(/[۰-۹]/g, (d) => '۰۱۲۳۴۵۶۷۸۹'.indexOf(d)));

// Records, inside the page, every change of the package button in order: "disabled", "enabled", or
// the text it was given.
function watchPackageButton(page) {
  return page.evaluate((selector) => {
    const button = document.querySelector(selector);
    const changes = [];
    window.packageButtonChanges = changes;
    new MutationObserver((records) => {
      for (const r of records) {
        if (r.type === 'attributes') changes.push(r.oldValue === null ? 'disabled' : 'enabled');
        else if (r.addedNodes.length) changes.push(r.addedNodes[0].textContent);
      }
      // A second click while a percentage shows must not start another package.
      if (!window.clickedAgain && changes.at(-1).endsWith('٪')) {
        window.clickedAgain = true;
        button.click();
      }
    }).observe(button, { childList: true, attributes: true, attributeFilter: ['disabled'], attributeOldValue: true });
  }, PACKAGE_BUTTON);
}

test('output package: the button shows the progress while disabled; a failure is told', async () => {
  // Pictures make the data file large enough to be compressed in many steps.
  const products = Array.from({ length: 20 }, (_, i) =>
    product(i + 1, `P${i + 1}`, 'نور', AVAILABLE, {
      imageData: 'data:image/jpeg;base64,' + randomBytes(30000).toString('base64'),
    }),
  );
  await withApp(
    async (page, app) => {
      // Each package is compressed by a worker of its own, so the workers count the packages made.
      const workers = [];
      page.on('worker', (worker) => workers.push(worker));
      await watchPackageButton(page);
      const pack = await download(page, PACKAGE_BUTTON);
      assert.equal(pack.name, 'tarnelo-package-12.zip');
      const zip = await readArchive(pack.name, pack.bytes);
      assert.equal(JSON.parse(zip.read('backup.json')).products.length, 20);

      const changes = await page.evaluate(() => window.packageButtonChanges);
      assert.equal(changes[0], 'disabled', `disabled first: ${changes}`);
      assert.deepEqual(changes.slice(-2), [PACKAGE_LABEL, 'enabled'], 'label back, then enabled again');
      const progress = changes.slice(1, -2);
      assert.ok(progress.length > 0, 'a percentage was shown');
      for (const text of progress) assert.match(text, /^ساخت بسته خروجی [۰-۹]+٪$/);
      const percents = progress.map((text) => persianNumber(text.split(' ').at(-1).slice(0, -1)));
      assert.deepEqual(
        percents,
        [...percents].sort((a, b) => a - b),
        `rising: ${percents}`,
      );
      assert.deepEqual(
        [await page.evaluate(() => window.clickedAgain), workers.length],
        [true, 1],
        'clicked again meanwhile, one package made',
      );
      assert.equal(await page.textContent(PACKAGE_BUTTON), PACKAGE_LABEL);
      assert.ok(await page.isEnabled(PACKAGE_BUTTON));
      assert.deepEqual(app.dialogs, []);

      // The library fails once it has done its work, as when memory runs out at the end: the worker is
      // made from the library text the page carries, and this copy of it fails.
      await page.evaluate(() => {
        document.getElementById('jszipLibrary').textContent += `
;(function () {
  var generate = JSZip.prototype.generateAsync;
  JSZip.prototype.generateAsync = function () {
    return generate.apply(this, arguments).then(function () {
      throw new RangeError('Array buffer allocation failed');
    });
  };
})();`;
      });
      const downloads = [];
      page.on('download', (d) => downloads.push(d));
      await page.click(PACKAGE_BUTTON);
      await waitForDialogs(app.dialogs, 1);
      assert.deepEqual(app.dialogs, [
        { type: 'alert', message: 'خطا در ساخت بسته خروجی: Array buffer allocation failed' },
      ]);
      assert.equal(await page.textContent(PACKAGE_BUTTON), PACKAGE_LABEL);
      assert.ok(await page.isEnabled(PACKAGE_BUTTON));
      assert.deepEqual(downloads, [], 'nothing downloaded');
    },
    { settings: SETTINGS, products },
  );
});

test('import template: its name and exact bytes', async () => {
  await withApp(
    async (page) => {
      const file = await download(page, 'button[data-action="downloadExcelTemplate"]');
      assert.equal(file.name, 'قالب-ورود-کالا.csv');
      const headings =
        'نام کالا,کد کالا,توضیحات,دستهبندی,قیمت فروش,قیمت تخفیفدار,قیمت خرید,قیمت همکاری,' +
        'قیمت مصرفکننده,وضعیت,لینک محصول';
      const bom = Buffer.from([0xef, 0xbb, 0xbf]);
      assert.deepEqual(file.bytes, Buffer.concat([bom, Buffer.from(headings), Buffer.from('\n')]));
    },
    { settings: SETTINGS },
  );
});

test('page backup: UTC-dated name, two stored entries, guide, and a page that starts again', async () => {
  const products = [
    product(1, 'Lamp', 'نور', AVAILABLE, { imageData: 'data:image/jpeg;base64,/9j/AAAA' }),
    product(2, 'Drill', 'ابزار', AVAILABLE),
  ];
  // 00:30 on the 21st in Tehran is still the 20th in UTC.
  const options = { contextOptions: { timezoneId: 'Asia/Tehran' } };
  await withApp(
    async (page, app) => {
      await page.clock.setFixedTime(new Date('2026-03-20T21:00:00.000Z'));
      const file = await download(page, 'button[data-action="exportSourceBackup"]');
      assert.equal(file.name, 'Tarnelo-Full-Backup-2026-03-20.zip');

      // (unzip shows a non-ASCII name from an archive made "on MS-DOS" in the OEM code page, so the
      // names are taken from JSZip and from the directory's own bytes.)
      const zip = await readArchive(file.name, file.bytes);
      assert.deepEqual(zip.names, ['index.html', 'راهنما.txt']);
      assert.equal(zip.listed.length, 2);
      assert.deepEqual(
        centralDirectory(file.bytes).map(({ name, flags, method }) => [name, flags, method]),
        [
          ['index.html', 0, 0],
          ['راهنما.txt', 0x800, 0],
        ],
      );
      assert.equal(
        zip.read('راهنما.txt').toString('utf8'),
        [
          'Tarnelo - نسخه 1.5.0',
          '',
          '1) فایل index.html را با Chrome یا Edge باز کنید.',
          '2) اطلاعات کالاها در مرورگر ذخیره میشود.',
          '3) برای انتقال اطلاعات، از دکمه پشتیبان اطلاعات استفاده کنید.',
          '4) فایل حاضر، پشتیبان کامل سورس برنامه است.',
        ].join('\n'),
      );

      const saved = zip.read('index.html').toString('utf8');
      const markup = await page.evaluate(() => document.documentElement.outerHTML);
      assert.equal(saved, '<!doctype html>\n' + markup);
      assert.ok(saved.includes('data:image/jpeg;base64,/9j/AAAA') && saved.includes('Drill'), 'drawn rows saved');
      assert.deepEqual(app.dialogs, []);

      // Opened from its file, the saved page starts again on that origin's own, empty storage.
      const copy = await openFile(app.context, 'index.html', zip.read('index.html'));
      await copy.page.waitForFunction(() => document.getElementById('count').textContent === '۰');
      assert.equal(await copy.page.evaluate(() => document.querySelectorAll('#tbody tr.category-row').length), 0);
      // (With no category the editor refuses to open, so the category dialog shows the page works.)
      await copy.page.click('button[data-action="openCategoryModal"]');
      await copy.page.waitForSelector('#categoryModal.show');
      assert.deepEqual(copy.errors, []);
    },
    { settings: SETTINGS, products, ...options },
  );
});
