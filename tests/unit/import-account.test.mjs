// The row-by-row account of an import, built from a real merge: what counts as a change, which
// row a product is accounted to, and the reasons of skipped rows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import ExcelJS from 'exceljs';
import { mergeRows } from '../../web/src/excel/xlsx-merge.js';
import { readLayout } from '../../web/src/excel/xlsx-layout.js';
import { importAccount } from '../../web/src/excel/import-account.js';
import { takeSnapshot, changeReport } from '../../web/src/excel/xlsx-report.js';
import {
  rowDetails,
  sectionsMarkup,
  reportWorkbookParts,
  SHOWN_PER_SECTION,
} from '../../web/src/excel/import-report-rules.js';
import { notInFile } from '../../web/src/excel/not-in-file.js';
import { makeZip } from '../../web/src/output/zip.js';

const HEADER = ['کد کالا', 'نام کالا', 'توضیحات', 'قیمت فروش', 'قیمت خرید', 'وضعیت', 'لینک'];
const META = { fileName: 'a.csv', at: '2026-01-02T03:04:05.000Z' };

// The account of merging `dataRows` (after the header) into `products`, the file numbering its
// rows from 10 on.
function account(products, dataRows) {
  const rows = [HEADER, ...dataRows];
  const result = mergeRows(products, rows, readLayout(rows));
  return importAccount(
    result,
    rows.map((_, i) => 10 + i),
    META,
  );
}

test('what counts as a change: prices as numbers, an absent text the same as an empty one', () => {
  const cases = [
    // [stored fields, row cells after code and name, kind or "unchanged", changes]
    [{ description: undefined, price: 5 }, ['', '5', '', 'موجود'], 'unchanged', undefined],
    [{ price: 5 }, ['', '5.0', '', 'موجود'], 'unchanged', undefined],
    [{ price: 5 }, ['', '6', '', 'موجود'], 'price', [['price', 5, 6]]],
    [{}, ['', '', '0', 'موجود'], 'price', [['purchasePrice', null, 0]]],
    [
      { price: 5 },
      ['نو', '', '', 'ناموجود'],
      'other',
      [
        ['description', null, 'نو'],
        ['status', 'موجود', 'ناموجود'],
      ],
    ],
    [{ url: 'a.ir' }, ['', '', '', 'موجود', 'b.ir'], 'other', [['url', 'a.ir', 'b.ir']]],
  ];
  for (const [fields, cells, kind, changes] of cases) {
    const products = [
      { id: 1, sku: 'A', name: 'الف', category: 'بدون دستهبندی', status: 'موجود', stock: 1, ...fields },
    ];
    const { counts, rows } = account(products, [['A', 'الف', ...cells]]);
    const label = JSON.stringify(cells);
    if (kind === 'unchanged') {
      assert.deepEqual([counts.unchanged, rows], [1, []], label);
    } else {
      assert.deepEqual(rows, [{ row: 11, kind, sku: 'A', name: 'الف', changes }], label);
      assert.equal(counts.updated, 1, label);
    }
  }
});

test('a product reached by several rows is accounted to the last; the earlier rows are skipped', () => {
  const products = [{ id: 1, sku: 'A', name: 'الف', price: 1, status: 'موجود', category: 'x' }];
  const result = account(products, [
    ['A', 'الف', '', '2'],
    ['N', 'نو', '', '100', '80'],
    ['', '', 'بی نام'],
    ['n', 'نو', '', '120'],
    ['a', 'الف', '', '3'],
  ]);
  assert.deepEqual(result.counts, { added: 1, updated: 1, unchanged: 0, skipped: 3 });
  assert.deepEqual(
    result.rows.map((r) => [r.row, r.kind, r.reason ?? r.prices ?? r.changes]),
    [
      [11, 'skipped', 'ردیف ۱۵ همین کالا را دوباره آورده و جای این ردیف را گرفته است.'],
      [12, 'skipped', 'ردیف ۱۴ همین کالا را دوباره آورده و جای این ردیف را گرفته است.'],
      [13, 'skipped', 'نام کالا خالی است.'],
      [14, 'added', { price: 120, purchasePrice: 80 }],
      [
        15,
        'price',
        [
          ['sku', 'A', 'a'],
          ['price', 1, 3],
        ],
      ],
    ],
  );
  assert.deepEqual([result.fileName, result.at], [META.fileName, META.at]);
  assert.deepEqual(JSON.parse(JSON.stringify(result)), result, 'plain data, kept as JSON');
});

test("a row is described by its changes, its prices or its reason, amounts in the page's unit", () => {
  const changed = {
    kind: 'price',
    changes: [
      ['price', 2140000, null],
      ['name', '', 'ب'],
      ['quantity', 2, 36],
    ],
  };
  const added = { kind: 'added', prices: { price: 25, consumerPrice: 0 } };
  const cases = [
    // [row, unit, plain digits (the workbook), details]
    [changed, 'rial', true, ['قیمت فروش: 2140000 ریال ← —', 'نام: — ← ب', 'موجودی (تعداد): 2 ← 36']],
    [changed, 'toman', true, ['قیمت فروش: 214000 تومان ← —', 'نام: — ← ب', 'موجودی (تعداد): 2 ← 36']],
    [changed, 'toman', false, ['قیمت فروش: ۲۱۴٬۰۰۰ تومان ← —', 'نام: — ← ب', 'موجودی (تعداد): ۲ ← ۳۶']],
    [changed, 'rial', false, ['قیمت فروش: ۲٬۱۴۰٬۰۰۰ ریال ← —', 'نام: — ← ب', 'موجودی (تعداد): ۲ ← ۳۶']],
    [added, 'toman', true, ['قیمت فروش: 2.5 تومان', 'قیمت مصرف‌کننده: 0 تومان']],
    [added, 'toman', false, ['قیمت فروش: ۲٫۵ تومان', 'قیمت مصرف‌کننده: ۰ تومان']],
    [{ kind: 'skipped', reason: 'دلیل' }, 'toman', false, ['دلیل']],
  ];
  for (const [row, unit, plain, details] of cases) {
    assert.deepEqual(rowDetails(row, unit, plain), details, `${row.kind} ${unit} ${plain}`);
  }
});

