// Price labels through the real controls: the dialog and its preview, each A4 sheet printed to PDF
// and its labels measured on the rendered page, a roll one label a page, and every barcode of a
// printed page read back by an independent decoder (zbar) from an image at a thermal printer's
// 203 dpi.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { fileSuite, withApp, reloadApp } from './harness.mjs';
import { fa } from './products-ui.mjs';

fileSuite();

// Codes in every symbology, Persian and Arabic-Indic digits among them, and two that no barcode
// can carry. `read` is what a scanner reads back.
const CODES = [
  { sku: '4006381333931', read: 'EAN-13:4006381333931' },
  { sku: '۵۹۰۱۲۳۴۱۲۳۴۵۷', read: 'EAN-13:5901234123457' },
  { sku: '036000291452', read: 'UPC-A:036000291452' },
  { sku: '٠٤٢١٠٠٠٠٥٢٦٤', read: 'UPC-A:042100005264' },
  { sku: '96385074', read: 'EAN-8:96385074' },
  { sku: '۵۵۱۲۳۴۵۷', read: 'EAN-8:55123457' },
  { sku: 'TR-1024', read: 'CODE-128:TR-1024' },
  { sku: 'A-۱۲۳۴۵۶۷۸', read: 'CODE-128:A-12345678' },
  { sku: '4006381333932', read: 'CODE-128:4006381333932' },
  { sku: 'lamp 7/b', read: 'CODE-128:lamp 7/b' },
];
const UNENCODABLE = ['', 'کد-الف'];

const record = (id, sku, fields = {}) => ({
  id,
  sku,
  name: `کالای آزمایشی شماره ${id}`,
  description: '',
  category: 'لامپ',
  status: 'موجود',
  stock: 1,
  url: '',
  imageName: '',
  imageData: '',
  price: 125000 + id,
  ...fields,
});
const coded = () => CODES.map((c, i) => record(i + 1, c.sku));
const many = (count) => Array.from({ length: count }, (_, i) => record(i + 1, `S-${i + 1}`));

// The A4 sheets as they are sold: columns, rows, label size, the side and top margins to the grid
// and the gap between columns, in mm.
const SHEETS = {
  '3x8': { cols: 3, rows: 8, width: 70, height: 37, side: 0, top: 0.5, gap: 0 },
  '3x7': { cols: 3, rows: 7, width: 70, height: 42.3, side: 0, top: 0.45, gap: 0 },
  '4x10': { cols: 4, rows: 10, width: 48.5, height: 25.4, side: 8, top: 21.5, gap: 0 },
  '2x7': { cols: 2, rows: 7, width: 99.1, height: 38.1, side: 4.65, top: 15.15, gap: 2.5 },
};

// Label n (from 0) of a sheet: its left, top, right and bottom edges in mm; label 1 is the top right.
function expectedBox(sheet, n) {
  const row = Math.floor(n / sheet.cols);
  const col = n % sheet.cols;
  const right = 210 - sheet.side - col * (sheet.width + sheet.gap);
  const top = sheet.top + row * sheet.height;
  return [right - sheet.width, top, right, top + sheet.height];
}

const work = mkdtempSync(join(tmpdir(), 'tarnelo-labels-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));
let fileCount = 0;

async function openLabels(page) {
  await page.click('button[data-action="openLabelsModal"]');
  await page.waitForSelector('#labelsModal.show');
}

// Chooses the layout and fills the boxes, as a person would.
async function chooseRun(page, { layout, start, copies }) {
  if (layout) await page.selectOption('#lbLayout', layout);
  if (start !== undefined) await page.fill('#lbStart', String(start));
  if (copies !== undefined) await page.fill('#lbCopies', String(copies));
}

// Prints and returns the print view, once written in full.
async function printLabels(page, context) {
  const [view] = await Promise.all([context.waitForEvent('page'), page.click('button[data-action="printLabels"]')]);
  await page.waitForFunction(() => !document.querySelector('button[data-action="printLabels"]').disabled);
  await view.waitForFunction(() => document.readyState === 'complete' && document.querySelector('.sheet'));
  return view;
}

// The view printed as Chromium prints it, the page size from the view's own @page rule.
async function pdfOf(view) {
  const file = join(work, `labels-${++fileCount}.pdf`);
  writeFileSync(file, await view.pdf({ preferCSSPageSize: true }));
  return file;
}

// Page `n` of a PDF as a PNG at `dpi`, read back.
function rendered(pdf, n, dpi, gray = false) {
  const base = join(work, `page-${++fileCount}`);
  execFileSync('pdftoppm', [
    '-r',
    String(dpi),
    '-f',
    String(n),
    '-l',
    String(n),
    '-singlefile',
    ...(gray ? ['-gray'] : []),
    '-png',
    pdf,
    base,
  ]);
  return { file: `${base}.png`, png: PNG.sync.read(readFileSync(`${base}.png`)) };
}

// The boxes the markers draw on a page rendered at 10 px a mm: a red square in the top left corner
// of each label, a blue one in its bottom right; each box is [left, top, right, bottom] in mm.
function markedBoxes({ png }) {
  const { width, height, data } = png;
  const colour = (x, y) => {
    if (x < 0 || y < 0 || x >= width || y >= height) return '';
    const [r, g, b] = data.subarray(4 * (y * width + x), 4 * (y * width + x) + 3);
    if (r > 200 && g < 90 && b < 90) return 'red';
    if (b > 200 && r < 90 && g < 90) return 'blue';
    return '';
  };
  const tops = [];
  const bottoms = [];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const c = colour(x, y);
      if (c === 'red' && colour(x - 1, y) !== 'red' && colour(x, y - 1) !== 'red') tops.push([x / 10, y / 10]);
      if (c === 'blue' && colour(x + 1, y) !== 'blue' && colour(x, y + 1) !== 'blue')
        bottoms.push([(x + 1) / 10, (y + 1) / 10]);
    }
  }
  // Each top left corner with the bottom right corner nearest below and after it.
  return tops.map(([l, t]) => {
    const [r, b] = bottoms.filter(([r1, b1]) => r1 > l && b1 > t).sort((p, q) => p[0] + p[1] - q[0] - q[1])[0];
    return [l, t, r, b];
  });
}

