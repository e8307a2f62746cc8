// The page frame in Chromium, served by the real host: markup, dialogs, layout by window width,
// the page's own print rules, and the helpers that need a browser (pictures and downloads).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileSuite, withApp, exposeModule } from './harness.mjs';
import { DOWNLOAD_URL_LIFETIME } from '../../web/src/timing.js';

/* global JSZip, compressImage, downloadBlob -- on the page's window: its library and exposed modules */
/* global onlyAvailableOutput, sortBy, st, cat, q -- the page's elements, by their ids */

fileSuite();

// The document exactly as served, before any script touched it.
async function servedDocument(page, read) {
  return page.evaluate(async (readSource) => {
    const html = await (await fetch(location.href)).text();
    const doc = new DOMParser().parseFromString(html, 'text/html');
    return new Function('doc', `return (${readSource})(doc);`)(doc);
  }, read.toString());
}

const HEAD = {
  lang: 'fa',
  dir: 'rtl',
  viewport: 'width=device-width,initial-scale=1',
  title: 'Tarnelo - نسخه 1.5.0',
  heading: 'Tarnelo',
  subtitle: 'مدیریت حرفه‌ای لیست قیمت، خروجی Excel، کاتالوگ HTML و چاپ A4',
  version: 'نسخه 1.5.0 Professional',
};

// Toolbar children in order: [id or "", text or placeholder, data-action of its operation].
const TOOLBAR = [
  ['q', 'جست‌وجوی نام، مدل یا دسته‌بندی...', ''],
  ['cat', 'همه دسته‌ها', ''],
  ['st', 'همه وضعیت‌ها|موجود|ناموجود', ''],
  // The price-change filter, its choices filled by the page, and its start date shown on demand.
  ['changedSpan', '', ''],
  ['changedFrom', '۱۴۰۳/۰۱/۰۱', ''],
  ['sortBy', 'مرتب‌سازی: دسته‌بندی|نام کالا|قیمت کم به زیاد|قیمت زیاد به کم|آخرین تغییر', ''],
  ['', '+ محصول جدید', 'openProductModal'],
  ['', 'مدیریت دسته‌ها', 'openCategoryModal'],
  ['', 'تنظیمات فروشگاه', 'openSettingsModal'],
  ['', 'خروجی Excel', 'exportXlsx'],
  ['', 'کاتالوگ HTML', 'exportInteractiveHtml'],
  ['', 'چاپ / PDF', 'preparePrint'],
  // The count of labels to reprint, shown while the queue holds any.
  ['', '', 'openQueueLabels'],
];
const BUTTON_LOOK = ['', 'light', 'light', '', '', 'secondary', 'light reprint-count'];
const SORT_VALUES = ['category', 'name', 'priceAsc', 'priceDesc', 'updated'];

// Sub-toolbar children in order: [class, text, operation, file input id, accept].
const SUBTOOLBAR = [
  ['light', 'پشتیبان اطلاعات', 'exportBackup'],
  ['backup-age', '', ''],
  ['backup-reminder', 'الان پشتیبان بگیر ×', ''],
  ['file-btn light', 'بازیابی اطلاعات', 'importBackup', 'backupInput', 'application/json,.json'],
  ['light', 'پشتیبان کامل برنامه', 'exportSourceBackup'],
  ['danger', 'پاک کردن کلیه اطلاعات', 'clearAllData'],
  ['light', 'تاریخچه تغییرات', 'openHistoryModal'],
  ['light', 'تغییر گروهی قیمت', 'openPriceModal'],
  ['light', 'نرخ ارز و طلا', 'openRatesModal'],
  ['light', 'برچسب قیمت', 'openLabelsModal'],
  [
    'file-btn light',
    'ورود از Excel',
    'importExcel',
    'excelInput',
    '.xlsx,.csv,application/vnd.openxmlformats-officedocument.spreadsheetml.sheet,text/csv',
  ],
  ['light', 'گزارش آخرین ورود', 'openImportReport'],
  ['light', 'قالب ورود Excel', 'downloadExcelTemplate'],
  ['light', 'ساخت بسته خروجی', 'exportAllPackage'],
  ['output-toggle', 'خروجی فقط کالاهای موجود', '', 'onlyAvailableOutput'],
  ['hint', 'کاتالوگ HTML جست‌وجو و لینک فعال دارد؛ PDF از مسیر چاپ Chrome ساخته می‌شود.', ''],
];

