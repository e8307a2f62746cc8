// The bulk price change in Chromium, through its dialog: each scope, several prices at once, the
// preview, every refusal, the stored records after applying, its undo through the history, a
// refused write changing nothing, and another open page following.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import {
  SETTINGS_KEY,
  ORIGIN,
  fileSuite,
  withApp,
  reloadApp,
  listCopyWhole,
  listReady,
  openApp,
  waitForDialogs,
  storedProducts,
  seedProducts,
} from './harness.mjs';
import { storedUntil, fa, fillStorage } from './products-ui.mjs';

const FAILED = 'خطا در تغییر گروهی قیمت: ';
const NOT_RECORDED = 'نسخه بازگشت ذخیره نشد. بدون امکان بازگرداندن ادامه می‌دهید؟';
const REFUSALS = {
  value: 'مقدار تغییر را درست وارد کنید.',
  decrease: 'کاهش باید کمتر از ۱۰۰ درصد باشد.',
  prices: 'دست‌کم یک قیمت را انتخاب کنید.',
  nothing: 'هیچ قیمتی تغییر نمی‌کند.',
};

const suite = fileSuite();

const RECORDS = [
  {
    id: 1,
    sku: 'L-1',
    name: 'لامپ کم‌مصرف',
    category: 'روشنایی',
    price: 123456,
    discountPrice: 110000,
    purchasePrice: 90000,
    isNew: true,
  },
  {
    id: 2,
    sku: 'L-2',
    name: 'چراغ سقفی',
    category: 'روشنایی',
    price: 1000000,
    wholesalePrice: '800000',
    previousPrice: 5,
  },
  { id: 3, sku: 'C-1', name: 'کابل برق', category: 'سیم', price: 50000, discountPrice: 0, extra: { keep: true } },
  { id: 4, sku: 'C-2', name: 'سیم افشان', category: 'سیم', price: 75000 },
  { name: 'پریز', category: 'سیم', id: 5 },
];
const byId = (records) => Object.fromEntries(records.map((r) => [r.id, r]));

async function openPrices(page) {
  await page.click('button[data-action="openPriceModal"]');
  await page.waitForSelector('#priceModal.show');
}

// Sets the dialog's fields; only those given change.
async function fill(page, { scope, prices, kind, value, round, mode }) {
  if (scope !== undefined) await page.selectOption('#bpScope', scope);
  if (prices) {
    for (const box of ['bpPrice', 'bpDiscount', 'bpPurchase', 'bpWholesale', 'bpConsumer']) {
      await page.setChecked(`#${box}`, prices.includes(box));
    }
  }
  if (kind) await page.selectOption('#bpKind', kind);
  if (round) await page.selectOption('#bpRound', round);
  if (mode) await page.selectOption('#bpRoundMode', mode);
  if (value !== undefined) await page.fill('#bpValue', value);
}

// The preview as the user reads it: [in scope, prices changing, products changing] and its rows.
async function preview(page) {
  const counts = await page.$$eval(['#bpScopeCount', '#bpPriceCount', '#bpProductCount'].join(','), (els) =>
    els.map((e) => e.textContent),
  );
  const rows = await page.$$eval('#bpPreview tbody tr', (trs) =>
    trs.map((tr) => [...tr.children].map((td) => td.textContent.trim()).join(' | ')),
  );
  return {
    counts,
    rows,
    refusal: await page.$eval('#bpPreview', (p) => p.querySelector('.bp-refusal')?.textContent ?? null),
  };
}

const apply = (page) => page.click('button[data-action="applyBulkPrice"]');

