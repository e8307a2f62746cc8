// Recognising the columns of an imported worksheet: heading normalisation, column picking,
// the header row search and the legacy layout.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { comparableText, excelSerialToText, pickCol, readLayout, HEADINGS } from '../../web/src/excel/xlsx-layout.js';
import { IMPORT } from '../../web/src/interface-texts.js';

const ZWNJ = '\u200C';

test('comparableText folds joiner marks, white space, letter case and Arabic yeh and kaf', () => {
  const cases = [
    [undefined, ''],
    [null, ''],
    ['', ''],
    [0, '0'],
    ['  نام   کالا ', 'نام کالا'],
    [`نام${ZWNJ}کالا`, 'نام کالا'],
    ['\uFEFFقیمت\u200Fفروش', 'قیمت فروش'],
    ['SKU\n\t Code', 'sku code'],
    ['\u00A0URL\u00A0', 'url'],
    ['قيمت فروش', 'قیمت فروش'],
    ['نام كالاى', 'نام کالای'],
  ];
  for (const [input, expected] of cases) assert.equal(comparableText(input), expected, JSON.stringify(input));
});

test('excelSerialToText trims and converts nothing', () => {
  assert.equal(excelSerialToText(undefined), '');
  assert.equal(excelSerialToText(null), '');
  assert.equal(excelSerialToText(' 45000\n'), '45000');
  assert.equal(excelSerialToText(44927), '44927');
});

test('pickCol: the earliest accepted text wins over a column further left', () => {
  const cases = [
    // [header cells, field, expected column]
    [['کد کالا', 'نام کالا'], 'name', 1],
    [['کد کالا', 'نام کالا'], 'code', 0],
    [['لینک محصول', 'نام کالا'], 'name', 1],
    [['لینک محصول', 'نام کالا'], 'link', 0],
    [['قیمت همکاری', 'نام', 'قیمت فروش'], 'price', 2],
    [['نام', 'قیمت همکاری'], 'price', 1],
    // A heading written with a joiner reads as its twin with a space.
    [['نام', `دسته${ZWNJ}بندی`], 'category', 1],
    [['نام', 'SKU'], 'code', 1],
    [['نام', 'قیمت'], 'discount', -1],
  ];
  for (const [cells, field, expected] of cases) {
    assert.equal(pickCol(cells, HEADINGS[field]), expected, `${field} in ${cells}`);
  }
});

test('pickCol visits only the cells a row holds, however far right', () => {
  const header = [];
  header[2] = 'نام کالا';
  header[300000000] = 'قیمت';
  assert.equal(pickCol(header, HEADINGS.name), 2);
  assert.equal(pickCol(header, HEADINGS.price), 300000000);
});

const columnsOf = (header, extraRows = [['x']]) => readLayout([header, ...extraRows]).columns;

const NO_FURTHER_PRICES = { purchase: -1, wholesale: -1, consumer: -1 };
const NO_QUANTITY = { quantity: -1 };
const NO_COST = { costAmount: -1, costRate: -1 };

test('the template headings map to their fields, all five prices included', () => {
  const template = [
    'نام کالا',
    'کد کالا',
    'توضیحات',
    'دستهبندی',
    'قیمت فروش',
    'قیمت تخفیفدار',
    'قیمت خرید',
    'قیمت همکاری',
    'قیمت مصرفکننده',
    'وضعیت',
    'لینک محصول',
  ];
  assert.deepEqual(columnsOf(template), {
    name: 0,
    code: 1,
    description: 2,
    category: 3,
    price: 4,
    discount: 5,
    status: 9,
    link: 10,
    purchase: 6,
    wholesale: 7,
    consumer: 8,
    ...NO_QUANTITY,
    ...NO_COST,
  });
});

test('the headings of our own workbook map to their fields, with only the sale price or all five', () => {
  const ours = ['ردیف', 'لینک محصول', 'کد یا مدل', 'نام کالا', 'توضیحات', 'دستهبندی', 'قیمت (ریال)', 'وضعیت'];
  assert.deepEqual(columnsOf(ours), {
    name: 3,
    code: 2,
    description: 4,
    category: 5,
    price: 6,
    discount: -1,
    status: 7,
    link: 1,
    ...NO_FURTHER_PRICES,
    ...NO_QUANTITY,
    ...NO_COST,
  });
  const allPrices = [
    ...ours.slice(0, 7),
    'قیمت تخفیفدار (ریال)',
    'قیمت خرید (ریال)',
    'قیمت همکاری (ریال)',
    'قیمت مصرفکننده (ریال)',
    'وضعیت',
  ];
  assert.deepEqual(columnsOf(allPrices), {
    name: 3,
    code: 2,
    description: 4,
    category: 5,
    price: 6,
    discount: 7,
    status: 11,
    link: 1,
    purchase: 8,
    wholesale: 9,
    consumer: 10,
    ...NO_QUANTITY,
    ...NO_COST,
  });
});

