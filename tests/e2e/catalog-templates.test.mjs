// The output templates and the catalogue's options in Chromium: printed to PDF (pages, rows, cards
// and price lines kept whole, page numbers), price marks, the validity date, WhatsApp links, a QR
// code read back by an independent decoder, phone widths and light pictures.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import jsQR from 'jsqr';
import JSZip from 'jszip';
import {
  SETTINGS_KEY,
  fileSuite,
  reloadApp,
  withApp,
  storedProducts,
  seedProducts,
  waitForDialogs,
  pictureSize,
  seedPriceHistories,
} from './harness.mjs';
import { AVAILABLE, UNAVAILABLE, CATALOG_BUTTON, fmt, product, download, openFile, printView } from './catalog-app.mjs';
import { pageModule } from '../../web/page-module.mjs';

const { OUTPUT_TEMPLATES } = await pageModule('output/catalog-templates.js');
const THEMES = OUTPUT_TEMPLATES.map((template) => template.value);
// The templates that show pictures and descriptions, each product a row or card.
const PICTURED = OUTPUT_TEMPLATES.filter((template) => template.pictureSide).map((template) => template.value);
const SETTINGS = {
  storeName: 'فروشگاه نمونه',
  listNumber: 5,
  phone: '021-5550',
  website: '',
  whatsapp: '',
  instagram: '',
  channel: '',
  color: '#155e75',
  logoData: '',
  priceMode: 'sale-discount',
  theme: 'classic',
};

fileSuite();
let workDir;
before(() => {
  workDir = mkdtempSync(join(tmpdir(), 'tarnelo-templates-'));
});
after(() => {
  if (workDir) rmSync(workDir, { recursive: true, force: true });
});

// Switches the template (and any other setting) in storage and starts the page again.
async function useSettings(page, settings, count) {
  await page.evaluate(([key, s]) => localStorage.setItem(key, JSON.stringify(s)), [SETTINGS_KEY, settings]);
  await reloadApp(page);
  assert.equal(await page.textContent('#count'), fmt(count));
}

// Photograph-like JPEGs drawn by the browser: gradients and shapes with a little grain.
function photos(page, count, width, height) {
  return page.evaluate(
    ([n, w, h]) =>
      Array.from({ length: n }, (_, k) => {
        const canvas = document.createElement('canvas');
        canvas.width = w;
        canvas.height = h;
        const g = canvas.getContext('2d');
        const gradient = g.createLinearGradient(0, 0, w, h);
        gradient.addColorStop(0, `hsl(${k * 70},60%,70%)`);
        gradient.addColorStop(1, `hsl(${k * 70 + 140},50%,35%)`);
        g.fillStyle = gradient;
        g.fillRect(0, 0, w, h);
        for (let r = 0; r < 14; r++) {
          g.fillStyle = `hsla(${(k * 47 + r * 31) % 360},70%,50%,.6)`;
          g.beginPath();
          g.arc((r * 97) % w, (r * 61) % h, 20 + ((r * 13) % 90), 0, 7);
          g.fill();
        }
        const pixels = g.getImageData(0, 0, w, h);
        for (let i = 0; i < pixels.data.length; i += 4) pixels.data[i] += (Math.random() * 24) | 0;
        g.putImageData(pixels, 0, 0);
        return canvas.toDataURL('image/jpeg', 0.8);
      }),
    [count, width, height],
  );
}

// ---- The printed document ------------------------------------------------------------------------

// Bidirectional controls that a PDF's text carries around runs of digits.
const BIDI_CONTROLS = /[\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;

// The text of each page of a PDF, bidirectional controls removed and blanks collapsed.
function pdfPages(path) {
  const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [path]).toString())[1]);
  const text = execFileSync('pdftotext', [path, '-']).toString('utf8');
  return text
    .split('\f')
    .slice(0, pages)
    .map((t) => t.replace(BIDI_CONTROLS, '').replace(/\s+/g, ' '));
}

async function printToPdf(view, name) {
  const path = join(workDir, `${name}.pdf`);
  await view.pdf({ path, format: 'A4', preferCSSPageSize: true });
  return path;
}