// Until the stored products are read the counters show no figures.
const COUNTERS = [
  ['تعداد کالا', 'count', '…'],
  ['دسته‌بندی‌ها', 'categoryCount', '…'],
  ['کالاهای موجود', 'available', '…'],
  ['کالاهای ناموجود', 'unavailable', '…'],
  ['آخرین تغییر', 'updated', '-'],
];

const COLUMNS = ['ردیف', 'عکس', 'کد', 'مدل / نام کالا', 'توضیحات', 'قیمت (ریال)', 'وضعیت', 'عملیات'];
const NOTE =
  'تعداد کالا نمایش داده نمی‌شود و فقط وضعیت «موجود / ناموجود» اهمیت دارد. برای خروجی PDF، دکمه «چاپ / PDF» را بزنید؛ در صفحه کاتالوگ جدید، دکمه «چاپ / ذخیره PDF» را انتخاب کنید. لینک روی نام و عکس محصول باقی می‌ماند.';
const AD_PANEL = [
  'تبلیغات و توضیحات انتهای لیست',
  'متن تبلیغات، شرایط فروش، شماره تماس یا توضیحات دلخواه را وارد کنید...',
  'این متن به‌صورت کادر در انتهای خروجی PDF نمایش داده می‌شود. تغییرات به‌طور خودکار ذخیره می‌شود.',
];

const PRICE_BOX = 'text|numeric|off|مبلغ را وارد کنید';
// Each dialog: title, then its fields in order as [caption, id, kind, width], then its foot.
const DIALOGS = {
  modal: {
    title: 'ویرایش کالا',
    fields: [
      ['کد / مدل کالا', 'eSku', 'text', 'half'],
      ['نام کالا', 'eName', 'text', 'half'],
      ['توضیحات کالا', 'eDescription', 'textarea|3|مشخصات کوتاه، رنگ، گارانتی یا توضیحات دلخواه...', 'full'],
      ['دسته‌بندی', 'eCat', 'select|', 'half'],
      ['قیمت (ریال)', 'ePrice', PRICE_BOX, 'half'],
      ['قیمت تخفیف‌دار (ریال)', 'eDiscountPrice', PRICE_BOX, 'half'],
      ['قیمت خرید (ریال)', 'ePurchasePrice', PRICE_BOX, 'half'],
      ['قیمت پایه ارزی', 'eCostAmount', 'text|decimal|off|مبلغ ارزی', 'half'],
      ['سود این کالا روی قیمت خرید (درصد)', 'eMarkup-price', 'text|decimal|off|فروش', 'half'],
      ['قیمت همکاری (ریال)', 'eWholesalePrice', PRICE_BOX, 'half'],
      ['قیمت مصرف‌کننده (ریال)', 'eConsumerPrice', PRICE_BOX, 'half'],
      ['وضعیت', 'eStatus', 'select|موجود=موجود,ناموجود=ناموجود', 'half'],
      ['لینک صفحه محصول یا عکس', 'eUrl', 'text|https://...', 'full'],
      ['عکس محصول', 'eImage', 'file|image/*|ePreview|پیش‌نمایش عکس|انتخاب عکس', 'full'],
    ],
    foot: [
      ['', 'ذخیره', 'saveEdit'],
      ['secondary', 'انصراف', 'closeModal'],
    ],
  },
  settingsModal: {
    title: 'تنظیمات فروشگاه و خروجی',
    fields: [
      ['نام فروشگاه', 'sStoreName', 'text', 'half'],
      // A text box, so that digits typed on a Persian keyboard reach the page.
      ['شماره لیست قیمت', 'sListNumber', 'text|numeric|off|', 'half'],
      ['تلفن', 'sPhone', 'text', 'half'],
      ['وب‌سایت', 'sWebsite', 'text|https://...', 'half'],
      ['واتساپ', 'sWhatsapp', 'text', 'half'],
      ['اینستاگرام', 'sInstagram', 'text', 'half'],
      ['کانال / شبکه اجتماعی', 'sChannel', 'text', 'half'],
      ['رنگ اصلی قالب', 'sColor', 'color|#155e75', 'half'],
      ['لوگوی فروشگاه', 'sLogo', 'file|image/*|sLogoPreview|لوگو|انتخاب لوگو', 'full'],
      [
        'قیمت‌های نمایش داده‌شده',
        'sPriceMode',
        'select|sale-discount=قیمت فروش و تخفیف‌دار,sale=فقط قیمت فروش,wholesale=قیمت همکاری,consumer=قیمت مصرف‌کننده,all=همه قیمت‌ها',
        'half',
      ],
      ['واحد نمایش قیمت', 'sPriceUnit', 'select|rial=ریال,toman=تومان', 'half'],
      ['قالب خروجی', 'sTheme', 'select|classic=کلاسیک,modern=مدرن,compact=فشرده,pricelist=فهرست قیمت', 'half'],
      ['نمایش تغییر قیمت', 'sShowChanges', 'checkbox', 'half'],
      ['مدت نمایش علامت تغییر (روز)', 'sChangeMarkDays', 'text|numeric|off|', 'half'],
      ['اعتبار قیمت‌ها (روز)', 'sValidDays', 'text|numeric|off|', 'half'],
      ['کد QR در سربرگ', 'sShowQr', 'checkbox', 'half'],
      ['اندازه تصاویر کاتالوگ', 'sCatalogImages', 'select|full=اصلی,light=سبک', 'half'],
      ['ستون‌های خروجی Excel', 'sExportPrices', 'select|sale=فقط قیمت فروش,all=همه قیمت‌ها', 'half'],
    ],
    foot: [
      ['', 'ذخیره تنظیمات', 'saveSettings'],
      ['secondary', 'انصراف', 'closeSettingsModal'],
    ],
  },
};
const CATEGORY_DIALOG = {
  title: 'مدیریت دسته‌بندی‌ها',
  placeholder: 'نام دسته‌بندی جدید',
  add: 'افزودن',
  close: 'بستن',
};

