import { test } from 'node:test';
import assert from 'node:assert/strict';
import ExcelJS from 'exceljs';
import JSZip from 'jszip';
import { SaxesParser } from 'saxes';
import { workbookParts } from '../../web/src/excel/xlsx-export.js';
import { numberText } from '../../web/src/excel/xlsx-sheet.js';
import { xmlEsc } from '../../web/src/excel/xml-text.js';
import { makeZip } from '../../web/src/output/zip.js';
import { DEFAULT_CATEGORY } from '../../web/src/product.js';
import { readWorkbookTable } from '../../web/src/excel/xlsx-read.js';
import { readLayout } from '../../web/src/excel/xlsx-layout.js';
import { mergeRows } from '../../web/src/excel/xlsx-merge.js';

const NS_MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const NS_REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const NS_PACKAGE_REL = 'http://schemas.openxmlformats.org/package/2006/relationships';
const LINK_TEXT = 'مشاهده محصول';
const HEADERS = ['ردیف', 'لینک محصول', 'کد یا مدل', 'نام کالا', 'توضیحات', 'دستهبندی', 'قیمت (ریال)', 'وضعیت'];
const PART_NAMES = [
  '[Content_Types].xml',
  '_rels/.rels',
  'xl/workbook.xml',
  'xl/_rels/workbook.xml.rels',
  'xl/styles.xml',
  'xl/worksheets/sheet1.xml',
];
const SHEET_RELS = 'xl/worksheets/_rels/sheet1.xml.rels';

// A strict XML parser turns a part into a tree of { name, uri, attrs, children, text }; any fault of
// well-formedness (a stray "&", a control character, a broken tag) fails the test.
function parseXml(xml) {
  const parser = new SaxesParser({ xmlns: true });
  const root = { children: [] };
  const stack = [root];
  parser.on('error', (e) => {
    throw e;
  });
  parser.on('opentag', (tag) => {
    const attrs = Object.fromEntries(Object.values(tag.attributes).map((a) => [a.name, a.value]));
    const node = { name: tag.name, uri: tag.uri, attrs, children: [], text: '' };
    stack.at(-1).children.push(node);
    stack.push(node);
  });
  parser.on('text', (t) => {
    assert.notEqual(stack.length, 1, 'no text outside the root');
    assert.notEqual(t.trim(), '', 'no whitespace between elements');
    stack.at(-1).text += t;
  });
  parser.on('closetag', () => stack.pop());
  parser.write(xml).close();
  return root.children[0];
}

const childNames = (node) => node.children.map((c) => c.name);
const child = (node, name) => node.children.find((c) => c.name === name);

// The package as an independent reader sees it.
async function readWorkbook(products, settings) {
  const parts = workbookParts(products, settings);
  const bytes = new Uint8Array(await makeZip(parts).arrayBuffer());
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.load(bytes);
  assert.equal(workbook.worksheets.length, 1);
  return { parts, bytes, ws: workbook.worksheets[0], sheet: parseXml(parts['xl/worksheets/sheet1.xml']) };
}

// The values of a row as exceljs reads them, A to H (an empty text cell reads as null).
const rowValues = (ws, r) =>
  Array.from({ length: 8 }, (_, i) => {
    const v = ws.getRow(r).getCell(i + 1).value;
    return v && typeof v === 'object' && 'hyperlink' in v ? v.text : v;
  });

// Two categories of three and two products, in the list's order (not the workbook's).
const TWO_CATEGORIES = [
  {
    id: 1,
    sku: 'K-2',
    name: 'کتری برقی',
    category: 'لوازم آشپزخانه',
    price: 2500000,
    status: 'موجود',
    url: 'https://shop.example/kettle',
    description: 'دو لیتری',
  },
  { id: 2, sku: 'L-1', name: 'لامپ', category: 'روشنایی', price: 90000, status: 'ناموجود', url: '' },
  { id: 3, sku: 'B-1', name: 'بشقاب', category: 'لوازم آشپزخانه', price: 150000, status: 'موجود' },
  {
    id: 4,
    sku: 'C-1',
    name: 'چراغ مطالعه',
    category: 'روشنایی',
    price: 700000,
    status: 'موجود',
    url: 'shop.example/lamp',
  },
  { id: 5, sku: 'T-1', name: 'تابه', category: 'لوازم آشپزخانه', status: 'ناموجود' },
];

