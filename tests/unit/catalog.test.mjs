// The catalogue's pure text rules: price entries, contact line, the catalogue's products and the
// document it builds (order, numbering, counts, escaping).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Script } from 'node:vm';
import {
  priceColumns,
  contactText,
  catalogProducts,
  whatsappNumber,
  validUntil,
  qrAddress,
} from '../../web/src/output/catalog-model.js';
import { changeMark } from '../../web/src/price-history/change-marks.js';
import { pageModule } from '../../web/page-module.mjs';

const { buildCatalog, FIRST_SCREEN } = await pageModule('output/catalog.js');
const { OUTPUT_TEMPLATES } = await pageModule('output/catalog-templates.js');

const FULL = { price: 100, discountPrice: 90, purchasePrice: 70, wholesalePrice: 80, consumerPrice: 120 };
const ONLY_SALE = { price: 100 };

test('price entries follow the price mode', () => {
  const cases = [
    ['sale', FULL, [['قیمت فروش', 100]]],
    ['wholesale', FULL, [['قیمت همکاری', 80]]],
    ['wholesale', ONLY_SALE, [['قیمت همکاری', 100]]],
    ['wholesale', { price: 100, wholesalePrice: 0 }, [['قیمت همکاری', 100]]],
    ['consumer', FULL, [['قیمت مصرف‌کننده', 120]]],
    ['consumer', ONLY_SALE, [['قیمت مصرف‌کننده', 100]]],
    [
      'all',
      FULL,
      [
        ['خرید', 70],
        ['فروش', 100],
        ['همکاری', 80],
        ['مصرف‌کننده', 120],
        ['ویژه', 90],
      ],
    ],
    [
      'all',
      ONLY_SALE,
      [
        ['خرید', undefined],
        ['فروش', 100],
        ['همکاری', undefined],
        ['مصرف‌کننده', undefined],
        ['ویژه', undefined],
      ],
    ],
    [
      'sale-discount',
      FULL,
      [
        ['قیمت', 100],
        ['قیمت ویژه', 90],
      ],
    ],
    [
      undefined,
      FULL,
      [
        ['قیمت', 100],
        ['قیمت ویژه', 90],
      ],
    ],
    [
      'toString',
      FULL,
      [
        ['قیمت', 100],
        ['قیمت ویژه', 90],
      ],
    ],
    [
      'classic',
      ONLY_SALE,
      [
        ['قیمت', 100],
        ['قیمت ویژه', undefined],
      ],
    ],
  ];
  for (const [mode, product, expected] of cases) {
    const got = priceColumns(product, mode).map(({ label, value }) => [label, value]);
    assert.deepEqual(got, expected, `mode ${mode}`);
  }
});

test('contact line joins the set contacts in a fixed order', () => {
  const cases = [
    [{}, ''],
    [{ phone: '', website: '', channel: '', instagram: '' }, ''],
    [{ phone: '021-555' }, 'تلفن: 021-555'],
    [{ instagram: '@shop', phone: '021' }, 'تلفن: 021 | اینستاگرام: @shop'],
    [
      { phone: '1', website: 'w.ir', channel: 'ch', instagram: 'ig', whatsapp: '0912' },
      'تلفن: 1 | واتساپ: 0912 | وب‌سایت: w.ir | کانال: ch | اینستاگرام: ig',
    ],
  ];
  for (const [settings, expected] of cases) assert.equal(contactText(settings), expected);
});

test('only available products are kept when asked, in the same order', () => {
  const list = [{ id: 1, status: 'موجود' }, { id: 2, status: 'ناموجود' }, { id: 3, status: 'موجود' }, { id: 4 }];
  assert.equal(catalogProducts(list, false), list);
  assert.deepEqual(
    catalogProducts(list, true).map((p) => p.id),
    [1, 3],
  );
});

const SETTINGS = { storeName: 'فروشگاه نمونه', listNumber: 12, color: '#123456', priceMode: 'sale-discount' };
const DATE = new Date(Date.UTC(2024, 2, 20, 12));

function build(products, extra = {}) {
  return buildCatalog({ products, settings: SETTINGS, date: DATE, ...extra });
}

function rowsOf(html) {
  return [...html.matchAll(/<tr class="(cat|item)"[^>]*>(.*?)<\/tr>/gs)].map((m) => [m[1], m[0]]);
}