test("the sale price: its own column first, else a further price's column as well as its own, never a discount", () => {
  const cases = [
    // [price headings after the name in column A, { price, discount, purchase, wholesale, consumer }]
    [['قیمت همکاری'], { price: 1, discount: -1, purchase: -1, wholesale: 1, consumer: -1 }],
    [['قیمت مصرف کننده'], { price: 1, discount: -1, purchase: -1, wholesale: -1, consumer: 1 }],
    [['قیمت همکاری', 'قیمت فروش'], { price: 2, discount: -1, purchase: -1, wholesale: 1, consumer: -1 }],
    [['قیمت مصرف‌کننده', 'قیمت'], { price: 2, discount: -1, purchase: -1, wholesale: -1, consumer: 1 }],
    [['قیمت خرید', 'قیمت همکاری', 'قیمت مصرف'], { price: 3, discount: -1, purchase: 1, wholesale: 2, consumer: 3 }],
    [['قیمت خرید', 'قیمت'], { price: 2, discount: -1, purchase: 1, wholesale: -1, consumer: -1 }],
    // A discount column is never the sale price: the consumer, then the partner price gives it.
    [['قیمت تخفیف دار', 'قیمت مصرف کننده'], { price: 2, discount: 1, purchase: -1, wholesale: -1, consumer: 2 }],
    [['قیمت ویژه', 'قیمت همکاری', 'قیمت مصرف'], { price: 3, discount: 1, purchase: -1, wholesale: 2, consumer: 3 }],
    [['قیمت تخفیف', 'قیمت ویژه'], { price: -1, discount: 1, purchase: -1, wholesale: -1, consumer: -1 }],
    [['قیمت تخفیفدار', 'قیمت فروش'], { price: 2, discount: 1, purchase: -1, wholesale: -1, consumer: -1 }],
  ];
  for (const [headings, expected] of cases) {
    const { price, discount, purchase, wholesale, consumer } = columnsOf(['نام کالا', ...headings]);
    assert.deepEqual({ price, discount, purchase, wholesale, consumer }, expected, headings.join(' | '));
  }
});

test('an availability column of numbers, not headed as a status, is a quantity', () => {
  const cases = [
    // [headings, cells under the availability heading, { status, quantity }]
    [['نام کالا', 'موجودی'], ['0', '2', '36', '-1'], { status: 1, quantity: 1 }],
    [['نام کالا', 'موجودی'], ['۰', '۲', '', '٣٦', '1,200', '-۱'], { status: 1, quantity: 1 }],
    [['نام کالا', 'موجودی انبار'], ['3-', '+4', '2.5', '−1'], { status: 1, quantity: 1 }],
    // Texts, a status heading, or no number at all: the status rules.
    [['نام کالا', 'موجودی'], ['2', 'موجود'], { status: 1, quantity: -1 }],
    [['نام کالا', 'موجودی'], ['', ''], { status: 1, quantity: -1 }],
    [['نام کالا', 'وضعیت'], ['0', '2'], { status: 1, quantity: -1 }],
    [['نام کالا', 'وضعیت موجودی'], ['0', '2'], { status: 1, quantity: -1 }],
    // Our own workbook with its quantity column: the status stays the status.
    [
      ['نام کالا', 'وضعیت', 'موجودی'],
      [
        ['موجود', '3'],
        ['ناموجود', '0'],
      ],
      { status: 1, quantity: 2 },
    ],
    [['نام کالا', 'وضعیت', 'موجودی'], [['موجود', 'بسیار']], { status: 1, quantity: -1 }],
  ];
  for (const [headings, cells, expected] of cases) {
    const rows = cells.map((c) => ['کالا', ...[c].flat()]);
    const { status, quantity } = readLayout([[...headings, 'قیمت'], ...rows]).columns;
    assert.deepEqual({ status, quantity }, expected, `${headings} ${JSON.stringify(cells)}`);
  }
});