test('the package holds its parts in order: six without links, seven with', async () => {
  const cases = [
    { products: [], names: PART_NAMES },
    { products: TWO_CATEGORIES.map((p) => ({ ...p, url: '' })), names: PART_NAMES },
    { products: TWO_CATEGORIES, names: [...PART_NAMES, SHEET_RELS] },
  ];
  for (const { products, names } of cases) {
    const { parts, bytes } = await readWorkbook(products);
    assert.deepEqual(Object.keys((await JSZip.loadAsync(bytes, { checkCRC32: true })).files), names);
    for (const name of names) {
      assert.match(parts[name], /^<\?xml version="1\.0" encoding="UTF-8"\?></, name);
      parseXml(parts[name]);
    }
  }
});

test('content types, package relationships and the workbook point at the parts', () => {
  const parts = workbookParts(TWO_CATEGORIES);
  const types = parseXml(parts['[Content_Types].xml']);
  assert.equal(types.uri, 'http://schemas.openxmlformats.org/package/2006/content-types');
  const ct = 'application/vnd.openxmlformats-';
  assert.deepEqual(
    types.children.map((c) => [c.name, c.attrs]),
    [
      ['Default', { Extension: 'rels', ContentType: `${ct}package.relationships+xml` }],
      ['Default', { Extension: 'xml', ContentType: 'application/xml' }],
      ['Override', { PartName: '/xl/workbook.xml', ContentType: `${ct}officedocument.spreadsheetml.sheet.main+xml` }],
      [
        'Override',
        { PartName: '/xl/worksheets/sheet1.xml', ContentType: `${ct}officedocument.spreadsheetml.worksheet+xml` },
      ],
      ['Override', { PartName: '/xl/styles.xml', ContentType: `${ct}officedocument.spreadsheetml.styles+xml` }],
    ],
  );
  const relationships = (name) => {
    const root = parseXml(parts[name]);
    assert.equal(root.uri, NS_PACKAGE_REL);
    return root.children.map((c) => c.attrs);
  };
  assert.deepEqual(relationships('_rels/.rels'), [
    { Id: 'rId1', Type: `${NS_REL}/officeDocument`, Target: 'xl/workbook.xml' },
  ]);
  assert.deepEqual(relationships('xl/_rels/workbook.xml.rels'), [
    { Id: 'rId1', Type: `${NS_REL}/worksheet`, Target: 'worksheets/sheet1.xml' },
    { Id: 'rId2', Type: `${NS_REL}/styles`, Target: 'styles.xml' },
  ]);
  const workbook = parseXml(parts['xl/workbook.xml']);
  assert.equal(workbook.uri, NS_MAIN);
  assert.equal(workbook.attrs['xmlns:r'], NS_REL);
  assert.deepEqual(childNames(workbook), ['sheets']);
  assert.deepEqual(
    workbook.children[0].children.map((c) => c.attrs),
    [{ name: 'لیست قیمت', sheetId: '1', 'r:id': 'rId1' }],
  );
});