test('scopes, several prices, the preview, and the records written; undone through the history', async () => {
  await withApp(async (page, app) => {
    await seedProducts(page, RECORDS);
    await reloadApp(page);

    // The current list: a search narrows it to the lighting products.
    await page.fill('#q', 'روشنایی');
    await openPrices(page);
    assert.deepEqual(await page.$$eval('#bpScope option', (os) => os.map((o) => `${o.value}=${o.textContent}`)), [
      'filtered=کالاهای فهرست فعلی',
      'all=همه کالاها',
      'روشنایی=روشنایی',
      'سیم=سیم',
    ]);
    assert.deepEqual(await page.$$eval('#priceModal input[type=checkbox]', (bs) => bs.map((b) => b.checked)), [
      true,
      false,
      false,
      false,
      false,
    ]);
    assert.deepEqual(await page.$$eval('#bpRound option', (os) => os.map((o) => `${o.value}=${o.textContent}`)), [
      '0=بدون گرد کردن',
      '1000=۱٬۰۰۰ ریال',
      '10000=۱۰٬۰۰۰ ریال',
      '100000=۱۰۰٬۰۰۰ ریال',
    ]);
    assert.equal((await preview(page)).refusal, REFUSALS.value, 'nothing typed yet');
    // Persian digits and decimal mark, typed as a Persian keyboard does.
    await page.type('#bpValue', '۱۰');
    await fill(page, { prices: ['bpPrice', 'bpDiscount', 'bpWholesale'], round: '1000' });
    const shown = await preview(page);
    assert.deepEqual(shown.counts, [fa(2), fa(3), fa(2)]);
    assert.deepEqual(shown.rows, [
      'L-2 | چراغ سقفی | ۱٬۰۰۰٬۰۰۰ ← ۱٬۱۰۰٬۰۰۰ | - | -',
      'L-1 | لامپ کم‌مصرف | ۱۲۳٬۴۵۶ ← ۱۳۶٬۰۰۰ | ۱۱۰٬۰۰۰ ← ۱۲۱٬۰۰۰ | -',
    ]);
    const moment = Date.now();
    // Marked, since the label shows whole seconds: applying must set it anew.
    await page.$eval('#updated', (label) => (label.textContent = 'before'));
    await apply(page);
    await waitForDialogs(app.dialogs, 1);
    assert.deepEqual(app.dialogs.at(-1), { type: 'alert', message: 'قیمت ۲ کالا تغییر کرد.' });
    assert.equal(await page.$eval('#priceModal', (m) => m.classList.contains('show')), false);
    assert.notEqual(await page.textContent('#updated'), 'before', 'the last-change label moved');
    assert.equal(await page.inputValue('#q'), 'روشنایی', 'the search stays');

    const stored = byId(await storedProducts(page));
    const { updatedAt: at1, ...lamp } = stored[1];
    assert.deepEqual(lamp, { ...RECORDS[0], price: 136000, discountPrice: 121000, previousPrice: 123456 });
    const { updatedAt: at2, ...ceiling } = stored[2];
    // A price held as text stays as it is; isNew and unknown fields stay.
    assert.deepEqual(ceiling, { ...RECORDS[1], price: 1100000, previousPrice: 1000000 });
    for (const at of [at1, at2]) assert.ok(Math.abs(Date.parse(at) - moment) < 60000, at);
    assert.equal(at1, at2, 'one moment for the whole change');
    for (const id of [3, 4, 5])
      assert.equal(JSON.stringify(stored[id]), JSON.stringify(byId(RECORDS)[id]), `${id} untouched`);

    // One category, a decrease by an amount rounded up.
    await page.fill('#q', '');
    await openPrices(page);
    await fill(page, { scope: 'سیم', kind: 'amount-down', value: '۲٬۵۰۰', round: '10000', mode: 'up' });
    // 47,500 rounds up to 50,000 again: only the second cable changes.
    assert.deepEqual((await preview(page)).counts, [fa(3), fa(1), fa(1)]);
    await apply(page);
    await waitForDialogs(app.dialogs, 2);
    assert.equal(app.dialogs.at(-1).message, 'قیمت ۱ کالا تغییر کرد.');
    const cables = byId(await storedProducts(page));
    assert.deepEqual([cables[3].price, cables[4].price, cables[3].discountPrice], [50000, 80000, 0]);

    // All products, then the history undoes the newest change and the one before.
    await openPrices(page);
    await fill(page, { scope: 'all', kind: 'pct-down', value: '50' });
    assert.deepEqual((await preview(page)).counts, [fa(5), fa(4), fa(4)]);
    await apply(page);
    await waitForDialogs(app.dialogs, 3);
    await page.click('button[data-action="openHistoryModal"]');
    await page.waitForSelector('#historyModal.show');
    const entries = await page.$$eval('#historyList .history-item', (rows) =>
      rows.map((r) => `${r.querySelector('b').textContent} | ${r.querySelector('.history-detail').textContent}`),
    );
    assert.deepEqual(entries, [
      'تغییر گروهی قیمت | همه کالاها، ۵۰٪ کاهش',
      'تغییر گروهی قیمت | دسته «سیم»، ۲٬۵۰۰ ریال کاهش، گرد به ۱۰۰۰۰ رو به بالا',
      'تغییر گروهی قیمت | کالاهای فهرست فعلی، ۱۰٪ افزایش، گرد به ۱۰۰۰',
    ]);
    // Each undone entry stays in its place, its button now doing it again.
    for (const row of [1, 2, 3]) {
      const button = `#historyList .history-item:nth-child(${row}) button`;
      await page.click(button);
      await page.waitForFunction(
        (selector) =>
          document.querySelector(selector).textContent === 'انجام دوباره' && !document.querySelector(selector).disabled,
        button,
      );
    }
    const undone = await storedProducts(page);
    assert.deepEqual(
      undone.map((r) => JSON.stringify(r)),
      RECORDS.map((r) => JSON.stringify(r)),
      'every change undone',
    );
    await reloadApp(page);
    assert.equal(await page.textContent('#tbody tr:has-text("C-2") td:nth-child(6)'), fa(75000));
  });
});

