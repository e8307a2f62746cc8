// The shared text helpers: escaping, number formatting, product links and failure texts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { esc, fmt, normalizedUrl, linkWrap, errorMessage } from '../../web/src/helpers.js';

test('esc makes any value safe inside HTML content and quoted attributes', () => {
  const cases = [
    [undefined, ''],
    [null, ''],
    [0, '0'],
    [false, 'false'],
    ['', ''],
    [`a&b<c>d"e'f`, 'a&amp;b&lt;c&gt;d&quot;e&#39;f'],
    // Already escaped text is escaped again: the helper does not guess what it was given.
    ['&amp;', '&amp;amp;'],
    ['نام «کالا» / 12', 'نام «کالا» / 12'],
    [' \n\t ', ' \n\t '],
    [['<a>', 1], '&lt;a&gt;,1'],
  ];
  for (const [input, expected] of cases) assert.equal(esc(input), expected, `esc(${JSON.stringify(input)})`);
});

test('fmt writes numbers for fa-IR, taking missing and empty values as zero', () => {
  const cases = [
    [undefined, '۰'],
    [null, '۰'],
    ['', '۰'],
    [0, '۰'],
    [false, '۰'],
    [1234567, '۱٬۲۳۴٬۵۶۷'],
    ['2500000', '۲٬۵۰۰٬۰۰۰'],
    [999, '۹۹۹'],
    // A left-to-right mark and the minus sign lead a negative number.
    [-1500, '\u200e\u2212۱٬۵۰۰'],
    [1.23456, '۱٫۲۳۵'],
    ['abc', 'ناعدد'],
    [{}, 'ناعدد'],
  ];
  for (const [input, expected] of cases) assert.equal(fmt(input), expected, `fmt(${JSON.stringify(input)})`);
});

test('normalizedUrl gives an absolute web address or ""', () => {
  const cases = [
    [undefined, ''],
    [null, ''],
    ['', ''],
    ['   \t\n ', ''],
    ['example.com/p/1', 'https://example.com/p/1'],
    ['  shop.ir/item?id=5  ', 'https://shop.ir/item?id=5'],
    ['//cdn.example.com/a.jpg', 'https://cdn.example.com/a.jpg'],
    // Only one leading "//" goes.
    ['////x.com', 'https:////x.com'],
    ['http://example.com', 'http://example.com'],
    ['https://example.com', 'https://example.com'],
    ['HTTPS://EXAMPLE.COM/A', 'HTTPS://EXAMPLE.COM/A'],
    ['HtTp://mixed.case', 'HtTp://mixed.case'],
    // Any other scheme ends up behind https://, so a link never runs script.
    ['javascript:alert(1)', 'https://javascript:alert(1)'],
    ['ftp://files.example.com', 'https://ftp://files.example.com'],
    ['http:/one-slash.com', 'https://http:/one-slash.com'],
    [12345, 'https://12345'],
  ];
  for (const [input, expected] of cases) {
    assert.equal(normalizedUrl(input), expected, `normalizedUrl(${JSON.stringify(input)})`);
  }
});

test('linkWrap wraps content in a new-tab link only when the product has an address', () => {
  const content = '<b>کالا & "مدل"</b>';
  const cases = [
    [{}, undefined, content],
    [{ url: '' }, 'product-link', content],
    [{ url: '   ' }, 'product-link', content],
    [{ url: 'shop.ir/p' }, undefined, `<a class="" href="https://shop.ir/p" target="_blank">${content}</a>`],
    [
      { url: 'https://shop.ir/p?a=1&b="2"' },
      'product-link',
      `<a class="product-link" href="https://shop.ir/p?a=1&amp;b=&quot;2&quot;" target="_blank">${content}</a>`,
    ],
    [
      { url: `x.ir/'><script>` },
      '',
      `<a class="" href="https://x.ir/&#39;&gt;&lt;script&gt;" target="_blank">${content}</a>`,
    ],
  ];
  for (const [product, cls, expected] of cases) {
    const html = cls === undefined ? linkWrap(product, content) : linkWrap(product, content, cls);
    assert.equal(html, expected, `linkWrap(${JSON.stringify(product)}, ${JSON.stringify(cls)})`);
  }
});

test("errorMessage gives the text to show after a failure's lead-in, never an empty one", () => {
  const cases = [
    [new Error('disk full'), 'disk full'],
    [new TypeError('x is not a function'), 'x is not a function'],
    // Chromium's quota failure carries no message: its name says what happened.
    [new DOMException('', 'QuotaExceededError'), 'QuotaExceededError'],
    [new Error(''), 'Error'],
    // Error-like values from elsewhere (another window, a library) are read the same way.
    [{ name: 'NotReadableError', message: '' }, 'NotReadableError'],
    [{ message: 'from a worker' }, 'from a worker'],
    ['plain text', 'plain text'],
    [42, '42'],
    [null, 'null'],
    [undefined, 'undefined'],
    [{}, '[object Object]'],
  ];
  for (const [input, expected] of cases) assert.equal(errorMessage(input), expected, String(input));
});