test('styles: dark header, pale heading band, large bold centred prices, plain product cells', async () => {
  const { parts, ws } = await readWorkbook(TWO_CATEGORIES);
  const styles = parseXml(parts['xl/styles.xml']);
  assert.equal(styles.uri, NS_MAIN);
  assert.deepEqual(childNames(styles), ['fonts', 'fills', 'borders', 'cellStyleXfs', 'cellXfs']);
  for (const list of styles.children) assert.equal(Number(list.attrs.count), list.children.length, list.name);
  assert.deepEqual(
    styles.children.map((l) => l.children.length),
    [4, 4, 1, 1, 4],
  );
  assert.deepEqual(child(styles, 'fonts').children.map(childNames), [
    ['sz', 'name'],
    ['b', 'color', 'sz', 'name'],
    ['b', 'color', 'sz', 'name'],
    ['b', 'color', 'sz', 'name'],
  ]);
  // Excel reads the first two fills as "none" and "gray125" whatever is written there, so the colour
  // bands come after them.
  assert.deepEqual(
    child(styles, 'fills').children.map((f) => f.children[0].attrs.patternType),
    ['none', 'gray125', 'solid', 'solid'],
  );
  assert.deepEqual(
    child(styles, 'cellXfs').children.map((xf) => xf.attrs.fillId),
    ['0', '2', '3', '0'],
  );
  assert.deepEqual(child(styles, 'cellXfs').children[0].attrs, { xfId: '0', fontId: '0', fillId: '0' });

  const font = (size, argb) => ({ bold: true, color: { argb }, size, name: 'Tahoma' });
  const solid = (argb) => ({ type: 'pattern', pattern: 'solid', fgColor: { argb } });
  const centred = (horizontal) => ({ horizontal, vertical: 'middle' });
  for (const ref of ['A1', 'H1']) {
    assert.deepEqual(ws.getCell(ref).style, {
      font: font(11, 'FFFFFFFF'),
      fill: solid('FF0C4A6E'),
      alignment: centred('center'),
    });
  }
  assert.deepEqual(ws.getCell('A2').style, {
    font: font(12, 'FF0C4A6E'),
    fill: solid('FFDCEEF3'),
    alignment: centred('right'),
  });
  assert.deepEqual(ws.getCell('G3').style.font, font(16, 'FF17242B'));
  assert.deepEqual(ws.getCell('G3').style.alignment, centred('center'));
});

test('two categories of three and two products: headings, running numbers, merged heading rows', async () => {
  const { ws, sheet } = await readWorkbook(TWO_CATEGORIES);
  const expected = [
    HEADERS,
    ['روشنایی', ...new Array(7).fill('روشنایی')], // a merged cell reads the same in every column
    [1, LINK_TEXT, 'C-1', 'چراغ مطالعه', null, 'روشنایی', 700000, 'موجود'],
    [2, null, 'L-1', 'لامپ', null, 'روشنایی', 90000, 'ناموجود'],
    ['لوازم آشپزخانه', ...new Array(7).fill('لوازم آشپزخانه')],
    [3, null, 'B-1', 'بشقاب', null, 'لوازم آشپزخانه', 150000, 'موجود'],
    [4, null, 'T-1', 'تابه', null, 'لوازم آشپزخانه', 0, 'ناموجود'],
    [5, LINK_TEXT, 'K-2', 'کتری برقی', 'دو لیتری', 'لوازم آشپزخانه', 2500000, 'موجود'],
  ];
  assert.equal(ws.rowCount, expected.length);
  expected.forEach((values, i) => assert.deepEqual(rowValues(ws, i + 1), values, `row ${i + 1}`));
  assert.deepEqual(ws.model.merges, ['A2:H2', 'A5:H5']);
  assert.deepEqual(
    [1, 2, 3, 5, 6].map((r) => ws.getRow(r).height),
    [28, 24, undefined, 24, undefined],
  );

  // Every product row writes all eight cells, empty texts included; a heading row one cell.
  const rows = child(sheet, 'sheetData').children;
  assert.deepEqual(
    rows.map((r) => r.children.map((c) => c.attrs.r).join(' ')),
    [1, 2, 3, 4, 5, 6, 7, 8].map((r) =>
      [2, 5].includes(r) ? `A${r}` : [...'ABCDEFGH'].map((col) => col + r).join(' '),
    ),
  );
  assert.deepEqual(
    rows[2].children.map((c) => [c.attrs.s, c.attrs.t]),
    [['0', undefined], ...new Array(5).fill(['0', 'inlineStr']), ['3', undefined], ['0', 'inlineStr']],
  );
  assert.deepEqual(rows[1].attrs, { r: '2', ht: '24', customHeight: '1' });
  assert.deepEqual(rows[2].attrs, { r: '3' });
  assert.deepEqual(child(sheet, 'mergeCells').attrs, { count: '2' });
});