// Every QR code found on a PDF's first page rendered at 150 dpi, as its text.
function qrOnFirstPage(pdf) {
  const prefix = pdf.replace(/\.pdf$/, '');
  execFileSync('pdftoppm', ['-r', '150', '-f', '1', '-l', '1', '-singlefile', '-png', pdf, prefix]);
  const png = PNG.sync.read(readFileSync(`${prefix}.png`));
  return jsQR(new Uint8ClampedArray(png.data), png.width, png.height)?.data ?? null;
}

// Each page of a printed document numbered at its foot, in Persian digits (the text drops a blank
// or two).
function assertPageNumbers(texts, what) {
  texts.forEach((text, i) => {
    const number = new RegExp(`صفحه ?${fmt(i + 1)} ?از ?${fmt(texts.length)}(?![۰-۹])`);
    assert.match(text, number, `${what}: number on page ${i + 1}`);
  });
}

test('500 products printed in each pictured template: page counts, whole rows and cards, page numbers', async (t) => {
  const pages = {};
  await withApp(
    async (page, app) => {
      const [picture] = await photos(page, 1, 600, 450);
      const products = Array.from({ length: 500 }, (_, i) =>
        product(i + 1, `Item${i + 1}`, `دسته ${Math.floor(i / 100)}`, AVAILABLE, {
          description: `Note${i + 1} توضیح کوتاه یک خطی`,
          imageData: picture,
          price: 1250000 + i * 1000,
          discountPrice: i % 3 ? 1190000 : 0,
        }),
      );
      await seedProducts(page, products);
      for (const theme of PICTURED) {
        await useSettings(page, { ...SETTINGS, theme }, products.length);
        const view = await printView(page, app.context);
        const texts = pdfPages(await printToPdf(view, `print-500-${theme}`));
        await view.close();
        pages[theme] = texts.length;

        assertPageNumbers(texts, theme);
        const seen = new Map();
        texts.forEach((text, i) => {
          const names = [...text.matchAll(/Item(\d+)\b/g)].map((m) => m[1]);
          const notes = [...text.matchAll(/Note(\d+)\b/g)].map((m) => m[1]);
          // A row or card split across pages would leave its top and its foot on different pages.
          assert.deepEqual([...notes].sort(), [...names].sort(), `${theme}: page ${i + 1} holds whole items`);
          assert.equal(text.match(/موجود/g)?.length ?? 0, names.length, `${theme}: a badge per item on page ${i + 1}`);
          for (const n of names) seen.set(n, (seen.get(n) ?? 0) + 1);
        });
        assert.equal(seen.size, 500, `${theme}: every product printed`);
        assert.ok(
          [...seen.values()].every((c) => c === 1),
          `${theme}: each product once`,
        );
      }
    },
    { settings: SETTINGS },
  );
  t.diagnostic(`A4 pages for 500 products: ${PICTURED.map((theme) => `${theme} ${pages[theme]}`).join(', ')}`);
  assert.ok(pages.compact * 2 <= pages.classic, `compact ${pages.compact} is at most half of classic ${pages.classic}`);
});

// A shop's list as the counter's price list prints it: a Latin token in every name to find it by
// in the PDF's text, codes, 23 categories, prices of up to eight digits (some none), one product in
// five unavailable.
function shopList(count) {
  const words = ['لامپ', 'کابل', 'پریز', 'کلید', 'سیم', 'پنکه', 'بخاری', 'کتری', 'اتو', 'مخلوط‌کن'];
  return Array.from({ length: count }, (_, k) => {
    const i = k + 1;
    return product(
      i,
      `Item${i} ${words[i % 10]} ${words[(i * 7) % 10]}`,
      `دسته ${words[(i % 23) % 10]} ${i % 23}`,
      i % 5 ? AVAILABLE : UNAVAILABLE,
      { sku: `TR-${(i * 7919) % 100000}`, price: ((i * 104729) % 90000) * 1000 },
    );
  });
}