test('a section draws its first rows and says how many more the search or the download reach', () => {
  const rows = Array.from({ length: SHOWN_PER_SECTION + 5 }, (_, i) => ({
    row: i + 2,
    kind: 'skipped',
    sku: '',
    name: '',
    reason: `دلیل ${i}`,
  }));
  rows.push({ row: 900, kind: 'added', sku: 'A', name: 'الف', prices: {} });
  const account = { rows };
  const drawn = (markup) => (markup.match(/<tr data-index/g) || []).length;
  const all = sectionsMarkup(account, account.rows.keys());
  assert.equal(drawn(all), SHOWN_PER_SECTION + 1);
  assert.match(all, /و ۵ ردیف دیگر/);
  // While searching, only the sections with matches show.
  const found = sectionsMarkup(account, [SHOWN_PER_SECTION + 5], true);
  assert.equal(drawn(found), 1);
  assert.equal((found.match(/<section [^>]*hidden/g) || []).length, 3);
  assert.doesNotMatch(found, /ردیف دیگر/);
});

test('the account and the change report agree on which prices changed', () => {
  const cases = [
    // [stored price, price cell, changed]
    ['n/a', '', false],
    ['10', '10', false],
    [5, '6', true],
    [undefined, '0', true],
  ];
  for (const [stored, cell, changed] of cases) {
    const products = [{ id: 1, sku: 'A', name: 'الف', category: 'x', status: 'موجود', stock: 1, price: stored }];
    const snapshot = takeSnapshot(products);
    const { rows } = account(products, [['A', 'الف', '', cell, '', 'موجود']]);
    const { counts } = changeReport(products, snapshot, META.at);
    const label = JSON.stringify([stored, cell]);
    assert.equal(rows.length === 1 && rows[0].kind === 'price', changed, label);
    assert.equal(counts.priceChanged, changed ? 1 : 0, label);
  }
});

test('a row whose product another page removed before the write is skipped with its reason', () => {
  const products = [{ id: 1, sku: 'A', name: 'لامپ', price: 5, status: 'موجود' }];
  const rows = [HEADER, ['A', 'لامپ', '', '6', '', 'موجود'], ['B', 'پریز', '', '3', '', 'موجود']];
  const result = mergeRows(products, rows, readLayout(rows));
  const lamp = result.written.find((p) => p.sku === 'A');
  const { counts, rows: accounted } = importAccount(
    result,
    rows.map((_, i) => i + 1),
    META,
    new Set([lamp]),
  );
  assert.deepEqual(counts, { added: 1, updated: 0, unchanged: 0, skipped: 1 });
  assert.deepEqual(
    accounted.find((r) => r.kind === 'skipped'),
    { row: 2, kind: 'skipped', sku: 'A', name: 'لامپ', reason: 'در صفحه دیگری حذف شد' },
  );
});

// The report's workbook as an independent reader sees it: every row's five cells (an empty cell
// reads as null).
async function reportLines(account, unit) {
  const book = new ExcelJS.Workbook();
  await book.xlsx.load(new Uint8Array(await makeZip(reportWorkbookParts(account, unit)).arrayBuffer()));
  assert.equal(book.worksheets.length, 1);
  const lines = [];
  book.worksheets[0].eachRow((r) => lines.push(Array.from({ length: 5 }, (_, i) => r.getCell(i + 1).value ?? null)));
  return lines;
}

test('the workbook lists the products the file left out after its sections; a report without them is as before', async () => {
  const products = ['A', 'B', 'C', 'D'].map((sku, i) => ({
    id: i + 1,
    sku,
    name: `کالا ${sku}`,
    category: 'x',
    status: 'موجود',
    stock: 1,
    price: 10000,
  }));
  const originals = new Map(products.map((p) => [p.id, p]));
  const rows = [HEADER, ['A', 'کالا A', '', '12000', '', 'موجود'], ['B', 'کالا B', '', '10000', '', 'موجود']];
  const result = mergeRows(products, rows, readLayout(rows));
  const kept = importAccount(
    result,
    rows.map((_, i) => i + 1),
    META,
  );
  const missing = notInFile(originals, result.outcomes);
  const head = ['ردیف فایل', 'بخش', 'کد', 'نام کالا', 'جزئیات'];
  const changed = [2, 'تغییر قیمت', 'A', 'کالا A', 'قیمت فروش: 1000 تومان ← 1200 تومان'];
  assert.deepEqual(await reportLines({ ...kept, missing }, 'toman'), [
    head,
    changed,
    [null, 'در این فایل نبود', 'C', 'کالا C', null],
    [null, 'در این فایل نبود', 'D', 'کالا D', null],
  ]);
  // None left out, or an account kept before they were listed: the account's rows alone.
  for (const account of [{ ...kept, missing: [] }, kept]) {
    assert.deepEqual(await reportLines(account, 'toman'), [head, changed], JSON.stringify(account.missing));
  }
});