test('right-to-left view with a frozen header, the column widths and A4 one page wide', async () => {
  const { ws, sheet } = await readWorkbook(TWO_CATEGORIES);
  assert.deepEqual(childNames(sheet), [
    'sheetPr',
    'sheetViews',
    'cols',
    'sheetData',
    'mergeCells',
    'hyperlinks',
    'pageMargins',
    'pageSetup',
  ]);
  assert.equal(sheet.attrs['xmlns:r'], NS_REL);
  assert.deepEqual(
    child(sheet, 'cols').children.map((c) => c.attrs.customWidth),
    new Array(8).fill('1'),
  );
  assert.deepEqual(
    ws.columns.map((c) => c.width),
    [9, 22, 20, 48, 42, 28, 22, 18],
  );
  const [view] = ws.views;
  assert.deepEqual(
    {
      rightToLeft: view.rightToLeft,
      state: view.state,
      ySplit: view.ySplit,
      topLeftCell: view.topLeftCell,
      zoomScale: view.zoomScale,
      workbookViewId: view.workbookViewId,
    },
    { rightToLeft: true, state: 'frozen', ySplit: 1, topLeftCell: 'A2', zoomScale: 90, workbookViewId: 0 },
  );
  assert.equal(child(child(child(sheet, 'sheetViews'), 'sheetView'), 'pane').attrs.activePane, 'bottomLeft');
  const { fitToPage, paperSize, orientation, fitToWidth, fitToHeight, horizontalDpi, verticalDpi, margins } =
    ws.pageSetup;
  assert.deepEqual(
    { fitToPage, paperSize, orientation, fitToWidth, fitToHeight, horizontalDpi, verticalDpi, margins },
    {
      fitToPage: true,
      paperSize: 9,
      orientation: 'portrait',
      fitToWidth: 1,
      fitToHeight: 0,
      horizontalDpi: 300,
      verticalDpi: 300,
      margins: { left: 0.2, right: 0.2, top: 0.35, bottom: 0.35, header: 0.1, footer: 0.1 },
    },
  );
});

test('with no products shown: the header row alone, no merges and no hyperlinks', async () => {
  const { ws, sheet } = await readWorkbook([]);
  assert.equal(ws.rowCount, 1);
  assert.deepEqual(rowValues(ws, 1), HEADERS);
  assert.deepEqual(childNames(sheet), ['sheetPr', 'sheetViews', 'cols', 'sheetData', 'pageMargins', 'pageSetup']);
});

test('products sort by category, then name, for "fa", stably; absent and empty categories share one heading', async () => {
  const products = [
    { id: 1, category: 'ی', name: 'ب' },
    { id: 2, name: 'ب' },
    { id: 3, category: '', name: 'الف' },
    { id: 4, category: DEFAULT_CATEGORY, name: 'الف' },
    { id: 5, category: 'الف', name: 'x' },
    { id: 6, category: 'ی', name: 'ب' },
    { id: 7, category: 'ی', name: 'تخته' },
    { id: 8, category: 'ی', name: 'پیچ' },
    { id: 9, category: 'ی' },
  ].map((p) => ({ ...p, sku: `#${p.id}` }));
  const { ws } = await readWorkbook(products);
  const layout = [];
  for (let r = 2; r <= ws.rowCount; r++) {
    const [a, , sku] = rowValues(ws, r);
    layout.push(typeof a === 'number' ? sku : `[${a}]`);
  }
  // A stored category with the default label's text sorts as that text, so it gets a heading of its own.
  assert.deepEqual(layout, [
    `[${DEFAULT_CATEGORY}]`,
    '#3',
    '#2',
    '[الف]',
    '#5',
    `[${DEFAULT_CATEGORY}]`,
    '#4',
    '[ی]',
    '#9',
    '#1',
    '#6',
    '#8',
    '#7',
  ]);
});

