// Merging worksheet rows into the product list: prices, statuses, matching and the fields written.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readPrice, readStatus, mergeRows, isFlood } from '../../web/src/excel/xlsx-merge.js';
import { readQuantity } from '../../web/src/excel/cell-number.js';
import { readLayout } from '../../web/src/excel/xlsx-layout.js';
import { AVAILABLE, UNAVAILABLE, DEFAULT_CATEGORY } from '../../web/src/product.js';

test('price cells', () => {
  const cases = [
    ['1500', 1500],
    ['1,500', 1500],
    ['1\u060C500', 1500],
    ['1 500', 1500],
    ['\u00A01 500 000\t', 1500000],
    ['12.5', 12.5],
    ['+7', 7],
    ['1e3', 1000],
    ['-5', 0],
    ['   ', 0],
    // Text that is no number is no price (the product keeps its own).
    ['abc', null],
    ['12abc', null],
    ['0x10', null],
    ['1.2.3', null],
    ['تماس بگیرید', null],
    ['ریال', null],
    // Persian and Arabic-Indic digits with their separators read as the same number.
    ['۱۲۵٬۰۰۰', 125000],
    ['١٢٣', 123],
    ['۱۲٫۵', 12.5],
    ['۱,۲۵۰', 1250],
    // A unit word at either end, any letter case, with or without blanks; Toman is 10 Rial.
    ['2,900,000 ریال', 2900000],
    ['۴۸۰٬۰۰۰ ریال', 480000],
    ['ریال 2900000', 2900000],
    ['2900000ریال', 2900000],
    ['\u00A0۱۲۰ ريال ', 120],
    ['290,000 تومان', 2900000],
    ['تومان ۴۸٬۰۰۰', 480000],
    ['۴۸۰۰۰ت', 480000],
    ['ت 12.5', 125],
    ['1500 IRR', 1500],
    ['irr 1500', 1500],
    ['1500 Irr', 1500],
    ['-5 تومان', 0],
    ['12 ریال 5', null],
    ['12 دلار', null],
  ];
  for (const [text, expected] of cases) assert.equal(readPrice(text), expected, JSON.stringify(text));
});

test('status cells, with column B backing up an empty or formula status', () => {
  const cases = [
    // [status cell, column B, status]
    ['موجود', '', AVAILABLE],
    ['ناموجود', '', UNAVAILABLE],
    ['فعلا ناموجود است', '', UNAVAILABLE],
    ['0', '', UNAVAILABLE],
    ['2', '', UNAVAILABLE],
    ['FALSE', '', UNAVAILABLE],
    ['False', '', UNAVAILABLE],
    ['1', '', AVAILABLE],
    ['true', '', AVAILABLE],
    ['بله', '2', AVAILABLE],
    // The two parts of the word apart, by spaces or a joiner.
    ['نا موجود', '', UNAVAILABLE],
    ['نا\u200Cموجود', '', UNAVAILABLE],
    [' نا  \u200C موجود ', '', UNAVAILABLE],
    ['کالا نا موجود', '', UNAVAILABLE],
    ['آشنا موجود', '', AVAILABLE],
    ['', '2', UNAVAILABLE],
    ['', '1', AVAILABLE],
    ['', '', AVAILABLE],
    ['  ', '2', UNAVAILABLE],
    ['=IF(B2=2,"x","y")', '2', UNAVAILABLE],
    ['=IF(B2=2,"x","y")', '1', AVAILABLE],
    ['', '7', AVAILABLE],
    // Persian and Arabic-Indic digits read as their ASCII twins.
    ['۰', '', UNAVAILABLE],
    ['٢', '', UNAVAILABLE],
    ['۱', '', AVAILABLE],
    ['', '۲', UNAVAILABLE],
    ['', '١', AVAILABLE],
  ];
  for (const [cell, b, expected] of cases) assert.equal(readStatus(cell, b), expected, JSON.stringify([cell, b]));
});