test('the served page holds the whole frame with its ids, texts and operations', async () => {
  await withApp(async (page) => {
    const frame = await servedDocument(page, (doc) => {
      const text = (el) => el.textContent.trim();
      const $ = (sel) => doc.querySelector(sel);
      const control = (el) => {
        if (el.tagName === 'INPUT') return [el.id, el.placeholder, ''];
        if (el.tagName === 'SELECT') return [el.id, [...el.options].map(text).join('|'), ''];
        return ['', text(el), el.getAttribute('data-action')];
      };
      const field = (cell) => {
        const el = cell.querySelector('input, select, textarea');
        const label = cell.querySelector('label');
        let kind;
        if (el.tagName === 'TEXTAREA') kind = ['textarea', el.rows, el.placeholder];
        else if (el.tagName === 'SELECT')
          kind = ['select', [...el.options].map((o) => `${o.value}=${text(o)}`).join(',')];
        else if (el.inputMode) kind = [el.type, el.inputMode, el.autocomplete, el.placeholder];
        else if (el.type === 'number') kind = [el.type, el.min];
        else if (el.type === 'color') kind = [el.type, el.value];
        else if (el.type === 'file') {
          const img = cell.querySelector('img.preview');
          kind = [el.type, el.accept, img.id, img.alt, text(cell.querySelector('.file-btn'))];
        } else kind = [el.type, el.placeholder].filter(Boolean);
        const width = cell.classList.contains('full') ? 'full' : 'half';
        return [text(label), el.id, kind.join('|'), width, label.htmlFor === el.id];
      };
      const dialog = (id) => ({
        title: text(doc.getElementById(id).querySelector('h2')),
        fields: [...doc.querySelectorAll(`#${id} .edit > *`)].map(field),
        foot: [...doc.querySelectorAll(`#${id} .modal-foot button`)].map((b) => [
          b.className,
          text(b),
          b.getAttribute('data-action'),
        ]),
        shown: doc.getElementById(id).classList.contains('show'),
      });
      const sub = [...$('.subtoolbar').children].map((el) => {
        const input = el.querySelector('input');
        const words = text(el).replace(/\s+/g, ' ');
        const row = [el.className, words, el.getAttribute('data-action') || input?.getAttribute('data-action') || ''];
        if (input) row.push(input.id);
        if (input?.type === 'file') row.push(input.accept, input.hidden);
        if (input?.type === 'checkbox') row.push(input.checked, el.firstElementChild === input);
        return row;
      });
      return {
        lang: doc.documentElement.lang,
        dir: doc.documentElement.dir,
        charset: doc.characterSet === 'UTF-8' && !!$('meta[charset="utf-8"]'),
        viewport: $('meta[name="viewport"]').content,
        title: doc.title,
        heading: text($('.top h1')),
        subtitle: text($('.top .subtitle')),
        version: text($('.top .version')),
        toolbar: [...$('.toolbar').children].map(control),
        buttonLooks: [...doc.querySelectorAll('.toolbar button')].map((b) => b.className),
        sortValues: [...$('#sortBy').options].map((o) => o.value),
        sortChosen: $('#sortBy').value,
        filterValues: [$('#cat').value, $('#st').value, $('#cat').options.length],
        sub,
        counters: [...doc.querySelectorAll('.stat')].map((s) => [
          text(s.querySelector('span')),
          s.querySelector('b').id,
          text(s.querySelector('b')),
        ]),
        columns: [...doc.querySelectorAll('.table-box thead th')].map(text),
        tbody: [$('.table-box tbody').id, $('#tbody').children.length],
        note: text($('.note')),
        adPanel: [text($('label[for="adText"]')), $('#adText').placeholder, text($('#adText').nextElementSibling)],
        adRows: $('#adText').rows,
        dialogs: { modal: dialog('modal'), settingsModal: dialog('settingsModal') },
        category: {
          title: text($('#categoryModal h2')),
          card: $('#categoryModal > div').className,
          placeholder: $('#newCategoryName').placeholder,
          add: [text($('#newCategoryName + button')), $('#newCategoryName + button').getAttribute('data-action')],
          list: [$('#categoryList').className, $('#categoryList').children.length],
          close: [...$('#categoryModal .modal-foot').children].map((b) => [
            b.className,
            text(b),
            b.getAttribute('data-action'),
          ]),
          shown: $('#categoryModal').classList.contains('show'),
        },
        ids: [...doc.querySelectorAll('[id]')].map((el) => el.id),
      };
    });

    assert.deepEqual(
      { lang: frame.lang, dir: frame.dir, viewport: frame.viewport, title: frame.title },
      { lang: HEAD.lang, dir: HEAD.dir, viewport: HEAD.viewport, title: HEAD.title },
    );
    assert.ok(frame.charset, 'UTF-8 document');
    assert.deepEqual([frame.heading, frame.subtitle, frame.version], [HEAD.heading, HEAD.subtitle, HEAD.version]);
    assert.deepEqual(frame.toolbar, TOOLBAR);
    assert.deepEqual(frame.buttonLooks, BUTTON_LOOK);
    assert.deepEqual(frame.sortValues, SORT_VALUES);
    assert.equal(frame.sortChosen, 'category');
    assert.deepEqual(frame.filterValues, ['', '', 1]);
    assert.deepEqual(
      frame.sub,
      SUBTOOLBAR.map(([cls, t, op, id, accept]) => {
        if (!id) return [cls, t, op];
        if (accept) return [cls, t, op, id, accept, true];
        return [cls, t, op, id, false, true];
      }),
    );
    assert.deepEqual(frame.counters, COUNTERS);
    assert.deepEqual(frame.columns, COLUMNS);
    assert.deepEqual(frame.tbody, ['tbody', 0]);
    assert.equal(frame.note, NOTE);
    assert.deepEqual(frame.adPanel, AD_PANEL);
    assert.equal(frame.adRows, 4);
    for (const [id, want] of Object.entries(DIALOGS)) {
      assert.deepEqual(
        frame.dialogs[id],
        {
          title: want.title,
          fields: want.fields.map((f) => [...f, true]),
          foot: want.foot,
          shown: false,
        },
        id,
      );
    }
    assert.deepEqual(frame.category, {
      title: CATEGORY_DIALOG.title,
      card: 'modal-card small-card',
      placeholder: CATEGORY_DIALOG.placeholder,
      add: [CATEGORY_DIALOG.add, 'addCategory'],
      list: ['category-list', 0],
      close: [['secondary', CATEGORY_DIALOG.close, 'closeCategoryModal']],
      shown: false,
    });
    // Ids are how every other module finds its elements: each one must be unique.
    assert.equal(new Set(frame.ids).size, frame.ids.length, `duplicate ids in ${frame.ids}`);
  });
});