// Whether no ink at all falls inside a box (less half a mm at each edge) of a page at 10 px a mm.
function blank({ png }, [l, t, r, b]) {
  for (let y = Math.ceil((t + 0.5) * 10); y < (b - 0.5) * 10; y++) {
    for (let x = Math.ceil((l + 0.5) * 10); x < (r - 0.5) * 10; x++) {
      const at = 4 * (y * png.width + x);
      if (png.data[at] < 240 || png.data[at + 1] < 240 || png.data[at + 2] < 240) return false;
    }
  }
  return true;
}

// What zbar reads from an image: "SYMBOLOGY:text" a barcode, sorted.
function decoded(file) {
  let out;
  try {
    out = execFileSync('zbarimg', ['-q', '--nodbus', '-Supca.enable', file], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    });
  } catch (error) {
    out = error.stdout ?? ''; // zbarimg exits non-zero when it finds nothing
  }
  return out.split('\n').filter(Boolean).sort();
}

const inMm = (boxes) => boxes.map((box) => box.map((v) => Number(v.toFixed(2))));

test('the dialog: the shown products, a preview of the first sheet to scale, the codes no barcode can carry', async () => {
  const records = [...coded(), ...UNENCODABLE.map((sku, i) => record(100 + i, sku))];
  await withApp(
    async (page) => {
      await openLabels(page);
      assert.equal(await page.textContent('#labelsModal h2'), 'برچسب قیمت');
      // The chosen products are offered only while the list has any chosen; the reprint queue always.
      assert.deepEqual(await page.$$eval('#lbProducts option', (o) => o.map((x) => x.textContent)), [
        `کالاهای فهرست فعلی (${fa(12)})`,
        `قیمت\u200cهای تغییرکرده از آخرین چاپ برچسب (${fa(0)})`,
      ]);
      assert.equal(await page.inputValue('#lbLayout'), '3x8');
      assert.equal(await page.textContent('#lbSummary'), `${fa(12)} برچسب در ${fa(1)} صفحه`);
      assert.equal(
        await page.textContent('#lbNoBarcode'),
        `${fa(2)} کالا کدی ندارد که بارکد شود؛ برچسب آن بی‌بارکد چاپ می‌شود.`,
      );

      // The preview is the page itself in mm, scaled into its box: 24 places, 12 labels from label 3.
      await chooseRun(page, { start: 3 });
      const preview = page.frameLocator('#lbPreview');
      await assert.doesNotReject(preview.locator('.label').nth(11).waitFor());
      assert.equal(await preview.locator('.frame').count(), 24);
      assert.equal(await preview.locator('.label').count(), 12);
      const numbered = await preview.locator('.frame').evaluateAll((f) => f.map((x) => x.textContent).filter(Boolean));
      assert.deepEqual(numbered, ['۱', '۲', ...Array.from({ length: 10 }, (_, i) => fa(15 + i))]);
      const [frame, box] = await page.$eval('#lbPreview', (f) => [
        f.getBoundingClientRect().width,
        f.parentElement.clientWidth,
      ]);
      assert.ok(Math.abs(frame - box) < 1.5, `the A4 page fills the preview's width: ${frame} of ${box}`);

      // Turning the barcode off: no bars and no count of codes without one.
      await page.uncheck('#lbShow-barcode');
      assert.equal(await preview.locator('svg').count(), 0);
      assert.equal(await page.isHidden('#lbNoBarcode'), true);

      // A custom sheet that does not fit on A4 is refused, with no preview.
      await chooseRun(page, { layout: 'custom' });
      assert.equal(await page.isVisible('#lbCustom'), true);
      await page.fill('#lbCustom-cols', '۴');
      assert.equal(await page.textContent('#lbRefusal'), 'این برچسب‌ها در برگه A4 جا نمی‌شوند.');
      assert.equal(await page.isHidden('#lbPreviewBox'), true);
    },
    { products: records },
  );
});

