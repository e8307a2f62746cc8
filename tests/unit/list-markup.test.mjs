// The markup of the list's rows, parsed by structure rather than compared as whole strings.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rowMarkup, headingMarkup, noticeMarkup } from '../../web/src/list/list-markup.js';
import { LIST } from '../../web/src/interface-texts.js';
import { listNotice } from '../../web/src/list/list-rules.js';

const cells = (html) => [...html.matchAll(/<td[^>]*>([\s\S]*?)<\/td>/g)].map((m) => m[1]);

test('a product row: running number in Persian digits, escaped texts, links, picture or placeholder, badge', () => {
  const p = {
    id: 3,
    name: 'A<b>&"\'',
    sku: '<i>',
    url: 'shop.example/x?a=1&b=2',
    imageData: 'data:image/jpeg;base64,AAA=',
    description: '\nline "two"',
    price: 1234567,
    status: 'موجود',
  };
  const row = cells(rowMarkup(p, 12));
  assert.equal(row.length, 8);
  // The number cell starts with the box that chooses the row.
  assert.match(row[0], /^<input type="checkbox" class="row-choice"[^>]*>۱۲$/);
  const link = (cls) => `<a class="${cls}" href="https://shop.example/x?a=1&amp;b=2" target="_blank">`;
  const name = 'A&lt;b&gt;&amp;&quot;&#39;';
  assert.ok(row[1].startsWith(`${link('')}<img class="thumb" src="data:image/jpeg;base64,AAA=" alt="${name}"`), row[1]);
  // A code reads left to right whatever the row's direction.
  assert.equal(row[2], '<bdi dir="ltr">&lt;i&gt;</bdi>');
  assert.equal(row[3], `${link('product-link')}${name}</a>`);
  // The extra leading line break keeps the description's own first line break.
  assert.equal(
    row[4],
    '<textarea class="inline-desc" placeholder="توضیحات کالا را وارد کنید...">\n\nline &quot;two&quot;</textarea>',
  );
  assert.equal(row[5], '۱٬۲۳۴٬۵۶۷');
  assert.equal(row[6], '<span class="badge ok">موجود</span>');
  assert.match(row[7], /ویرایش<\/button><button class="danger" data-action="remove">حذف<\/button>$/);
});

test('a row without picture, link or price; other statuses unavailable; picture source left out', () => {
  const row = cells(rowMarkup({ id: 1, name: 'x', status: 'other' }, 1));
  assert.equal(row[1], '<div class="placeholder">بدون عکس</div>');
  assert.equal(row[3], 'x');
  assert.equal(row[5], '۰');
  assert.equal(row[6], '<span class="badge no">other</span>');
  assert.doesNotMatch(rowMarkup({ imageData: 'data:x' }, 1, false), /src=/);
});

test('heading and notice rows', () => {
  assert.equal(
    headingMarkup('A & B', 1200),
    '<tr class="category-row"><td colspan="8">A &amp; B <span class="cat-count">(۱٬۲۰۰ کالا)</span></td></tr>',
  );
  assert.equal(noticeMarkup('noMatch'), '<tr class="list-notice"><td colspan="8">کالایی یافت نشد.</td></tr>');
});

test("what the list box says instead of rows, and the outputs' scope line", () => {
  const cases = [
    // [load state, products in the set, products shown, notice]
    ['loading', 0, 0, 'در حال بارگذاری کالاها…'],
    ['failed', 0, 0, 'کالاهای ذخیره\u200cشده خوانده نشدند؛ صفحه را دوباره باز کنید.'],
    ['loaded', 0, 0, 'برای شروع، با «مدیریت دسته‌ها» یک دسته بسازید و سپس «+ محصول جدید» را بزنید.'],
    ['loaded', 5, 0, 'کالایی یافت نشد.'],
    ['loaded', 5, 2, null],
  ];
  for (const [state, total, shown, text] of cases) {
    const kind = listNotice(state, total, shown);
    assert.equal(kind && cells(noticeMarkup(kind))[0], text, JSON.stringify([state, total, shown]));
  }
  assert.equal(LIST.outputScope(1200), 'خروجی\u200cها فقط ۱٬۲۰۰ کالای فهرست فعلی را شامل می\u200cشوند.');
});

test('the change marks beside the price: new, and up or down with the old price struck through, in the unit', () => {
  const priceCell = (mark, unit) => cells(rowMarkup({ id: 1, name: 'a', price: 120000 }, 1, true, unit, mark))[5];
  assert.equal(priceCell(null), '۱۲۰٬۰۰۰');
  assert.equal(priceCell({ isNew: false, change: '', previous: 0 }), '۱۲۰٬۰۰۰');
  assert.equal(priceCell({ isNew: true, change: '', previous: 0 }), '۱۲۰٬۰۰۰ <span class="list-mark new">جدید</span>');
  assert.equal(
    priceCell({ isNew: false, change: 'up', previous: 100000 }),
    '۱۲۰٬۰۰۰ <span class="list-mark up">▲ <s>۱۰۰٬۰۰۰</s></span>',
  );
  assert.equal(
    priceCell({ isNew: true, change: 'down', previous: 150000 }, 'toman'),
    '۱۲٬۰۰۰ <span class="list-mark new">جدید</span> <span class="list-mark down">▼ <s>۱۵٬۰۰۰</s></span>',
  );
});