test('every refusal is an alert and changes nothing', async () => {
  await withApp(async (page, app) => {
    await seedProducts(page, RECORDS);
    await reloadApp(page);
    await openPrices(page);
    const cases = [
      [{ value: '' }, REFUSALS.value],
      [{ value: '۱۰ درصد' }, REFUSALS.value],
      [{ kind: 'pct-down', value: '100' }, REFUSALS.decrease],
      [{ kind: 'pct-up', value: '10', prices: [] }, REFUSALS.prices],
      [{ scope: 'all', value: '0', prices: ['bpConsumer'] }, REFUSALS.nothing],
      // Rounding to 1,000 upwards: every price of the category is a multiple already.
      [{ scope: 'سیم', value: '0', prices: ['bpPrice'], round: '1000', mode: 'up' }, REFUSALS.nothing],
    ];
    for (const [i, [fields, refusal]] of cases.entries()) {
      await fill(page, fields);
      assert.equal((await preview(page)).refusal, refusal, JSON.stringify(fields));
      await apply(page);
      await waitForDialogs(app.dialogs, i + 1);
      assert.deepEqual(app.dialogs.at(-1), { type: 'alert', message: refusal });
    }
    assert.equal(await page.$eval('#priceModal', (m) => m.classList.contains('show')), true, 'the dialog stays');
    assert.deepEqual(
      await storedProducts(page),
      RECORDS.slice().sort((a, b) => a.id - b.id),
    );
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#priceModal', (m) => m.classList.contains('show')), false);
  });
});