test("links: the catalogue's address as an external hyperlink on the B cell, ids without gaps in row order", async () => {
  const products = [
    { id: 1, name: 'الف', category: 'a', url: 'shop.example/p?id=1&lang=fa' },
    { id: 2, name: 'ب', category: 'a', url: '  ' },
    { id: 3, name: 'پ', category: 'a' },
    { id: 4, name: 'ت', category: 'a', url: "https://shop.example/it's" },
  ];
  const { parts, ws, sheet } = await readWorkbook(products);
  // A link stored without a scheme gets the one the catalogue gives it.
  assert.deepEqual(ws.getCell('B3').value, { text: LINK_TEXT, hyperlink: 'https://shop.example/p?id=1&lang=fa' });
  assert.deepEqual([ws.getCell('B4').value, ws.getCell('B5').value], [null, null]);
  assert.deepEqual(ws.getCell('B6').value, { text: LINK_TEXT, hyperlink: "https://shop.example/it's" });
  assert.deepEqual(
    child(sheet, 'hyperlinks').children.map((h) => h.attrs),
    [
      { ref: 'B3', 'r:id': 'rId1' },
      { ref: 'B6', 'r:id': 'rId2' },
    ],
  );
  assert.deepEqual(
    parseXml(parts[SHEET_RELS]).children.map((r) => r.attrs),
    [
      {
        Id: 'rId1',
        Type: `${NS_REL}/hyperlink`,
        Target: 'https://shop.example/p?id=1&lang=fa',
        TargetMode: 'External',
      },
      { Id: 'rId2', Type: `${NS_REL}/hyperlink`, Target: "https://shop.example/it's", TargetMode: 'External' },
    ],
  );
  assert.match(parts[SHEET_RELS], /Target="https:\/\/shop\.example\/it&apos;s"/);
});

test('the five markup characters come out as entities and read back as typed', async () => {
  const tricky = `a&b <c> "d" 'e'`;
  const product = {
    id: 1,
    sku: tricky,
    name: tricky,
    description: tricky,
    category: tricky,
    url: tricky,
    status: tricky,
  };
  const { parts, ws } = await readWorkbook([product]);
  const escaped = 'a&amp;b &lt;c&gt; &quot;d&quot; &apos;e&apos;';
  const sheetXml = parts['xl/worksheets/sheet1.xml'];
  assert.equal(sheetXml.split(`<t>${escaped}</t>`).length - 1, 6, 'heading, code, name, description, category, status');
  assert.match(parts[SHEET_RELS], new RegExp(`Target="https://${escaped}"`));
  assert.deepEqual(rowValues(ws, 3), [1, LINK_TEXT, tricky, tricky, tricky, tricky, 0, tricky]);
  assert.equal(ws.getCell('A2').value, tricky);
  assert.equal(ws.getCell('B3').hyperlink, `https://${tricky}`);
});

test('fields of unexpected types from a restored backup are written as text, never throw', async () => {
  const { ws } = await readWorkbook([
    { id: 1, sku: Object.create(null), name: 42, description: true, category: 7, status: null, url: 5 },
  ]);
  assert.equal(ws.getCell('A2').value, '7');
  assert.deepEqual(rowValues(ws, 3), [1, LINK_TEXT, null, '42', 'true', '7', 0, null]);
  assert.equal(ws.getCell('B3').hyperlink, 'https://5');
});