test('each A4 sheet printed to PDF puts its labels at its millimetres, the skipped ones empty', async () => {
  await withApp(
    async (page, { context }) => {
      for (const [id, sheet] of Object.entries(SHEETS)) {
        await openLabels(page);
        await chooseRun(page, { layout: id, start: 3 });
        const view = await printLabels(page, context);
        const perPage = sheet.cols * sheet.rows;
        assert.equal(await view.locator('.sheet').count(), Math.ceil((2 + 40) / perPage), id);
        // Markers in the corners of each printed label, so that its edges can be found on the page.
        await view.addStyleTag({
          content:
            '.label::before,.label::after{content:"";position:absolute;width:1mm;height:1mm}' +
            '.label::before{left:0;top:0;background:#f00}.label::after{right:0;bottom:0;background:#00f}',
        });
        const page1 = rendered(await pdfOf(view), 1, 254);
        const size = [page1.png.width, page1.png.height];
        assert.ok(Math.abs(size[0] - 2100) <= 2 && Math.abs(size[1] - 2970) <= 2, `${id}: an A4 page, ${size}`);
        const found = inMm(markedBoxes(page1)).sort((a, b) => a[1] - b[1] || b[0] - a[0]);
        const expected = Array.from({ length: perPage - 2 }, (_, k) => expectedBox(sheet, k + 2));
        assert.equal(found.length, expected.length, `${id}: labels on the first sheet`);
        for (const [k, box] of found.entries()) {
          assert.ok(
            box.every((v, i) => Math.abs(v - expected[k][i]) <= 0.5),
            `${id} label ${k + 3}: ${box} for ${expected[k]}`,
          );
        }
        for (const n of [0, 1]) assert.ok(blank(page1, expectedBox(sheet, n)), `${id}: label ${n + 1} left empty`);
        await view.close();
        await page.click('button[data-action="closeLabelsModal"]');
      }
    },
    { products: many(40) },
  );
});

test("a roll prints one label a page at the roll's size, copies of each product in turn", async () => {
  await withApp(
    async (page, { context }) => {
      await openLabels(page);
      await chooseRun(page, { layout: 'roll-50x30', copies: 2 });
      assert.equal(await page.isHidden('#lbStartBox'), true, 'a roll has no used labels to skip');
      const view = await printLabels(page, context);
      const pdf = await pdfOf(view);
      const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
      assert.match(info, /^Pages:\s+4$/m);
      const [, w, h] = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/);
      assert.ok(
        Math.abs((w / 72) * 25.4 - 50) < 0.3 && Math.abs((h / 72) * 25.4 - 30) < 0.3,
        `50 × 30 mm: ${w} × ${h} pt`,
      );
      const codes = [1, 2, 3, 4].map((n) => decoded(rendered(pdf, n, 203, true).file));
      assert.deepEqual(codes, [[CODES[0].read], [CODES[0].read], [CODES[1].read], [CODES[1].read]]);
    },
    { products: coded().slice(0, 2) },
  );
});

test("every barcode of a printed sheet reads back as its product's code at 203 dpi", async () => {
  await withApp(
    async (page, { context }) => {
      await openLabels(page);
      await chooseRun(page, { layout: '4x10' });
      const view = await printLabels(page, context);
      const image = rendered(await pdfOf(view), 1, 203, true);
      assert.deepEqual(decoded(image.file), CODES.map((c) => c.read).sort());
    },
    { products: coded() },
  );
});

test('the layout and what a label shows are remembered; the first label is asked afresh', async () => {
  await withApp(
    async (page, { context }) => {
      await openLabels(page);
      await chooseRun(page, { layout: '2x7', start: 5, copies: 3 });
      await page.check('#lbShow-date');
      await page.uncheck('#lbShow-code');
      const view = await printLabels(page, context);
      assert.equal(await view.locator('.label').count(), 3);
      await view.close();
      await reloadApp(page);
      await openLabels(page);
      assert.equal(await page.inputValue('#lbLayout'), '2x7');
      assert.equal(await page.inputValue('#lbCopies'), '3');
      assert.equal(await page.inputValue('#lbStart'), '1');
      assert.equal(await page.isChecked('#lbShow-date'), true);
      assert.equal(await page.isChecked('#lbShow-code'), false);
    },
    { products: coded().slice(0, 1) },
  );
});