test('the page is self-contained: styles, JSZip and the application are inline', async () => {
  await withApp(async (page) => {
    const loaded = await page.evaluate(() => ({
      external: [...document.querySelectorAll('script[src], link[rel="stylesheet"]')].length,
      jszip: typeof JSZip === 'function' && JSZip.version,
      headScripts: document.head.querySelectorAll('script').length,
      lastIsScript: document.body.lastElementChild.tagName,
      font: getComputedStyle(document.body).fontFamily,
      buttonFont: getComputedStyle(document.querySelector('button')).fontFamily,
      rootTokens: ['--p', '--p2', '--bg', '--line', '--danger', '--ok'].map((t) =>
        getComputedStyle(document.documentElement).getPropertyValue(t).trim(),
      ),
    }));
    assert.equal(loaded.external, 0);
    assert.equal(loaded.jszip, '3.10.1');
    assert.equal(loaded.headScripts, 1);
    assert.equal(loaded.lastIsScript, 'SCRIPT');
    assert.equal(loaded.font, 'Tahoma, Arial, sans-serif');
    assert.equal(loaded.buttonFont, loaded.font);
    // --p follows the store's accent colour once the settings are applied; the others are fixed.
    assert.deepEqual(loaded.rootTokens.slice(1), ['#0c4a6e', '#f3f6f8', '#d7e0e5', '#b42318', '#067647']);
  });
});