// A worksheet with a header row: code A, name B, description C, category D, price E, discount F,
// status G, link H.
const HEADER = ['کد کالا', 'نام کالا', 'توضیحات', 'دستهبندی', 'قیمت فروش', 'قیمت تخفیفدار', 'وضعیت', 'لینک محصول'];

function merge(products, dataRows, { header = HEADER, links = new Map() } = {}) {
  const rows = [header, ...dataRows];
  const shifted = new Map([...links].map(([r, l]) => [r + 1, l]));
  return mergeRows(products, rows, readLayout(rows), shifted);
}

test('a row updates the product with its code before the one with its name', () => {
  const products = [
    { id: 1, sku: 'A-1', name: 'اول', price: 10 },
    { id: 2, sku: 'B-2', name: 'دوم', price: 20 },
  ];
  const { counts } = merge(products, [['a-1', 'دوم', '', '', '15']]);
  assert.deepEqual(counts, { added: 0, updated: 1, skipped: 0 });
  assert.equal(products.length, 2);
  assert.deepEqual([products[0].name, products[0].price, products[0].sku], ['دوم', 15, 'a-1']);
  assert.equal(products[1].price, 20);
});

test('a price cell that reads as no number keeps the price; a new product then has none', () => {
  const products = [{ id: 1, sku: 'A', name: 'اول', price: 10, discountPrice: 9 }];
  merge(products, [
    ['A', 'اول', '', '', 'تماس بگیرید', '۲۰ تومان'],
    ['B', 'دوم', '', '', 'ریال', 'abc'],
  ]);
  assert.deepEqual([products[0].price, products[0].discountPrice], [10, 200]);
  assert.ok(!('price' in products[1]) && !('discountPrice' in products[1]), JSON.stringify(products[1]));
});

test('names match across letter case, spacing and joiners; a code without a match falls back on the name', () => {
  const products = [{ id: 1, sku: '', name: 'Lamp  نور\u200Cافشان', price: 1 }];
  const { counts } = merge(products, [['NEW-CODE', 'lamp نور افشان', '', '', '2']]);
  assert.deepEqual(counts, { added: 0, updated: 1, skipped: 0 });
  assert.equal(products[0].sku, 'NEW-CODE');
  assert.equal(products[0].name, 'lamp نور افشان');
});

test('Arabic and Persian yeh and kaf match one product by code and by name; the row text is stored', () => {
  const cases = [
    // [stored code, stored name, row code, row name]
    ['', 'کیک شکلاتی', '', 'كيك شكلاتي'],
    ['', 'كيك شكلاتى', '', 'کیک شکلاتی'],
    ['کی-۱', 'الف', 'كي-۱', 'ب'],
    ['KY', 'چای', 'ky', 'چاى'],
    // Digits of either keyboard, half-spaces and spacing between letters.
    ['1001', 'الف', '۱۰۰۱', 'ب'],
    ['١٠٠٢', 'الف', '1002', 'ب'],
    ['', 'شامپو ۲۵۰ میل', '', 'شامپو 250 ميل'],
    ['', 'می‌شود', '', 'می شود'],
  ];
  for (const [sku, name, rowCode, rowName] of cases) {
    const products = [{ id: 1, sku, name }];
    const { counts } = merge(products, [[rowCode, rowName]]);
    assert.deepEqual(counts, { added: 0, updated: 1, skipped: 0 }, rowName);
    assert.deepEqual([products.length, products[0].name, products[0].sku], [1, rowName, rowCode || sku]);
  }
});

test('of several products with the same name, the first in the list is updated', () => {
  const products = [
    { id: 5, name: 'همنام' },
    { id: 3, name: 'همنام' },
  ];
  merge(products, [['', 'همنام', '', '', '9']]);
  assert.equal(products[0].price, 9);
  assert.equal(products[1].price, undefined);
});

