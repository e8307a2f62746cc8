// The page on a laptop's window and on a desktop's, with this machine's fonts and with a font of
// Tahoma's metrics (the page's first choice, as Windows has it): the list shows ten product rows
// on opening, its box ends inside the window, and every dialog's buttons are in view however long
// its body is.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileSuite, withApp, reloadApp, seedProducts, pictureFile, waitForDialogs } from './harness.mjs';

fileSuite();

const TAHOMA_METRICS = '/usr/share/wine/fonts/tahoma.ttf';
const WINDOWS = [
  [1920, 1080],
  [1366, 768],
  [1280, 720],
  [1024, 768],
];

// A shop that pictured every product: forty in the first category (some with a description and a
// long name), and a dozen small categories after it that make the category dialog long.
function shop(picture) {
  const tools = Array.from({ length: 40 }, (_, i) => ({
    id: i + 1,
    sku: `T-${100 + i}`,
    name: `دریل شماره ${i + 1}` + (i % 7 === 3 ? ' با نامی بلندتر از معمول' : ''),
    description: i % 4 ? '' : 'گارانتی یک‌ساله',
    category: 'ابزار',
    price: 1370000 + i * 1000,
    status: i % 5 ? 'موجود' : 'ناموجود',
    imageData: picture,
  }));
  const others = Array.from({ length: 12 }, (_, i) => ({
    id: 100 + i,
    sku: `C-${i}`,
    name: `کابل ${i}`,
    category: `کابل و سیم ${i + 1}`,
    price: 50000,
    status: 'موجود',
    imageData: picture,
  }));
  return [...tools, ...others];
}

// An import of seventy rows: a long report, and an entry in the history.
const IMPORT_CSV = [
  'کد یا مدل,نام کالا,دستهبندی,قیمت (ریال),وضعیت',
  ...Array.from({ length: 40 }, (_, i) => `N-${i},کالای تازه ${i},ابزار,${5000 + i},موجود`),
  ...Array.from({ length: 30 }, (_, i) => `T-${100 + i},دریل شماره ${i + 1},ابزار,${2000000 + i},موجود`),
].join('\n');

// Each dialog: its opener, what makes its body long, and the closer in its foot.
const DIALOGS = [
  ['modal', '#tbody button[data-action="edit"]', null, 'closeModal'],
  ['settingsModal', 'button[data-action="openSettingsModal"]', null, 'closeSettingsModal'],
  ['categoryModal', 'button[data-action="openCategoryModal"]', null, 'closeCategoryModal'],
  ['historyModal', 'button[data-action="openHistoryModal"]', null, 'closeHistoryModal'],
  ['priceModal', 'button[data-action="openPriceModal"]', (page) => page.fill('#bpValue', '10'), 'closePriceModal'],
  ['importReportModal', 'button[data-action="openImportReport"]', null, 'closeImportReport'],
  ['labelsModal', 'button[data-action="openLabelsModal"]', null, 'closeLabelsModal'],
];

// The product rows wholly in view inside the list box, and whether the box ends inside the window.
function listInView(page) {
  return page.evaluate(() => {
    const box = document.querySelector('.table-box');
    const top = box.querySelector('thead').getBoundingClientRect().bottom;
    const boxBottom = box.getBoundingClientRect().bottom;
    const bottom = Math.min(boxBottom, innerHeight);
    const rows = [...document.querySelectorAll('#tbody tr:not(.category-row):not(.list-spacer)')].filter((tr) => {
      const r = tr.getBoundingClientRect();
      return r.height > 0 && r.top >= top - 0.5 && r.bottom <= bottom + 0.5;
    });
    return { rows: rows.length, boxInside: boxBottom <= innerHeight };
  });
}

// The foot's shown buttons that are not wholly inside the window or are covered where a click lands.
function buttonsOutOfView(page, dialog) {
  return page.$$eval(`#${dialog} .modal-foot button`, (buttons) =>
    buttons
      .filter((b) => !b.hidden)
      .filter((b) => {
        const r = b.getBoundingClientRect();
        const inside = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
        return !inside || !b.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
      })
      .map((b) => b.textContent.trim()),
  );
}

test("at 1920×1080, 1366×768, 1280×720 and 1024×768: ten rows on opening, every dialog's buttons in view", async () => {
  await withApp(async (page, { dialogs }) => {
    const picture = await pictureFile(page, 200, 150);
    await seedProducts(page, shop(`data:image/png;base64,${picture.buffer.toString('base64')}`));
    await reloadApp(page);
    await page.setInputFiles('#excelInput', {
      name: 'prices.csv',
      mimeType: 'text/csv',
      buffer: Buffer.from(IMPORT_CSV),
    });
    await waitForDialogs(dialogs, 1);

    const problems = [];
    const fonts = [
      ['this machine', null],
      ['Tahoma', readFileSync(TAHOMA_METRICS).toString('base64')],
    ];
    for (const [font, data] of fonts) {
      if (data)
        await page.addStyleTag({ content: `@font-face{font-family:Tahoma;src:url(data:font/ttf;base64,${data})}` });
      await page.evaluate(() => document.fonts.ready);
      for (const [width, height] of WINDOWS) {
        const at = `${font} ${width}×${height}`;
        await page.setViewportSize({ width, height });
        await page.evaluate(() => window.scrollTo(0, 0));
        const list = await listInView(page);
        if (list.rows < 10) problems.push(`${at}: ${list.rows} rows in view`);
        if (!list.boxInside) problems.push(`${at}: the list box ends below the window`);
        for (const [dialog, opener, lengthen, closer] of DIALOGS) {
          await page.click(opener);
          await page.waitForSelector(`#${dialog}.show`);
          if (lengthen) await lengthen(page);
          const out = await buttonsOutOfView(page, dialog);
          if (out.length) problems.push(`${at} ${dialog}: ${out.join(', ')} out of view`);
          await page.click(`#${dialog} .modal-foot button[data-action="${closer}"]`);
          assert.equal(await page.isVisible(`#${dialog}`), false, `${at}: ${dialog} closed by its foot`);
        }
      }
    }
    assert.deepEqual(problems, []);
  });
});