test('the price list prints 8,000 products on about 60 A4 pages, two columns, every product once', async (t) => {
  const pages = {};
  await withApp(
    async (page, app) => {
      for (const count of [8000, 8050]) {
        await seedProducts(page, shopList(count));
        await useSettings(page, { ...SETTINGS, theme: 'pricelist' }, count);
        const view = await printView(page, app.context, { timeout: 300000 });
        await view.emulateMedia({ media: 'print' });
        const columns = await view.evaluate(
          () =>
            new Set([...document.querySelectorAll('.item')].map((el) => Math.round(el.getBoundingClientRect().left)))
              .size,
        );
        assert.equal(columns, 2, 'two columns of products');
        const texts = pdfPages(await printToPdf(view, `pricelist-${count}`));
        await view.close();
        pages[count] = texts.length;

        assertPageNumbers(texts, `${count} products`);
        const seen = texts.flatMap((text) => [...text.matchAll(/Item(\d+)\b/g)].map((m) => Number(m[1])));
        assert.equal(seen.length, count, 'each product once');
        assert.equal(new Set(seen).size, count, 'every product printed');
      }
    },
    { settings: SETTINGS },
  );
  t.diagnostic(`A4 pages of the price list: ${pages[8000]} for 8,000 products, ${pages[8050]} for 8,050`);
  assert.ok(pages[8000] <= 66, `${pages[8000]} pages for 8,000 products, about 60`);
});

test('price marks, the new badge and the validity date in every template', async () => {
  // The marks come from the price history; the records' own old fields no longer make any.
  const products = [
    product(1, 'Rise', 'C', AVAILABLE, { price: 120000, discountPrice: 110000 }),
    product(2, 'Fall', 'C', AVAILABLE, { price: 80000 }),
    product(3, 'Fresh', 'C', AVAILABLE, { price: 50000 }),
    product(4, 'Same', 'C', AVAILABLE, { price: 70000, previousPrice: 50000, isNew: true }),
  ];
  const at = new Date().toISOString();
  const sale = (from, to) => ({ at, field: 'price', from, to, source: 'ویرایش' });
  const histories = [
    { id: 1, changes: [sale(100000, 120000)] },
    { id: 2, changes: [sale(100000, 80000)] },
    { id: 3, addedAt: at, changes: [] },
  ];
  const settings = { ...SETTINGS, showChanges: true, validDays: 10 };
  await withApp(
    async (page, app) => {
      await seedPriceHistories(page, histories);
      const until = await page.evaluate(() => {
        const d = new Date();
        d.setDate(d.getDate() + 10);
        return d.toLocaleDateString('fa-IR');
      });
      for (const theme of THEMES) {
        await useSettings(page, { ...settings, theme }, products.length);
        const file = await download(page, CATALOG_BUTTON);
        const { page: catalog } = await openFile(app.context, workDir, file.name, file.bytes);
        const marks = await catalog.evaluate(() =>
          [...document.querySelectorAll('.item')].map((item) => {
            const mark = item.querySelector('.chg');
            return [
              item.querySelector('.name').firstChild.textContent,
              mark ? [mark.textContent, getComputedStyle(mark).color] : null,
              item.querySelector('s.was')?.textContent ?? null,
              item.querySelector('.name .new')?.textContent ?? null,
            ];
          }),
        );
        assert.deepEqual(
          marks,
          [
            ['Fall', ['▼', 'rgb(5, 96, 58)'], fmt(100000), null],
            ['Fresh', null, null, 'جدید'],
            ['Rise', ['▲', 'rgb(180, 35, 24)'], fmt(100000), null],
            ['Same', null, null, null],
          ],
          theme,
        );
        // The discounted price of the rising product carries no mark of its own.
        assert.equal(await catalog.locator('.item .prices div:has(.chg)').count(), 2);
        const meta = await catalog.textContent('.meta');
        assert.match(meta, new RegExp(`^لیست قیمت شماره ۵ \\| تاریخ [^|]+ \\| معتبر تا ${until} \\| ۴ کالا`), theme);
        await catalog.close();
      }
    },
    { products, settings },
  );
});