test('two rows with the same code: the first adds the product, the second updates it', () => {
  const products = [{ id: 1, sku: 'X', name: 'قدیمی' }];
  const { counts, written } = merge(products, [
    ['N1', 'تازه', '', '', '100'],
    ['n1', 'تازه ۲', '', '', '200'],
  ]);
  assert.deepEqual(counts, { added: 1, updated: 1, skipped: 0 });
  assert.equal(products.length, 2);
  assert.deepEqual([products[1].name, products[1].price], ['تازه ۲', 200]);
  assert.deepEqual(written, [products[1]]);
});

test('rows see the names and codes that earlier rows gave', () => {
  const products = [
    { id: 1, sku: 'K', name: 'قبلی' },
    { id: 2, sku: 'L', name: 'نام نو' },
  ];
  // Row 1 renames product 1; row 2 (no code) then finds it by its new name before product 2,
  // and row 3's old name no longer matches anything.
  const { counts } = merge(products, [
    ['K', 'نام نو'],
    ['', 'نام نو', '', '', '7'],
    ['', 'قبلی'],
  ]);
  assert.deepEqual(counts, { added: 1, updated: 2, skipped: 0 });
  assert.equal(products[0].price, 7);
  assert.equal(products[1].price, undefined);
  assert.equal(products[2].name, 'قبلی');
});

test('a new product: next id, only the fields the row supplies, defaults for the rest', () => {
  const products = [{ id: 2 }, { id: '9' }, { id: 'x' }];
  merge(products, [
    ['', 'کالای نو'],
    ['C7', 'دومی', 'شرح', ' ابزار ', ' ', '', 'ناموجود', ' shop.ir/p '],
  ]);
  assert.deepEqual(products[3], {
    id: 10,
    imageName: '',
    imageData: '',
    name: 'کالای نو',
    sku: '',
    description: '',
    category: DEFAULT_CATEGORY,
    status: AVAILABLE,
    stock: 1,
  });
  assert.deepEqual(products[4], {
    id: 11,
    imageName: '',
    imageData: '',
    name: 'دومی',
    sku: 'C7',
    description: 'شرح',
    category: 'ابزار',
    price: 0,
    status: UNAVAILABLE,
    stock: 0,
    url: 'shop.ir/p',
  });
});

test('an existing product keeps what the row leaves empty, but an empty description clears it', () => {
  const before = {
    id: 1,
    sku: 'S',
    name: 'کالا',
    description: 'قدیمی',
    category: 'ابزار',
    price: 50,
    discountPrice: 40,
    url: 'a.ir',
    status: UNAVAILABLE,
    stock: 0,
    purchasePrice: 30,
    imageData: 'data:',
    extra: 'kept',
  };
  const products = [{ ...before }];
  merge(products, [['', 'کالا', '', '', '', '', '', '']]);
  assert.deepEqual(products[0], { ...before, description: '', status: AVAILABLE, stock: 1 });
});

test('purchase, partner and consumer prices are read from their own columns, by the sale price rules', () => {
  const header = ['کد کالا', 'نام کالا', 'قیمت فروش', 'قیمت خرید', 'قیمت همکاری', 'قیمت مصرف‌کننده'];
  const before = { id: 1, sku: 'A', name: 'a', price: 5, purchasePrice: 1, wholesalePrice: 2, consumerPrice: 3 };
  const products = [{ ...before }];
  merge(
    products,
    [
      ['A', 'a', '6', '1,100', '', '  '],
      ['B', 'b', '', '-4', '۲۰۰', '7'],
    ],
    { header },
  );
  assert.deepEqual(
    products.map(({ price, purchasePrice, wholesalePrice, consumerPrice }) => [
      price,
      purchasePrice,
      wholesalePrice,
      consumerPrice,
    ]),
    [
      [6, 1100, 2, 0],
      [undefined, 0, 200, 7],
    ],
  );
  // Without their columns the further prices stay as they are.
  merge(products, [['A', 'a', '8']], { header: ['کد کالا', 'نام کالا', 'قیمت'] });
  assert.deepEqual([products[0].price, products[0].purchasePrice, products[0].consumerPrice], [8, 1100, 0]);
});