test('the output toggle and the list controls start fresh on every opening', async () => {
  await withApp(async (page) => {
    await page.check('#onlyAvailableOutput');
    await page.selectOption('#sortBy', 'priceDesc');
    await page.selectOption('#st', { index: 2 });
    await page.fill('#q', 'abc');
    await page.reload();
    assert.deepEqual(
      await page.evaluate(() => [onlyAvailableOutput.checked, sortBy.value, st.value, cat.value, q.value]),
      [false, 'category', '', '', ''],
    );
  });
});

// Where the overlay, its card, a field and the header are, with the dialog shown.
async function openAndMeasure(page, id) {
  await page.evaluate((dialogId) => document.getElementById(dialogId).classList.add('show'), id);
  return page.evaluate((dialogId) => {
    const overlay = document.getElementById(dialogId);
    const card = overlay.firstElementChild;
    const box = (el) => el.getBoundingClientRect().toJSON();
    return {
      overlay: box(overlay),
      card: box(card),
      background: getComputedStyle(overlay).backgroundColor,
      topmost: document.elementFromPoint(4, 4) === overlay,
    };
  }, id);
}

test('dialogs: shown with "show", closed by the dark margin and their closer, never by the card or a key', async () => {
  const viewport = { width: 1200, height: 800 };
  await withApp(
    async (page) => {
      const cases = [
        ['modal', '#eName', 720, 'closeModal'],
        ['settingsModal', '#sStoreName', 720, 'closeSettingsModal'],
        ['categoryModal', '#newCategoryName', 620, 'closeCategoryModal'],
      ];
      const isShown = (id) => page.evaluate((d) => document.getElementById(d).classList.contains('show'), id);
      for (const [id, fieldSelector, maxWidth, closer] of cases) {
        assert.equal(await page.isVisible(`#${id}`), false, `${id} hidden at start`);
        const m = await openAndMeasure(page, id);
        assert.ok(await page.isVisible(`#${id}`), `${id} visible with "show"`);
        assert.deepEqual([m.overlay.x, m.overlay.y, m.overlay.width, m.overlay.height], [0, 0, 1200, 800]);
        assert.equal(m.background, 'rgba(0, 0, 0, 0.533)');
        assert.ok(m.topmost, `${id} lies above the sticky header`);
        assert.equal(m.card.width, maxWidth, `${id} card width`);
        assert.ok(m.card.height <= 800 * 0.95 + 0.5, `${id} card height ${m.card.height}`);
        assert.ok(Math.abs(m.card.x - (1200 - m.card.x - m.card.width)) < 1, `${id} card centred`);

        await page.click(fieldSelector);
        await page.click(`#${id} h2`);
        await page.keyboard.press('Escape');
        assert.ok(await isShown(id), `${id} stays open after clicks inside its card and Escape`);

        await page.mouse.click(6, 400);
        assert.equal(await isShown(id), false, `${id} closed by a click on its margin`);

        await openAndMeasure(page, id);
        await page.click(`#${id} .modal-foot button[data-action="${closer}"]`);
        assert.equal(await isShown(id), false, `${id} closed by ${closer}`);
      }
    },
    { viewport },
  );
});

