// The catalogue's pure text rules: price entries, contact line, the catalogue's products and the
// document it builds (order, numbering, counts, escaping).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { priceColumns, contactText, catalogProducts, buildCatalog } from '../../web/src/output/catalog.js';

const FULL = { price: 100, discountPrice: 90, purchasePrice: 70, wholesalePrice: 80, consumerPrice: 120 };
const ONLY_SALE = { price: 100 };

test('price entries follow the price mode', () => {
  const cases = [
    ['sale', FULL, [['قیمت فروش', 100]]],
    ['wholesale', FULL, [['قیمت همکاری', 80]]],
    ['wholesale', ONLY_SALE, [['قیمت همکاری', 100]]],
    ['wholesale', { price: 100, wholesalePrice: 0 }, [['قیمت همکاری', 100]]],
    ['consumer', FULL, [['قیمت مصرفکننده', 120]]],
    ['consumer', ONLY_SALE, [['قیمت مصرفکننده', 100]]],
    ['all', FULL, [['خرید', 70], ['فروش', 100], ['همکاری', 80], ['مصرفکننده', 120], ['ویژه', 90]]],
    ['all', ONLY_SALE, [['خرید', undefined], ['فروش', 100], ['همکاری', undefined],
      ['مصرفکننده', undefined], ['ویژه', undefined]]],
    ['sale-discount', FULL, [['قیمت', 100], ['قیمت ویژه', 90]]],
    [undefined, FULL, [['قیمت', 100], ['قیمت ویژه', 90]]],
    ['toString', FULL, [['قیمت', 100], ['قیمت ویژه', 90]]],
    ['classic', ONLY_SALE, [['قیمت', 100], ['قیمت ویژه', undefined]]],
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
    [{ phone: '1', website: 'w.ir', channel: 'ch', instagram: 'ig', whatsapp: '0912' },
      'تلفن: 1 | وبسایت: w.ir | کانال: ch | اینستاگرام: ig'],
  ];
  for (const [settings, expected] of cases) assert.equal(contactText(settings), expected);
});

test('only available products are kept when asked, in the same order', () => {
  const list = [
    { id: 1, status: 'موجود' },
    { id: 2, status: 'ناموجود' },
    { id: 3, status: 'موجود' },
    { id: 4 },
  ];
  assert.equal(catalogProducts(list, false), list);
  assert.deepEqual(catalogProducts(list, true).map((p) => p.id), [1, 3]);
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
      : row.match(/<td>(\d+)<\/td><td class="name">(\w)/).slice(1).join(''),
  );
  assert.deepEqual(layout, ['#Y', '1A', '2D', '#X', '3B', '#بدون دستهبندی', '4C']);
  const options = '<option value="">همه دستهها</option><option>Y</option><option>X</option>' +
    '<option>بدون دستهبندی</option></select>';
  assert.ok(html.includes(options));
});

test('head: title with plain digits, meta line with Persian digits and the fa-IR date', () => {
  const html = build([{ name: 'A', status: 'موجود' }, { name: 'B', status: 'موجود' }]);
  assert.match(html, /<title>فروشگاه نمونه - لیست قیمت 12<\/title>/);
  const date = new Intl.DateTimeFormat('fa-IR').format(DATE);
  assert.ok(html.includes(`<div class="meta">لیست قیمت شماره ۱۲ | تاریخ ${date} | ۲ کالا<br></div>`));
  const noName = buildCatalog({ products: [], settings: { listNumber: 3 }, date: DATE });
  assert.match(noName, /<title> - لیست قیمت 3<\/title>/);
  assert.match(noName, /<h1><\/h1>/);
  assert.match(noName, /۰ کالا<br><\/div>/);
  assert.match(noName, /<tbody><\/tbody>/);
  assert.match(noName, /<select id="fcat" autocomplete="off"><option value="">همه دستهها<\/option><\/select>/);
});

test('a row: search text, attributes, link, picture, price lines and badge', () => {
  const p = {
    name: 'Lamp X', sku: 'L-1', category: 'Light', description: 'Bright\nwhite', url: 'shop.ir/l1',
    imageData: 'data:image/jpeg;base64,AAA=', status: 'موجود', price: 1500, discountPrice: 0,
  };
  const row = rowsOf(build([p]))[1][1];
  const link = '<a class="" href="https://shop.ir/l1" target="_blank">';
  assert.ok(row.startsWith(
    '<tr class="item" data-search="lamp x l-1 light bright\nwhite" data-cat="Light" data-status="موجود">',
  ));
  assert.ok(row.includes(`<td class="name">${link}Lamp X</a><small>L-1</small></td>`));
  assert.ok(row.includes('<td class="desc">Bright\nwhite</td>'));
  assert.ok(row.includes(`${link}<img src="data:image/jpeg;base64,AAA=" alt="Lamp X"></a>`));
  assert.ok(row.includes('<td class="prices"><div><b>قیمت</b>: ۱٬۵۰۰</div></td>'));
  assert.ok(row.includes('<span class="badge ok">موجود</span>'));

  const bare = rowsOf(build([{ name: 'N', status: 'ناموجود', price: 0 }]))[1][1];
  assert.ok(bare.includes('data-search="n   "'));
  assert.ok(bare.includes('<td class="name">N<small></small></td>'));
  assert.ok(bare.includes('<td><span class="noimg">بدون عکس</span></td>'));
  assert.ok(bare.includes('<td class="prices"></td>'));
  assert.ok(bare.includes('<span class="badge no">ناموجود</span>'));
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

test('accent: the setting, the default when empty, and never anything but a colour', () => {
  const accentOf = (color) =>
    buildCatalog({ products: [], settings: { color }, date: DATE }).match(/\.bar\{[^}]*background:([^;]*);/)[1];
  assert.equal(accentOf('#A1b2C3'), '#A1b2C3');
  assert.equal(accentOf(''), '#155e75');
  assert.equal(accentOf('red;}</style><script>x()</script>'), '#155e75');
  assert.match(build([]), /background:#12345622;color:#123456/);
});

test('text from the user never leaves its element or attribute', () => {
  const evil = `"'><script>boom()</script><img src=x onerror=boom()>&`;
  const p = {
    name: evil, sku: evil, category: evil, description: evil, url: `javascript:boom()//${evil}`,
    imageData: `x" onerror="boom()`, status: evil, price: 1,
  };
  const settings = {
    storeName: evil, listNumber: `1</title><script>boom()</script>`, phone: evil, website: evil,
    channel: evil, instagram: evil, logoData: `x" onerror="boom()`, priceMode: 'sale', color: '#155e75',
  };
  const html = buildCatalog({ products: [p], settings, note: evil, date: DATE });
  assert.ok(!/boom\(\)<\/script>|<img src=x|onerror="boom|onerror=boom\(\)>/.test(html));
  assert.equal((html.match(/<script>/g) || []).length, 1);
  // Every attribute value is one quoted run without a raw quote or angle bracket.
  for (const m of html.matchAll(/ ([a-z-]+)="([^"]*)"/g)) assert.ok(!/[<>']/.test(m[2]), `${m[1]}=${m[2]}`);
  assert.ok(html.includes('href="https://javascript:boom()//&quot;&#39;&gt;&lt;script&gt;'));
});