test('categories in order of first occurrence, numbering across them, default category', () => {
  const products = [
    { name: 'A', category: 'Y', status: 'موجود', price: 5 },
    { name: 'B', category: 'X', status: 'موجود', price: 6 },
    { name: 'C', category: '', status: 'ناموجود', price: 7 },
    { name: 'D', category: 'Y', status: 'موجود', price: 8 },
  ];
  const html = build(products);
  const layout = rowsOf(html).map(([kind, row]) =>
    kind === 'cat'
      ? `#${row.match(/data-cat="([^"]*)"/)[1]}`
      : row
          .match(/<td>([۰-۹]+)<\/td><td class="name">(\w)/)
          .slice(1)
          .join(''),
  );
  assert.deepEqual(layout, ['#Y', '۱A', '۲D', '#X', '۳B', '#بدون دستهبندی', '۴C']);
  const options =
    '<option value="">همه دسته‌ها</option><option>Y</option><option>X</option>' +
    '<option>بدون دستهبندی</option></select>';
  assert.ok(html.includes(options));
});

test('the catalogue draws its first screen; the other rows follow as data, in order, after the page', () => {
  const count = FIRST_SCREEN + 3;
  const products = Array.from({ length: count }, (_, k) => ({
    name: `N${k + 1}</script><b>`,
    category: k < FIRST_SCREEN ? 'A' : 'B',
    status: 'موجود',
    price: 5,
  }));
  const html = build(products);
  const [page, after] = html.split('</tbody></table>');
  assert.equal(rowsOf(page).filter(([kind]) => kind === 'item').length, FIRST_SCREEN);
  const data = after.match(/<script type="application\/json" id="rest">(.*?)<\/script>/s)[1];
  assert.ok(!data.includes('<'), 'nothing in the data can close its element');
  const rest = JSON.parse(data);
  assert.deepEqual(rowsOf(page).at(-1)[0], 'cat', 'the heading of B is drawn, its products follow');
  assert.deepEqual(
    rest.map((entry) => entry.length),
    [4, 4, 4],
  );
  assert.deepEqual(rest[0].slice(1, 4), ['B', `n${FIRST_SCREEN + 1}</script><b>  b `, 'موجود']);
  assert.ok(rest[2][0].includes(`<td>${count.toLocaleString('fa-IR', { useGrouping: false })}</td>`));
  assert.ok(after.indexOf('id="rest"') < after.indexOf('<script>'), 'the data comes before the script');
  // The print view draws every row.
  assert.equal(rowsOf(build(products, { interactive: false })).length, count + 2);
});

test('head: title with plain digits, meta line with Persian digits and the fa-IR date', () => {
  const html = build([
    { name: 'A', status: 'موجود' },
    { name: 'B', status: 'موجود' },
  ]);
  assert.match(html, /<title>فروشگاه نمونه - لیست قیمت 12<\/title>/);
  const date = new Intl.DateTimeFormat('fa-IR').format(DATE);
  assert.ok(html.includes(`<div class="meta">لیست قیمت شماره ۱۲ | تاریخ ${date} | ۲ کالا<br></div>`));
  const noName = buildCatalog({ products: [], settings: { listNumber: 3 }, date: DATE });
  assert.match(noName, /<title> - لیست قیمت 3<\/title>/);
  assert.match(noName, /<h1><\/h1>/);
  assert.match(noName, /۰ کالا<br><\/div>/);
  assert.match(noName, /<tbody><\/tbody>/);
  assert.match(noName, /<select id="fcat" autocomplete="off"><option value="">همه دسته‌ها<\/option><\/select>/);
});