test('a long form scrolls inside its card, which keeps 16px clear of the window, under a foot that stays', async () => {
  await withApp(
    async (page) => {
      const m = await openAndMeasure(page, 'settingsModal');
      assert.ok(Math.abs(m.card.height - 400 * 0.95) < 1, `card height ${m.card.height}`);
      assert.deepEqual([m.card.x, m.card.width], [16, 600 - 32]);
      const parts = await page.$eval('#settingsModal .modal-card', (card) => {
        const body = card.querySelector('.modal-body');
        const foot = card.querySelector('.modal-foot').getBoundingClientRect();
        return {
          scrolls: body.scrollHeight > body.clientHeight,
          footBottom: foot.bottom,
          cardBottom: card.getBoundingClientRect().bottom,
        };
      });
      assert.ok(parts.scrolls, 'the body scrolls');
      assert.ok(parts.footBottom <= parts.cardBottom, 'the foot is inside the card');
    },
    { viewport: { width: 600, height: 400 } },
  );
});

// Boxes of the toolbar's children, the header after scrolling, and two dialog fields.
async function layoutAt(page) {
  return page.evaluate(async () => {
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    };
    const toolbar = document.querySelector('.toolbar');
    const inner = toolbar.getBoundingClientRect();
    document.getElementById('modal').classList.add('show');
    const fields = ['eSku', 'eName', 'eDescription'].map((id) => box(document.getElementById(id)));
    document.getElementById('modal').classList.remove('show');
    window.scrollTo(0, 200);
    await new Promise(requestAnimationFrame);
    const header = box(document.querySelector('.top'));
    window.scrollTo(0, 0);
    return {
      toolbar: { x: inner.x, w: inner.width },
      items: [...toolbar.children].filter((c) => !c.hidden).map(box),
      header,
      scrolled: document.scrollingElement.scrollHeight > innerHeight,
      fields,
    };
  });
}

test('layout by window width: the controls on one row where they fit, wrapped rows below, no sticky header at 900px', async () => {
  const near = (a, b) => Math.abs(a - b) < 1;
  const widths = [1450, 1301, 1300, 1200, 901, 900, 800];
  for (const width of widths) {
    await withApp(
      async (page) => {
        const l = await layoutAt(page);
        const [q, cat, st, changedSpan, sortBy] = l.items;
        const at = `at ${width}px`;
        // The selects keep their whole text (the toolbar sweep checks none is cut); the filters'
        // text written right is a little narrower than 120px.
        assert.ok(q.w >= 220 && [cat, st, changedSpan, sortBy].every((s) => s.w >= 110), `minimum widths ${at}`);
        if (width === 1450) {
          // The price-change filter took the room of the last output button, which wraps.
          assert.ok(
            l.items.slice(0, -1).every((b) => near(b.y + b.h / 2, q.y + q.h / 2)),
            `one row but the last button ${at}`,
          );
          assert.ok(l.items.at(-1).y > q.y + q.h, `the last button wrapped ${at}`);
          assert.ok(q.w > Math.max(cat.w, st.w, changedSpan.w, sortBy.w), `search the widest ${at}`);
        }
        // Narrower, the controls wrap onto a second row in their order, the search box first.
        if (width <= 1300) {
          assert.ok(l.items.at(-1).y > q.y + q.h, `wrapped ${at}`);
          assert.ok(
            l.items.every((b, i) => i === 0 || b.y > q.y + q.h || b.x + b.w <= q.x + 0.5),
            `search first ${at}`,
          );
        }
        assert.ok(l.scrolled, `the page scrolls ${at}`);
        const [sku, name, description] = l.fields;
        if (width > 900) {
          assert.equal(l.header.y, 0, `header sticks ${at}`);
          assert.ok(near(sku.y, name.y) && sku.x > name.x, `two form columns ${at}`);
          assert.ok(near(description.w, sku.w * 2 + 12), `full cells span both columns ${at}`);
        } else {
          assert.ok(l.header.y < 0, `header scrolls away ${at}`);
          assert.ok(name.y > sku.y && near(name.w, sku.w) && near(description.w, sku.w), `one form column ${at}`);
        }
      },
      { viewport: { width, height: 400 } },
    );
  }
});