test('characters XML 1.0 cannot carry are left out of every text', async () => {
  const cases = [
    ['nul\u0000 and bell\u0007', 'nul and bell'],
    ['\u0001\u0008\u000B\u000C\u000E\u001F', ''],
    ['tab\t line\n return\r', 'tab\t line\n return\r'],
    ['\uFFFEnon\uFFFFchar', 'nonchar'],
    ['lone \uD83D high, lone \uDE00 low', 'lone  high, lone  low'],
    ['\uD800\uD800\uDC00 \uDC00\uD83D\uDE00\uDE00', '\uD800\uDC00 \uD83D\uDE00'],
    ['pair \uD83D\uDE00 kept, \u007F\u0085\uFFFD kept', 'pair \uD83D\uDE00 kept, \u007F\u0085\uFFFD kept'],
    [null, ''],
    [undefined, ''],
    [125, '125'],
  ];
  for (const [input, output] of cases) assert.equal(xmlEsc(input), output, JSON.stringify(input));

  const dirty = 'قاب\u0001 گوشی\uFFFF \uD800A<';
  const clean = 'قاب گوشی A<';
  const { ws } = await readWorkbook([
    {
      id: 1,
      sku: dirty,
      name: dirty,
      description: dirty,
      category: dirty,
      status: dirty,
      url: `https://x.example/${dirty}`,
    },
  ]);
  assert.deepEqual(rowValues(ws, 3), [1, LINK_TEXT, clean, clean, clean, clean, 0, clean]);
  assert.equal(ws.getCell('A2').value, clean);
  assert.equal(ws.getCell('B3').hyperlink, `https://x.example/${clean}`);
});

test('every price cell holds a valid number; absent, empty and non-numeric prices give 0', async () => {
  const cases = [
    [undefined, 0],
    [null, 0],
    ['', 0],
    [0, 0],
    ['abc', 0],
    [NaN, 0],
    [Infinity, 0],
    [{}, 0],
    [[1, 2], 0],
    ['125000', 125000],
    [' 42 ', 42],
    [12.5, 12.5],
    [1e21, 1e21],
    [1.5e-7, 1.5e-7],
    [-3, -3],
  ];
  const products = cases.map(([price], i) => ({ id: i + 1, name: String(i).padStart(2, '0'), category: 'c', price }));
  const { ws, sheet } = await readWorkbook(products);
  cases.forEach(([price, expected], i) => {
    const priceCell = ws.getCell(`G${i + 3}`);
    assert.equal(priceCell.type, ExcelJS.ValueType.Number, `price ${String(price)}`);
    assert.equal(priceCell.value, expected, `price ${String(price)}`);
  });
  const written = child(sheet, 'sheetData')
    .children.slice(2)
    .map((row) => child(row.children[6], 'v').text);
  for (const v of written) assert.match(v, /^-?\d+(\.\d+)?$/, 'plain decimal notation');
  assert.deepEqual(
    [numberText(1e21), numberText(1.5e-7), numberText(-2.5e-8), numberText(123.45)],
    ['1000000000000000000000', '0.00000015', '-0.000000025', '123.45'],
  );
});