test('WhatsApp number typed in the settings becomes a chat link; the print view shows it as text', async () => {
  await withApp(
    async (page, app) => {
      const cases = [
        ['0912 345 6789', '989123456789'],
        ['+98 912 345 6789', '989123456789'],
        ['۰۹۱۲ ۳۴۵ ۶۷۸۹', '989123456789'],
      ];
      for (const [typed, number] of cases) {
        await page.click('button[data-action="openSettingsModal"]');
        await page.fill('#sWhatsapp', '');
        await page.click('#sWhatsapp');
        await page.keyboard.type(typed);
        const shown = app.dialogs.length;
        await page.click('button[data-action="saveSettings"]');
        await waitForDialogs(app.dialogs, shown + 1);
        const file = await download(page, CATALOG_BUTTON);
        const { page: catalog } = await openFile(app.context, workDir, file.name, file.bytes);
        const link = await catalog.evaluate(() => {
          const a = document.querySelector('.meta a');
          return [a.getAttribute('href'), a.target, a.textContent];
        });
        assert.deepEqual(link, [`https://wa.me/${number}`, '_blank', `واتساپ: ${typed}`], typed);
        await catalog.close();
      }
      const view = await printView(page, app.context);
      assert.equal(await view.locator('.meta a').count(), 0);
      assert.match(await view.textContent('.meta'), /تلفن: 021-5550 \| واتساپ: ۰۹۱۲ ۳۴۵ ۶۷۸۹$/);
    },
    { settings: SETTINGS },
  );
});

test('the printed QR code reads back as the web site, else the Instagram page', async () => {
  const cases = [
    [{ website: 'shop.example/fa', instagram: '@shop' }, 'https://shop.example/fa'],
    [{ instagram: '@noor.shop' }, 'https://instagram.com/noor.shop'],
  ];
  await withApp(
    async (page, app) => {
      for (const [contacts, address] of cases) {
        await useSettings(page, { ...SETTINGS, ...contacts, showQr: true }, 1);
        const view = await printView(page, app.context);
        const box = await view.locator('.qr svg').boundingBox();
        assert.deepEqual([box.width, box.height], [80, 80]);
        assert.equal(qrOnFirstPage(await printToPdf(view, `qr-${contacts.website ? 'site' : 'instagram'}`)), address);
        await view.close();
      }
      // Without the option the head block has no code.
      await useSettings(page, { ...SETTINGS, website: 'shop.example' }, 1);
      const view = await printView(page, app.context);
      assert.equal(await view.locator('.qr').count(), 0);
    },
    { settings: SETTINGS, products: [product(1, 'Lamp', 'نور', AVAILABLE)] },
  );
});

test('on phone widths every name, price and status is whole, without sideways scrolling', async () => {
  const products = [
    product(1, 'چراغ سقفی ال ای دی هوشمند با کنترل از راه دور مدل آفتاب', 'روشنایی و نورپردازی', AVAILABLE, {
      sku: 'LED-CEIL-2024-XL',
      description: 'نور گرم و سرد\nگارانتی ۱۸ ماهه',
      price: 1234567890,
      discountPrice: 1198765432,
      previousPrice: 1000000000,
      isNew: true,
      url: 'shop.example/p/1',
    }),
    product(2, 'Cable', 'روشنایی و نورپردازی', 'ناموجود', { price: 99000000, previousPrice: 120000000 }),
  ];
  await withApp(
    async (page, app) => {
      for (const theme of THEMES) {
        await useSettings(page, { ...SETTINGS, showChanges: true, theme }, products.length);
        const file = await download(page, CATALOG_BUTTON);
        const { page: catalog } = await openFile(app.context, workDir, file.name, file.bytes);
        for (const width of [360, 390]) {
          await catalog.setViewportSize({ width, height: 800 });
          const problems = await catalog.evaluate(() => {
            const out = [];
            const root = document.scrollingElement;
            if (root.scrollWidth > innerWidth) out.push(`page scrolls sideways: ${root.scrollWidth}`);
            for (const item of document.querySelectorAll('.item')) {
              // The price list shows a status only where a product is not available.
              const parts = [
                item.querySelector('.name'),
                ...item.querySelectorAll('.prices div'),
                ...item.querySelectorAll('.badge'),
              ];
              for (const el of parts) {
                const r = el.getBoundingClientRect();
                if (r.left < 0 || r.right > innerWidth || r.width === 0)
                  out.push(`${el.className || el.textContent} out of view`);
                if (el.scrollWidth > el.clientWidth + 1) out.push(`${el.textContent} cut off`);
              }
            }
            return out;
          });
          assert.deepEqual(problems, [], `${theme} at ${width}px`);
        }
        await catalog.close();
      }
    },
    { products, settings: { ...SETTINGS, showChanges: true } },
  );
});