test('printing the page itself puts only the closing-note panel on A4 paper', async () => {
  await withApp(async (page) => {
    await page.fill('#adText', 'فروش ویژه');
    await page.emulateMedia({ media: 'print' });
    const hidden = ['.top', '.toolbar', '.subtoolbar', '.stats', '.table-box', '.note'];
    for (const sel of hidden) assert.equal(await page.isVisible(sel), false, `${sel} not printed`);
    assert.ok(await page.isVisible('#adText'));
    assert.ok(await page.isVisible('label[for="adText"]'));
    assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(255, 255, 255)');

    const pdf = (await page.pdf({ preferCSSPageSize: true })).toString('latin1');
    const boxes = [...pdf.matchAll(/\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/g)].map((m) => [+m[1], +m[2]]);
    assert.equal(boxes.length, 1, 'one page');
    assert.ok(Math.abs(boxes[0][0] - 595.28) < 1 && Math.abs(boxes[0][1] - 841.89) < 1, `A4, got ${boxes[0]}`);
    const margins = await page.evaluate(() => {
      for (const sheet of document.styleSheets) {
        for (const rule of sheet.cssRules) {
          const pages = rule.cssRules ? [...rule.cssRules].filter((r) => r instanceof CSSPageRule) : [];
          if (pages.length) return pages[0].style.margin;
        }
      }
      return null;
    });
    assert.equal(margins, '10mm');
  });
});

test('compressImage scales a real picture down to a JPEG, never up', async () => {
  await withApp(async (page) => {
    await exposeModule(page, 'web/src/dom.js');
    const results = await page.evaluate(async () => {
      // A PNG of the given size, painted opaque, or transparent with an opaque dark square.
      const picture = (w, h, transparent = false) => {
        const canvas = document.createElement('canvas');
        canvas.width = w;
        canvas.height = h;
        const g = canvas.getContext('2d');
        g.fillStyle = '#102030';
        if (transparent) g.fillRect(w / 4, h / 4, w / 2, h / 2);
        else {
          g.fillStyle = '#2a7';
          g.fillRect(0, 0, w, h);
        }
        return new Promise((r) => canvas.toBlob((b) => r(new File([b], 'p.png', { type: 'image/png' })), 'image/png'));
      };
      const decode = async (dataUrl) => {
        const img = new Image();
        img.src = dataUrl;
        await img.decode();
        return img;
      };
      const shape = async (file, ...args) => {
        const url = await compressImage(file, ...args);
        const img = await decode(url);
        return [url.slice(0, 23), img.naturalWidth, img.naturalHeight];
      };
      const pixel = (img, x, y) => {
        const canvas = document.createElement('canvas');
        canvas.width = img.naturalWidth;
        canvas.height = img.naturalHeight;
        const g = canvas.getContext('2d');
        g.drawImage(img, 0, 0);
        return [...g.getImageData(x, y, 1, 1).data];
      };
      const transparent = await decode(await compressImage(await picture(200, 100, true)));
      const noisy = document.createElement('canvas');
      noisy.width = noisy.height = 300;
      const ng = noisy.getContext('2d');
      for (let i = 0; i < 3000; i++) {
        ng.fillStyle = `hsl(${(i * 37) % 360} 70% 50%)`;
        ng.fillRect((i * 53) % 300, (i * 97) % 300, 7, 7);
      }
      const noisyFile = await new Promise((r) => noisy.toBlob((b) => r(new File([b], 'n.png', { type: 'image/png' }))));
      let unreadable;
      try {
        // A file whose contents are gone by the time it is read.
        const handle = await navigator.storage.getDirectory();
        const fileHandle = await handle.getFileHandle('gone.png', { create: true });
        const writable = await fileHandle.createWritable();
        await writable.write('x');
        await writable.close();
        const file = await fileHandle.getFile();
        await handle.removeEntry('gone.png');
        await compressImage(file);
        unreadable = 'resolved';
      } catch (error) {
        unreadable = error.name;
      }
      return {
        wide: await shape(await picture(1800, 900), 900),
        small: await shape(await picture(900, 300)),
        tall: await shape(await picture(600, 1200), 500, 0.85),
        roundsHalfUp: await shape(await picture(1800, 901), 900),
        exactMax: await shape(await picture(900, 900)),
        transparentCorner: pixel(transparent, 5, 5),
        opaqueCentre: pixel(transparent, 100, 50),
        qualityMatters:
          (await compressImage(noisyFile, 900, 0.3)).length < (await compressImage(noisyFile, 900, 0.95)).length,
        undecodable: await compressImage(new File(['not a picture'], 'x.png', { type: 'image/png' })),
        unreadable,
      };
    });
    const jpeg = 'data:image/jpeg;base64,';
    assert.deepEqual(results.wide, [jpeg, 900, 450]);
    assert.deepEqual(results.small, [jpeg, 900, 300]);
    assert.deepEqual(results.tall, [jpeg, 250, 500]);
    assert.deepEqual(results.roundsHalfUp, [jpeg, 900, 451]);
    assert.deepEqual(results.exactMax, [jpeg, 900, 900]);
    // The JPEG has no transparency: what was transparent is white, not black.
    assert.ok(
      results.transparentCorner.slice(0, 3).every((c) => c > 240),
      `white, got ${results.transparentCorner}`,
    );
    assert.ok(
      results.opaqueCentre.slice(0, 3).every((c) => c < 70),
      `dark, got ${results.opaqueCentre}`,
    );
    assert.ok(results.qualityMatters, 'lower quality gives a smaller JPEG');
    assert.equal(results.undecodable, null);
    assert.equal(results.unreadable, 'NotFoundError');
  });
});