test('"all prices" adds the four further prices after the sale price, and the import reads them back', async () => {
  const products = TWO_CATEGORIES.map((p) => ({
    ...p,
    discountPrice: p.id * 10,
    purchasePrice: p.id * 100,
    wholesalePrice: p.id === 5 ? undefined : p.id * 1000,
    consumerPrice: p.id * 10000,
  }));
  const { ws, bytes } = await readWorkbook(products, { exportPrices: 'all' });
  const values = (r) => Array.from({ length: 12 }, (_, i) => ws.getRow(r).getCell(i + 1).value);
  assert.deepEqual(values(1), [
    ...HEADERS.slice(0, 7),
    'قیمت تخفیفدار (ریال)',
    'قیمت خرید (ریال)',
    'قیمت همکاری (ریال)',
    'قیمت مصرفکننده (ریال)',
    'وضعیت',
  ]);
  assert.deepEqual(values(3).slice(6), [700000, 40, 400, 4000, 40000, 'موجود']);
  assert.deepEqual(values(7).slice(6), [0, 50, 500, 0, 50000, 'ناموجود']);
  assert.deepEqual(ws.model.merges, ['A2:L2', 'A5:L5']);
  assert.deepEqual(
    ws.columns.map((c) => c.width),
    [9, 22, 20, 48, 42, 28, 22, 22, 22, 22, 22, 18],
  );
  assert.equal(ws.getCell('K3').style.font.size, 16, 'prices styled as the sale price');

  // The list as it was before, read back through the import: every price comes back.
  const table = await readWorkbookTable(bytes, JSZip);
  const list = products.map(({ id, sku, name }) => ({ id, sku, name }));
  const { counts } = mergeRows(list, table.rows, readLayout(table.rows));
  assert.deepEqual(counts, { added: 0, updated: 5, skipped: 2 });
  const prices = ({ price = 0, discountPrice, purchasePrice, wholesalePrice, consumerPrice }) => [
    price,
    discountPrice,
    purchasePrice,
    wholesalePrice ?? 0,
    consumerPrice,
  ];
  assert.deepEqual(list.map(prices), products.map(prices));

  // "sale", or a record without the field, writes the eight columns.
  for (const settings of [{ exportPrices: 'sale' }, {}]) {
    assert.equal((await readWorkbook(products, settings)).ws.columns.length, 8);
  }

  // In Toman every price column is headed and written in Toman, and read back as Rial.
  const toman = await readWorkbook(products, { exportPrices: 'all', priceUnit: 'toman' });
  const tomanValues = (r) => Array.from({ length: 5 }, (_, i) => toman.ws.getRow(r).getCell(i + 7).value);
  assert.deepEqual(tomanValues(1), [
    'قیمت (تومان)',
    'قیمت تخفیفدار (تومان)',
    'قیمت خرید (تومان)',
    'قیمت همکاری (تومان)',
    'قیمت مصرفکننده (تومان)',
  ]);
  assert.deepEqual(tomanValues(3), [70000, 4, 40, 400, 4000]);
  const tomanTable = await readWorkbookTable(toman.bytes, JSZip);
  const again = products.map(({ id, sku, name }) => ({ id, sku, name }));
  mergeRows(again, tomanTable.rows, readLayout(tomanTable.rows));
  assert.deepEqual(again.map(prices), products.map(prices));
});

test('"all prices" ends with the quantity when a product has one: a number, or an empty cell', async () => {
  const products = TWO_CATEGORIES.map((p) =>
    p.id === 4 ? { ...p, quantity: 36 } : p.id === 5 ? { ...p, quantity: -1 } : p,
  );
  const { ws, bytes } = await readWorkbook(products, { exportPrices: 'all' });
  const quantities = new Map();
  ws.eachRow((r) => {
    if (!ws.getCell(`A${r.number}`).isMerged) quantities.set(r.getCell(3).value, r.getCell(13).value);
  });
  const expected = [['کد یا مدل', 'موجودی'], ...products.map((p) => [p.sku || null, p.quantity ?? null])];
  assert.deepEqual([...quantities].sort(), expected.sort());
  // Read back, the quantity stays the quantity and the status column stays the status.
  const table = await readWorkbookTable(bytes, JSZip);
  const list = products.map(({ id, sku, name }) => ({ id, sku, name }));
  mergeRows(list, table.rows, readLayout(table.rows));
  assert.deepEqual(
    list.map((p) => [p.quantity, p.status]),
    products.map((p) => [p.quantity, p.status]),
  );
  // Without a quantity, or with the sale price only, the workbook is as it was.
  assert.equal((await readWorkbook(TWO_CATEGORIES, { exportPrices: 'all' })).ws.columns.length, 12);
  assert.equal((await readWorkbook(products, { exportPrices: 'sale' })).ws.columns.length, 8);
});