test('a row: search text, attributes, link, picture, price lines and badge', () => {
  const p = {
    name: 'Lamp X',
    sku: 'L-1',
    category: 'Light',
    description: 'Bright\nwhite',
    url: 'shop.ir/l1',
    imageData: 'data:image/jpeg;base64,AAA=',
    status: 'موجود',
    price: 1500,
    discountPrice: 0,
  };
  const row = rowsOf(build([p]))[1][1];
  const link = '<a class="" href="https://shop.ir/l1" target="_blank">';
  assert.ok(
    row.startsWith(
      '<tr class="item" data-search="lamp x l-1 light bright\nwhite" data-cat="Light" data-status="موجود">',
    ),
  );
  assert.ok(row.includes(`<td class="name">${link}Lamp X</a><small><bdi dir="ltr">L-1</bdi></small></td>`));
  assert.ok(row.includes('<td class="desc">Bright\nwhite</td>'));
  assert.ok(
    row.includes(`${link}<img src="data:image/jpeg;base64,AAA=" loading="lazy" decoding="async" alt="Lamp X"></a>`),
  );
  assert.ok(row.includes('<td class="prices"><div><b>قیمت</b>: ۱٬۵۰۰ ریال</div></td>'));
  assert.ok(row.includes('<span class="badge ok">موجود</span>'));

  const bare = rowsOf(build([{ name: 'N', status: 'ناموجود', price: 0 }]))[1][1];
  assert.ok(bare.includes('data-search="n   "'));
  assert.ok(bare.includes('<td class="name">N<small></small></td>'));
  assert.ok(bare.includes('<td><span class="noimg">بدون عکس</span></td>'));
  assert.ok(bare.includes('<td class="prices"></td>'));
  assert.ok(bare.includes('<span class="badge no">ناموجود</span>'));
});

test('every price line carries its unit, amounts in Toman when the settings say so', () => {
  const p = { name: 'N', status: 'موجود', price: 12345, discountPrice: 9000 };
  const pricesOf = (settings) =>
    rowsOf(build([p], { settings: { ...SETTINGS, ...settings } }))[1][1].match(/<td class="prices">(.*?)<\/td>/)[1];
  assert.equal(pricesOf({}), '<div><b>قیمت</b>: ۱۲٬۳۴۵ ریال</div><div><b>قیمت ویژه</b>: ۹٬۰۰۰ ریال</div>');
  assert.equal(
    pricesOf({ priceUnit: 'toman' }),
    '<div><b>قیمت</b>: ۱٬۲۳۴٫۵ تومان</div><div><b>قیمت ویژه</b>: ۹۰۰ تومان</div>',
  );
  assert.equal(pricesOf({ priceUnit: 'toman', priceMode: 'all' }).split('</div>').length - 1, 2);
});

test('closing note box only for a note with content, trimmed, line breaks kept', () => {
  const cases = [
    [undefined, null],
    ['', null],
    ['   \n\t ', null],
    ['  Call us\nSat-Thu  ', '<div class="ad">Call us\nSat-Thu</div>'],
  ];
  for (const [note, box] of cases) {
    const html = build([], { note });
    if (box) assert.ok(html.includes(box + '<div class="foot">Generated by Tarnelo</div>'));
    else assert.ok(!html.includes('class="ad"'), JSON.stringify(note));
  }
});

test('the print form has neither bar nor script', () => {
  const html = build([{ name: 'A', status: 'موجود' }], { interactive: false });
  assert.ok(!html.includes('<script'));
  assert.ok(!html.includes('class="bar"'));
  assert.ok(html.includes('<tr class="item"'));
  assert.equal((build([]).match(/<script>/g) || []).length, 1);
});

test("the catalogue's script is one script the browser can parse, however its source is formatted", () => {
  const source = build([{ name: 'A', status: 'موجود' }]).match(/<script>(.*?)<\/script>/s)[1];
  assert.doesNotThrow(() => new Script(source));
});