test('downloadBlob saves text and bytes under the given name', async () => {
  await withApp(async (page) => {
    await exposeModule(page, 'web/src/dom.js');
    const cases = [
      ['لیست.txt', 'text', 'سلام, world', 'text/plain;charset=utf-8'],
      ['data.bin', 'bytes', [0, 1, 2, 250, 255], 'application/octet-stream'],
    ];
    for (const [name, kind, data, type] of cases) {
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.evaluate(
          ([n, k, d, t]) => downloadBlob(k === 'bytes' ? new Uint8Array(d) : d, n, t),
          [name, kind, data, type],
        ),
      ]);
      assert.equal(download.suggestedFilename(), name);
      const saved = readFileSync(await download.path());
      assert.deepEqual(saved, kind === 'bytes' ? Buffer.from(data) : Buffer.from(data, 'utf8'));
    }
    // The object URL is released afterwards, so no download keeps its data alive.
    const released = await page.evaluate(async (lifetime) => {
      const created = [];
      const create = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        const url = create(blob);
        created.push(url);
        return url;
      };
      downloadBlob('x', 'x.txt', 'text/plain');
      URL.createObjectURL = create;
      await new Promise((r) => setTimeout(r, lifetime + 100));
      return fetch(created[0]).then(
        () => 'alive',
        () => 'released',
      );
    }, DOWNLOAD_URL_LIFETIME);
    assert.equal(released, 'released');
  });
});

// The toolbars at every window width a desktop has, with this machine's fonts and with a font of
// Tahoma's metrics (the page's first choice, as Windows has it): nothing sticks out of the panel
// and no button or select is cut short.
const TAHOMA_METRICS = '/usr/share/wine/fonts/tahoma.ttf';

test('the toolbars never spill out of their panel from 800 to 1920 px, and wrap where they must', async () => {
  await withApp(
    async (page) => {
      const overflows = [];
      const rowsAt = {};
      const fonts = [
        ['this machine', null],
        ['Tahoma', readFileSync(TAHOMA_METRICS).toString('base64')],
      ];
      for (const [font, data] of fonts) {
        if (data)
          await page.addStyleTag({ content: `@font-face{font-family:Tahoma;src:url(data:font/ttf;base64,${data})}` });
        await page.evaluate(() => document.fonts.ready);
        for (let width = 800; width <= 1920; width += 10) {
          await page.setViewportSize({ width, height: 900 });
          const found = await page.evaluate(() => {
            const out = [];
            for (const bar of document.querySelectorAll('.toolbar, .subtoolbar')) {
              const box = bar.getBoundingClientRect();
              for (const c of bar.children) {
                const r = c.getBoundingClientRect();
                const name = c.id || c.textContent.trim();
                if (r.width && (r.left < box.left - 0.5 || r.right > box.right + 0.5)) out.push(`${name} outside`);
                if (c.matches('select, button') && c.scrollWidth > c.clientWidth + 1) out.push(`${name} cut`);
              }
            }
            const shown = [...document.querySelector('.toolbar').children].filter((c) => !c.hidden);
            const tops = shown.map((c) => Math.round(c.offsetTop));
            return { out, rows: new Set(tops).size };
          });
          if (found.out.length) overflows.push(`${font} ${width}: ${found.out.join(', ')}`);
          rowsAt[`${font} ${width}`] = found.rows;
        }
      }
      assert.deepEqual(overflows, []);
      // Two rows where the page is widest (the last output button under the filters), wrapped further
      // below.
      for (const font of ['this machine', 'Tahoma']) {
        assert.equal(rowsAt[`${font} 1920`], 2, font);
        assert.equal(rowsAt[`${font} 1500`], 2, font);
        assert.ok(rowsAt[`${font} 1370`] > 1 && rowsAt[`${font} 800`] > 1, font);
      }
    },
    { viewport: { width: 1366, height: 900 } },
  );
});