test('a price cell of spaces sets 0, an absent or empty one leaves the price', () => {
  const products = [{ id: 1, sku: 'A', name: 'a', price: 5, discountPrice: 4 }];
  merge(products, [['A', 'a', '', '', '  ', '']]);
  assert.deepEqual([products[0].price, products[0].discountPrice], [0, 4]);
});

test('prices under a Toman heading are stored in Rial, ten times the cell; a unit word in the cell wins', () => {
  const header = ['کد کالا', 'نام کالا', 'قیمت (تومان)', 'قیمت ویژه'];
  const products = [{ id: 1, sku: 'A', name: 'a', price: 5 }];
  const rows = [
    ['A', 'a', '1,234.5', '900'],
    ['B', 'b', '۱۲۵٬۰۰۰', ''],
    ['C', 'c', '100 تومان', '50 تومان'],
    ['D', 'd', '7000 ریال', ''],
  ];
  merge(products, rows, { header });
  assert.deepEqual(
    products.map((p) => [p.price, p.discountPrice]),
    [
      [12345, 900],
      [1250000, undefined],
      [1000, 500],
      [7000, undefined],
    ],
  );
  assert.equal(readPrice('1.15', 'toman'), 11.5);
});

test('without a status column the status stays, and a product without one becomes available', () => {
  const header = ['کد کالا', 'نام کالا', 'قیمت'];
  const products = [
    { id: 1, sku: 'A', name: 'a', status: UNAVAILABLE, stock: 0 },
    { id: 2, sku: 'B', name: 'b' },
  ];
  merge(
    products,
    [
      ['A', 'a'],
      ['B', 'b'],
    ],
    { header },
  );
  assert.deepEqual([products[0].status, products[0].stock], [UNAVAILABLE, 0]);
  assert.deepEqual([products[1].status, products[1].stock], [AVAILABLE, 1]);
});

test('an empty status falls back on column B, whatever column B holds', () => {
  const header = ['نام کالا', 'کد کالا', 'قیمت', 'وضعیت'];
  const products = [];
  merge(
    products,
    [
      ['دو', '2'],
      ['یک', '1'],
      ['هفت', '7'],
    ],
    { header },
  );
  assert.deepEqual(
    products.map((p) => p.status),
    [UNAVAILABLE, AVAILABLE, AVAILABLE],
  );
});

test('the link is the hyperlink on the link cell when it has one, else the cell text', () => {
  const products = [];
  const links = new Map([[0, ' https://shop.ir/p/1 ']]);
  merge(
    products,
    [
      ['1', 'یک', '', '', '', '', '', 'مشاهده محصول'],
      ['2', 'دو', '', '', '', '', '', 'shop.ir/p/2'],
      ['3', 'سه', '', '', '', '', '', ''],
    ],
    { links },
  );
  assert.deepEqual(
    products.map((p) => p.url),
    ['https://shop.ir/p/1', 'shop.ir/p/2', undefined],
  );
});

test('rows without a name are skipped; rows above the first data row are not counted', () => {
  const rows = [['لیست'], HEADER, ['A', ''], ['B', '  '], [], ['C', 'سه']];
  const { counts } = mergeRows([], rows, readLayout(rows));
  assert.deepEqual(counts, { added: 1, updated: 0, skipped: 3 });
});