test('a write the browser refuses changes nothing in memory or storage and keeps the dialog', async () => {
  await withApp(
    async (page, app) => {
      // The browser's own quota, lowered before the page writes anything (the browser caches the
      // space it has granted), then filled once the products are in, so that the history's copy
      // and the rewritten records (each with its 30 KB picture) are both refused.
      const devtools = await page.context().newCDPSession(page);
      await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN, quotaSize: 1500000 });
      try {
        const pictured = RECORDS.slice(0, 2).map((r) => ({
          ...r,
          imageData: 'data:image/jpeg;base64,' + randomBytes(30000).toString('base64'),
        }));
        await seedProducts(page, pictured);
        await reloadApp(page);
        // The start's own writes finish before the filler, so that none gives space back after it.
        await listCopyWhole(page, pictured.length);
        await openPrices(page);
        await fill(page, { scope: 'all', value: '10' });
        assert.ok((await page.evaluate(fillStorage)) > 0, 'the filler took some space');
        await apply(page);
        await waitForDialogs(app.dialogs, 2);
        const [asked, failure] = app.dialogs;
        assert.deepEqual(
          asked,
          { type: 'confirm', message: NOT_RECORDED },
          "the history's copy is refused and asked about",
        );
        assert.equal(failure.type, 'alert');
        assert.ok(failure.message.startsWith(FAILED), failure.message);
        assert.match(failure.message.slice(FAILED.length), /quota/i);
        assert.equal(await page.$eval('#priceModal', (m) => m.classList.contains('show')), true);
        assert.deepEqual(
          (await storedProducts(page)).map((r) => r.price),
          [123456, 1000000],
        );
        assert.equal(
          await page.textContent('#tbody tr:has-text("L-2") td:nth-child(6)'),
          fa(1000000),
          'memory untouched',
        );
        assert.deepEqual((await preview(page)).counts, [fa(2), fa(2), fa(2)], 'the same change is still to be made');
      } finally {
        await devtools.send('Storage.overrideQuotaForOrigin', { origin: ORIGIN });
      }
    },
    { answers: [true] },
  );
});

test('another open page follows the change', async () => {
  const first = await openApp(suite.browser);
  const second = await first.context.newPage();
  try {
    await listReady(first.page);
    await seedProducts(first.page, RECORDS);
    await reloadApp(first.page);
    await second.goto(first.page.url());
    await listReady(second);
    await openPrices(first.page);
    await fill(first.page, { scope: 'all', value: '۵۰', kind: 'amount-up' });
    await apply(first.page);
    await storedUntil(first.page, (records) => records[0].price === 123506);
    await second.waitForFunction(
      (text) => document.querySelector('#tbody').textContent.includes(text),
      new Intl.NumberFormat('fa-IR').format(1000050),
    );
  } finally {
    await first.context.close();
  }
});

test('a page set to Toman takes the amount and the rounding step in Toman and shows prices in it', async () => {
  await withApp(async (page, app) => {
    await seedProducts(page, RECORDS);
    await page.evaluate((key) => localStorage.setItem(key, JSON.stringify({ priceUnit: 'toman' })), SETTINGS_KEY);
    await reloadApp(page);
    await openPrices(page);
    assert.equal(await page.textContent('label[for="bpPrice"]'), 'قیمت (تومان)');
    // The rounding steps in Persian digits with the Persian group sign, named in the page's unit.
    assert.deepEqual(await page.$$eval('#bpRound option', (os) => os.slice(1).map((o) => o.textContent)), [
      '۱٬۰۰۰ تومان',
      '۱۰٬۰۰۰ تومان',
      '۱۰۰٬۰۰۰ تومان',
    ]);
    // 12,345.6 Toman and 5,000 more, to the nearest 1,000 Toman: 17,000 Toman, stored as Rial.
    await fill(page, { scope: 'all', kind: 'amount-up', value: '۵٬۰۰۰', round: '1000' });
    assert.equal((await preview(page)).rows[0], 'L-1 | لامپ کم‌مصرف | ۱۲٬۳۴۵٫۶ ← ۱۷٬۰۰۰');
    await apply(page);
    await waitForDialogs(app.dialogs, 1);
    const stored = byId(await storedProducts(page));
    assert.deepEqual([stored[1].price, stored[2].price, stored[4].price], [170000, 1050000, 130000]);
    await page.click('button[data-action="openHistoryModal"]');
    await page.waitForSelector('#historyModal.show');
    assert.equal(await page.textContent('#historyList .history-detail'), 'همه کالاها، ۵٬۰۰۰ تومان افزایش، گرد به ۱۰۰۰');
  });
});