test('accent: the setting, the default when empty, and never anything but a colour', () => {
  const accentOf = (color) =>
    buildCatalog({ products: [], settings: { color }, date: DATE }).match(/:root\{--accent:([^;]*);/)[1];
  assert.equal(accentOf('#A1b2C3'), '#A1b2C3');
  assert.equal(accentOf(''), '#155e75');
  assert.equal(accentOf('red;}</style><script>x()</script>'), '#155e75');
  assert.match(build([]), /--accent:#123456;--accent-soft:#12345622\}/);
});

test('text from the user never leaves its element or attribute, in every template', () => {
  const evil = `"'><script>boom()</script><img src=x onerror=boom()>&`;
  const p = {
    name: evil,
    sku: evil,
    category: evil,
    description: evil,
    url: `javascript:boom()//${evil}`,
    imageData: `x" onerror="boom()`,
    status: evil,
    price: 1,
    previousPrice: 2,
    isNew: true,
  };
  const settings = {
    storeName: evil,
    listNumber: `1</title><script>boom()</script>`,
    phone: evil,
    website: evil,
    whatsapp: `${evil}0912`,
    channel: evil,
    instagram: evil,
    logoData: `x" onerror="boom()`,
    priceMode: 'sale',
    color: '#155e75',
    showChanges: true,
    showQr: true,
    validDays: 3,
  };
  for (const theme of THEMES) {
    const html = buildCatalog({ products: [p], settings: { ...settings, theme }, note: evil, date: DATE });
    assert.ok(!/boom\(\)<\/script>|<img src=x|onerror="boom|onerror=boom\(\)>/.test(html), theme);
    assert.equal((html.match(/<script>/g) || []).length, 1);
    // Every attribute value is one quoted run without a raw quote or angle bracket.
    for (const m of html.matchAll(/ ([a-z-]+)="([^"]*)"/g)) assert.ok(!/[<>']/.test(m[2]), `${m[1]}=${m[2]}`);
    assert.ok(html.includes('href="https://javascript:boom()//&quot;&#39;&gt;&lt;script&gt;'), theme);
    assert.ok(
      html.includes('<a href="https://wa.me/98912" target="_blank">واتساپ: <bdi dir="ltr">&quot;&#39;&gt;'),
      theme,
    );
    assert.ok(html.includes('<div class="qr" title="https://&quot;&#39;&gt;&lt;script&gt;'), theme);
  }
});

const THEMES = OUTPUT_TEMPLATES.map((template) => template.value);

// The items of a catalogue in document order as number, search text, category and status, and the
// category headings, whatever the template draws them as.
function itemsOf(html) {
  return [
    ...html.matchAll(
      /class="(cat|item[^"]*)" (?:data-search="([^"]*)" )?data-cat="([^"]*)"(?: data-status="([^"]*)")?>(?:<td>|<span class="num">)?([۰-۹]*)/g,
    ),
  ].map((m) => (m[1] === 'cat' ? `# ${m[3]}` : `${m[5]} ${m[2]} | ${m[4]}`));
}

test('every template draws the same rows: grouping, order, numbering, search text and status', () => {
  const products = [
    { name: 'A', sku: 'a1', category: 'Y', status: 'موجود', price: 5, description: 'first' },
    { name: 'B', category: 'X', status: 'ناموجود', price: 6 },
    { name: 'C', category: '', status: 'موجود', price: 7, imageData: 'data:image/jpeg;base64,QQ==' },
    { name: 'D', category: 'Y', status: 'موجود', price: 8, url: 'shop.ir/d' },
  ];
  const expected = [
    '# Y',
    '۱ a a1 y first | موجود',
    '۲ d  y  | موجود',
    '# X',
    '۳ b  x  | ناموجود',
    '# بدون دستهبندی',
    '۴ c    | موجود',
  ];
  // The price list is the one template that numbers nothing.
  const unnumbered = expected.map((line) => line.replace(/^[۰-۹]+ /, ' '));
  for (const theme of [...THEMES, 'unknown']) {
    const html = build(products, { settings: { ...SETTINGS, theme } });
    assert.deepEqual(itemsOf(html), theme === 'pricelist' ? unnumbered : expected, theme);
    assert.ok(html.includes('<option>بدون دستهبندی</option>'), theme);
  }
  const headings = (theme) =>
    [...build([], { settings: { ...SETTINGS, theme } }).matchAll(/<th>([^<]*)<\/th>/g)].map((m) => m[1]);
  assert.deepEqual(headings('classic'), ['ردیف', 'نام کالا', 'توضیحات', 'تصویر', 'قیمت‌ها', 'وضعیت']);
  assert.deepEqual(headings('compact'), ['ردیف', 'نام کالا', 'تصویر', 'قیمت‌ها', 'وضعیت']);
  assert.deepEqual(headings('modern'), []);
  assert.equal(build(products, { settings: { ...SETTINGS, theme: 'unknown' } }), build(products));

  // Where each template puts the description and the picture.
  const compact = build(products, { settings: { ...SETTINGS, theme: 'compact' } });
  assert.ok(
    compact.includes('<td class="name">A<small><bdi dir="ltr">a1</bdi></small><span class="desc">first</span></td>'),
  );
  assert.ok(compact.includes('<tr class="cat" data-cat="X"><td colspan="5">'));
  const modern = build(products, { settings: { ...SETTINGS, theme: 'modern' } });
  assert.ok(modern.includes('<div class="catalog cards"><div class="cat" data-cat="'));
  assert.match(
    modern,
    /<\/div><\/div><div class="cat" data-cat="X"><span class="cat-arrow">▼<\/span> X<\/div><div class="item card"/,
  );
  assert.ok(
    modern.includes(
      '<div class="pic"><img src="data:image/jpeg;base64,QQ==" loading="lazy" decoding="async" alt="C"></div>',
    ),
  );
  assert.ok(modern.includes('<div class="name"><a class="" href="https://shop.ir/d" target="_blank">D</a><small>'));
  assert.ok(modern.includes('<div class="desc">first</div>'));
  // The price list: code, name, leader and prices; neither picture nor description, and the
  // status only where the product is not available.
  const pricelist = build(products, { settings: { ...SETTINGS, theme: 'pricelist' } });
  assert.ok(
    pricelist.includes('<div class="cat" data-cat="Y"><span class="cat-arrow">▼</span> Y</div><div class="item" '),
  );
  assert.ok(
    pricelist.includes(
      '<span class="sku"><bdi dir="ltr">a1</bdi></span><span class="name">A</span>' +
        '<span class="lead"></span><div class="prices"><div>۵ ریال</div></div></div>',
    ),
  );
  assert.ok(pricelist.includes('<span class="name">B<span class="badge no">ناموجود</span></span>'));
  assert.ok(!/<img |class="desc"|class="noimg"|class="badge ok"|<th>/.test(pricelist));
});

test('the price list names its prices only where a product has more than one', () => {
  const products = [
    { name: 'One', status: 'موجود', price: 1000 },
    { name: 'Two', status: 'موجود', price: 1000, discountPrice: 900 },
  ];
  const lines = [
    ...build(products, { settings: { ...SETTINGS, theme: 'pricelist' } }).matchAll(
      /<div class="prices">((?:<div>.*?<\/div>)*)<\/div>/g,
    ),
  ].map((m) => m[1]);
  assert.deepEqual(lines, [
    '<div>۱٬۰۰۰ ریال</div>',
    '<div><b>قیمت</b>: ۱٬۰۰۰ ریال</div><div><b>قیمت ویژه</b>: ۹۰۰ ریال</div>',
  ]);
});

test('price-change marks and the new badge from the price history, only when asked', () => {
  const now = new Date('2026-05-20T12:00:00.000Z');
  const daysAgo = (days) => new Date(now.getTime() - days * 86400000).toISOString();
  const sale = (from, to, days) => ({ at: daysAgo(days), field: 'price', from, to, source: 'ویرایش' });
  const products = [
    { id: 1, name: 'Rise', status: 'موجود', price: 120, discountPrice: 90 },
    { id: 2, name: 'Fall', status: 'موجود', price: 80 },
    { id: 3, name: 'Old', status: 'موجود', price: 100 },
    { id: 4, name: 'Added', status: 'موجود', price: 100 },
    { id: 5, name: 'Own', status: 'موجود', price: 100, wholesalePrice: 70 },
  ];
  const histories = new Map([
    [1, { id: 1, changes: [sale(100, 120, 2)] }],
    [2, { id: 2, changes: [sale(100, 80, 13)] }],
    [3, { id: 3, changes: [sale(50, 100, 15)] }],
    [4, { id: 4, addedAt: daysAgo(1), changes: [] }],
    [5, { id: 5, changes: [sale(50, 100, 0)] }],
  ]);
  const marks = (p) => changeMark(p, histories.get(p.id), now, 14);
  const pricesOf = (settings) =>
    rowsOf(build(products, { settings: { ...SETTINGS, ...settings }, marks }))
      .filter(([kind]) => kind === 'item')
      .map(([, row]) => [
        row.match(/<td class="prices">(.*?)<\/td>/)[1],
        row.includes('<span class="new">جدید</span>'),
      ]);
  const marked = (entry, change, old) =>
    `<div class="changed"><span>${entry}</span> <span><span class="chg ${change}">` +
    `${change === 'up' ? '▲' : '▼'}</span> <s class="was">${old}</s></span></div>`;
  assert.deepEqual(pricesOf({ showChanges: true }), [
    [`${marked('<b>قیمت</b>: ۱۲۰ ریال', 'up', '۱۰۰')}<div><b>قیمت ویژه</b>: ۹۰ ریال</div>`, false],
    [marked('<b>قیمت</b>: ۸۰ ریال', 'down', '۱۰۰'), false],
    ['<div><b>قیمت</b>: ۱۰۰ ریال</div>', false],
    ['<div><b>قیمت</b>: ۱۰۰ ریال</div>', true],
    [marked('<b>قیمت</b>: ۱۰۰ ریال', 'up', '۵۰'), false],
  ]);
  // The partner price is marked only where it falls back to the sale price.
  const wholesale = pricesOf({ showChanges: true, priceMode: 'wholesale' }).map(([cell]) => cell.includes('chg'));
  assert.deepEqual(wholesale, [true, true, false, false, false]);
  for (const settings of [{}, { showChanges: false }]) {
    assert.ok(pricesOf(settings).every(([cell, isNew]) => !cell.includes('chg') && !isNew));
  }
  // In Toman the old price is struck through in Toman too.
  assert.equal(
    pricesOf({ showChanges: true, priceUnit: 'toman' })[0][0],
    `${marked('<b>قیمت</b>: ۱۲ تومان', 'up', '۱۰')}<div><b>قیمت ویژه</b>: ۹ تومان</div>`,
  );
});

test('validity date: whole days after the list date, in the meta line', () => {
  const date = new Date(2024, 2, 18, 23, 30);
  const faDate = new Intl.DateTimeFormat('fa-IR');
  const cases = [
    [7, new Date(2024, 2, 25)],
    ['30', new Date(2024, 3, 17)],
    [1, new Date(2024, 2, 19)],
    ['', null],
    [0, null],
    [-2, null],
    [1.5, null],
    ['x', null],
    [undefined, null],
    [null, null],
  ];
  for (const [days, until] of cases) {
    const got = validUntil(date, days);
    assert.equal(got && faDate.format(got), until && faDate.format(until), String(days));
    const meta = build([], { date, settings: { ...SETTINGS, validDays: days } }).match(
      /<div class="meta">(.*?)<br>/,
    )[1];
    const validity = until ? ` | معتبر تا ${faDate.format(until)}` : '';
    assert.equal(meta, `لیست قیمت شماره ۱۲ | تاریخ ${faDate.format(date)}${validity} | ۰ کالا`);
  }
});

test('WhatsApp: a chat link in the interactive form only, with the number in international form', () => {
  const cases = [
    ['0912 345 6789', '989123456789'],
    ['+98 912 345 6789', '989123456789'],
    ['۰۹۱۲-۳۴۵-۶۷۸۹', '989123456789'],
    ['٠٩١٢٣٤٥٦٧٨٩', '989123456789'],
    ['0098 (912) 3456789', '989123456789'],
    ['+1 555 0100', '15550100'],
    ['no digits', ''],
  ];
  for (const [typed, number] of cases) assert.equal(whatsappNumber(typed), number, typed);
  const settings = { ...SETTINGS, phone: '021', whatsapp: '0912 345 6789', instagram: '@s' };
  const contacts = (interactive) => build([], { settings, interactive }).match(/<br>(.*?)<\/div><\/div>/)[1];
  assert.equal(
    contacts(true),
    'تلفن: <bdi dir="ltr">021</bdi> | <a href="https://wa.me/989123456789" target="_blank">واتساپ: ' +
      '<bdi dir="ltr">0912 345 6789</bdi></a> | اینستاگرام: <bdi dir="ltr">@s</bdi>',
  );
  assert.equal(
    contacts(false),
    'تلفن: <bdi dir="ltr">021</bdi> | واتساپ: <bdi dir="ltr">0912 345 6789</bdi> | اینستاگرام: <bdi dir="ltr">@s</bdi>',
  );
  assert.ok(!build([], { settings: { ...settings, whatsapp: 'none' } }).includes('wa.me'));
});

test('QR code in the head block: the web site, else the Instagram page, only when asked', () => {
  const cases = [
    [{ showQr: true, website: ' shop.example/x ', instagram: '@s' }, 'https://shop.example/x'],
    [{ showQr: true, website: 'http://a.ir' }, 'http://a.ir'],
    [{ showQr: true, instagram: '@@noor.shop' }, 'https://instagram.com/noor.shop'],
    [{ showQr: true }, ''],
    [{ showQr: false, website: 'a.ir' }, ''],
  ];
  for (const [settings, address] of cases) {
    assert.equal(qrAddress(settings), address, JSON.stringify(settings));
    const html = build([], { settings: { ...SETTINGS, ...settings } });
    const qr = html.match(/<div class="qr" title="([^"]*)"><svg [^>]*width="80" height="80"/);
    assert.equal(qr ? qr[1] : '', address);
  }
});