// Records every change of the catalogue button in window.changes, in order: "disabled", "enabled"
// or the text it was given.
function recordButtonChanges(page) {
  return page.evaluate((selector) => {
    window.changes = [];
    new MutationObserver((records) => {
      for (const r of records) {
        if (r.type === 'attributes') window.changes.push(r.oldValue === null ? 'disabled' : 'enabled');
        else if (r.addedNodes.length) window.changes.push(r.addedNodes[0].textContent);
      }
    }).observe(document.querySelector(selector), {
      childList: true,
      attributes: true,
      attributeFilter: ['disabled'],
      attributeOldValue: true,
    });
  }, CATALOG_BUTTON);
}

test("light pictures: scaled to twice the template's size in the catalogue and package; stored ones kept", async () => {
  await withApp(
    async (page) => {
      const pictures = await photos(page, 2, 900, 675);
      const products = pictures.map((imageData, i) => product(i + 1, `P${i + 1}`, 'نور', AVAILABLE, { imageData }));
      await seedProducts(page, products);
      const sides = { classic: 130, modern: 280, compact: 64 };
      for (const theme of PICTURED) {
        await useSettings(page, { ...SETTINGS, theme, catalogImages: 'light' }, products.length);
        await recordButtonChanges(page);
        const file = await download(page, CATALOG_BUTTON);
        // The pictures make the first half of the progress, the document's rows the second.
        assert.deepEqual(await page.evaluate(() => window.changes), [
          'disabled',
          'کاتالوگ HTML ۲۵٪',
          'کاتالوگ HTML ۵۰٪',
          'کاتالوگ HTML ۷۵٪',
          'کاتالوگ HTML ۱۰۰٪',
          'کاتالوگ HTML',
          'enabled',
        ]);
        const html = file.bytes.toString();
        const sources = [...html.matchAll(/<img src="(data:[^"]+)"/g)].map((m) => m[1]);
        assert.equal(sources.length, 2);
        for (const [i, src] of sources.entries()) {
          assert.match(src, /^data:image\/jpeg;base64,/);
          const [w, h] = await pictureSize(page, src);
          assert.equal(Math.max(w, h), sides[theme], theme);
          assert.equal(Math.round((w / h) * 3), 4, 'proportions kept');
          assert.ok(src.length < pictures[i].length / 4, `${theme}: ${src.length} of ${pictures[i].length}`);
        }
        assert.equal(await page.textContent(CATALOG_BUTTON), 'کاتالوگ HTML');
      }
      // The package's catalogue carries the light pictures, its data file the stored ones.
      const pack = await download(page, 'button[data-action="exportAllPackage"]');
      const zip = await JSZip.loadAsync(pack.bytes);
      const catalog = await zip.file('catalog-5.html').async('string');
      assert.ok(!pictures.some((p) => catalog.includes(p)));
      assert.equal([...catalog.matchAll(/<img src="data:image\/jpeg;base64,/g)].length, 2);
      const data = JSON.parse(await zip.file('backup.json').async('string'));
      assert.deepEqual(
        data.products.map((p) => p.imageData),
        pictures,
      );
      assert.deepEqual(
        (await storedProducts(page)).map((p) => p.imageData),
        pictures,
      );

      // A template without pictures makes none: the button shows the rows' progress alone.
      await useSettings(page, { ...SETTINGS, theme: 'pricelist', catalogImages: 'light' }, products.length);
      await recordButtonChanges(page);
      const lines = (await download(page, CATALOG_BUTTON)).bytes.toString();
      assert.deepEqual(await page.evaluate(() => window.changes), [
        'disabled',
        'کاتالوگ HTML ۷۵٪',
        'کاتالوگ HTML ۱۰۰٪',
        'کاتالوگ HTML',
        'enabled',
      ]);
      assert.equal([...lines.matchAll(/class="item"/g)].length, 2);
      assert.ok(!lines.includes('<img '));

      // The full size, the default, carries the stored pictures unchanged.
      await useSettings(page, { ...SETTINGS, catalogImages: 'full' }, products.length);
      const full = (await download(page, CATALOG_BUTTON)).bytes.toString();
      assert.ok(pictures.every((p) => full.includes(`<img src="${p}"`)));
    },
    { settings: SETTINGS },
  );
});