test('headings typed with Arabic yeh and kaf are recognised', () => {
  const columns = columnsOf(['كد كالا', 'نام كالا', 'قيمت فروش', 'قيمت خريد']);
  assert.deepEqual([columns.code, columns.name, columns.price, columns.purchase], [0, 1, 2, 3]);
});

test('title rows above the header are passed over', () => {
  const rows = [['لیست قیمت فروشگاه'], [], ['', 'نام کالا', 'قیمت'], ['', 'کالا', '100']];
  const layout = readLayout(rows);
  assert.equal(layout.firstRow, 3);
  assert.equal(layout.columns.name, 1);
  assert.equal(layout.columns.price, 2);
});

test('a header row is found inside any cell text, such as a product name', () => {
  const rows = [['موجود', '', '1000', 'نام تجاری محصول X', 'لوازم', ''], ['x']];
  const layout = readLayout(rows);
  assert.equal(layout.firstRow, 1);
  assert.equal(layout.columns.name, 3);
});

const legacyRow = ['موجود', '1', '5000', 'کالا', 'دسته', 'example.com'];

test('without a header the legacy layout is read from the first row', () => {
  const rows = [['عنوان'], ['x'], legacyRow];
  assert.deepEqual(readLayout(rows), {
    columns: {
      name: 3,
      code: -1,
      description: -1,
      category: 4,
      price: 2,
      discount: -1,
      status: 0,
      link: 5,
      ...NO_FURTHER_PRICES,
      ...NO_QUANTITY,
      ...NO_COST,
    },
    units: { price: 'rial', discount: 'rial', purchase: 'rial', wholesale: 'rial', consumer: 'rial' },
    firstRow: 0,
  });
});

test('a price column headed in Toman holds Toman; any other price heading holds Rial', () => {
  const cases = [
    // header, units
    [['نام کالا', 'قیمت (تومان)'], { price: 'toman', discount: 'rial' }],
    [['نام کالا', 'قیمت (ریال)'], { price: 'rial', discount: 'rial' }],
    [['نام کالا', 'قیمت فروش', 'قیمت ویژه (تومان)'], { price: 'rial', discount: 'toman' }],
    [['نام کالا', 'قیمت فروش تومان', 'قیمت تخفیف دار به تومان'], { price: 'toman', discount: 'toman' }],
    // "تومان" in another column names no unit of the prices
    [['نام کالا تومان', 'قیمت'], { price: 'rial', discount: 'rial' }],
  ];
  for (const [header, units] of cases) {
    const { price, discount } = readLayout([header, ['x']]).units;
    assert.deepEqual({ price, discount }, units, header.join('|'));
  }
  const further = readLayout([['نام کالا', 'قیمت فروش (تومان)', 'قیمت خرید (تومان)', 'قیمت همکاری (ریال)'], ['x']]);
  assert.deepEqual(further.units, {
    price: 'toman',
    discount: 'rial',
    purchase: 'toman',
    wholesale: 'rial',
    consumer: 'rial',
  });
});

test('a header below the first 20 rows leaves the file to the legacy test', () => {
  const filler = Array.from({ length: 20 }, () => ['عنوان']);
  assert.throws(() => readLayout([...filler, ['نام کالا', 'قیمت']]), { message: IMPORT.noLayout });
  const withLegacy = [legacyRow, ...filler.slice(1), ['نام کالا', 'قیمت']];
  assert.equal(readLayout(withLegacy).firstRow, 0);
});

test('the legacy layout needs D, E and F filled in one of the first 8 rows', () => {
  const blank = ['', '', '', 'کالا', ' ', 'x'];
  assert.throws(() => readLayout([blank, blank]), { message: IMPORT.noLayout });
  const late = [...Array.from({ length: 8 }, () => blank), legacyRow];
  assert.throws(() => readLayout(late), { message: IMPORT.noLayout });
  assert.equal(readLayout([...Array.from({ length: 7 }, () => blank), legacyRow]).firstRow, 0);
});

test('a table of fewer than 2 rows has no data', () => {
  assert.throws(() => readLayout([]), { message: IMPORT.noData });
  assert.throws(() => readLayout([['نام کالا', 'قیمت']]), { message: IMPORT.noData });
});