test('a legacy sheet reads status A, price C, name D, category E and link F', () => {
  const rows = [
    ['ناموجود', '', '1,200', 'چراغ', 'روشنایی', 'shop.ir/1'],
    [],
    ['=A1', '2', '900', 'پریز', 'برق', 'shop.ir/2'],
  ];
  const products = [];
  const { counts } = mergeRows(products, rows, readLayout(rows));
  assert.deepEqual(counts, { added: 2, updated: 0, skipped: 1 });
  assert.deepEqual(
    products.map((p) => [p.name, p.price, p.category, p.url, p.status]),
    [
      ['چراغ', 1200, 'روشنایی', 'shop.ir/1', UNAVAILABLE],
      ['پریز', 900, 'برق', 'shop.ir/2', UNAVAILABLE],
    ],
  );
});

test('a quantity column: the number is kept, and more than none is available', () => {
  const header = ['کد کالا', 'نام کالا', 'قیمت فروش', 'موجودی'];
  const products = [
    { id: 1, sku: 'A', name: 'a', status: AVAILABLE, stock: 1 },
    { id: 2, sku: 'B', name: 'b', status: UNAVAILABLE, stock: 0, quantity: 4 },
  ];
  merge(
    products,
    [
      ['A', 'a', '', '0'],
      ['B', 'b', '', '2'],
      ['C', 'c', '', '۳۶'],
      ['D', 'd', '', '-1'],
      ['E', 'e', '', ''],
    ],
    { header },
  );
  assert.deepEqual(
    products.map((p) => [p.sku, p.status, p.stock, p.quantity]),
    [
      ['A', UNAVAILABLE, 0, 0],
      ['B', AVAILABLE, 1, 2],
      ['C', AVAILABLE, 1, 36],
      ['D', UNAVAILABLE, 0, -1],
      // An empty cell says nothing of the stock: no quantity, and the status rule's "available".
      ['E', AVAILABLE, 1, undefined],
    ],
  );
  // A file without the column leaves the quantity as it is; a status heading keeps the status rules.
  merge(products, [['B', 'b', '5']], { header: ['کد کالا', 'نام کالا', 'قیمت فروش'] });
  merge(products, [['C', 'c', '', '2']], { header: ['کد کالا', 'نام کالا', 'قیمت فروش', 'وضعیت'] });
  assert.deepEqual([products[1].quantity, products[2].quantity, products[2].status], [2, 36, UNAVAILABLE]);
});

test('quantity cells: any digits, separators and a sign before or after', () => {
  const cases = [
    ['0', 0],
    ['36', 36],
    ['-1', -1],
    ['۳۶', 36],
    ['٣٦', 36],
    ['1,200', 1200],
    ['۱٬۲۰۰', 1200],
    ['2.5', 2.5],
    ['۲٫۵', 2.5],
    ['3-', -3],
    ['+4', 4],
    ['\u22127', -7],
    ['-0', 0],
    [' 12 ', 12],
    ['', null],
    ['-', null],
    ['موجود', null],
    ['12 عدد', null],
    ['--3', null],
    ['-3-', null],
  ];
  for (const [text, expected] of cases) assert.equal(readQuantity(text), expected, JSON.stringify(text));
});

test('a file without a sale price column never reads the discount as the sale price', () => {
  const header = ['کد کالا', 'نام کالا', 'قیمت مصرف کننده', 'قیمت تخفیف دار'];
  const products = [];
  merge(
    products,
    [
      ['A', 'a', '1000', '900'],
      ['B', 'b', '2000', ''],
    ],
    { header },
  );
  assert.deepEqual(
    products.map((p) => [p.price, p.consumerPrice, p.discountPrice]),
    [
      [1000, 1000, 900],
      [2000, 2000, undefined],
    ],
  );
});

test('an import asks first when it adds more than 500 products and more than the list holds', () => {
  const cases = [
    // [added, stored, asks]
    [500, 0, false],
    [501, 0, true],
    [501, 500, true],
    [501, 501, false],
    [8000, 7999, true],
    [8000, 8000, false],
    [0, 0, false],
  ];
  for (const [added, stored, asks] of cases) assert.equal(isFlood(added, stored), asks, `${added} ${stored}`);
});
