// The CSV reader's rules: encodings, the separator, RFC 4180 quoting, and the rows it hands on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readCsvTable, separatorOf } from '../../web/src/excel/csv-read.js';

const utf8 = (text) => new TextEncoder().encode(text);
const withBom = (bytes, bom) => new Uint8Array([...bom, ...bytes]);
function utf16(text, bigEndian = false) {
  const bytes = [];
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    bytes.push(...(bigEndian ? [code >> 8, code & 0xff] : [code & 0xff, code >> 8]));
  }
  return new Uint8Array(bytes);
}
// "نام کالا" and "كيك" in Windows-1256 (its yeh and kaf are the Arabic letters).
const CP1256_NAME = [0xe4, 0xc7, 0xe3, 0x20, 0x98, 0xc7, 0xe1, 0xc7];
const CP1256_CAKE = [0xdf, 0xed, 0xdf];

test('encodings: UTF-8 with and without a mark, UTF-16 after its mark, else Windows-1256', () => {
  const text = 'نام کالا,قیمت\r\nکیک,۱۲۰۰\r\n';
  const expected = [
    ['نام کالا', 'قیمت'],
    ['کیک', '۱۲۰۰'],
  ];
  const cases = [
    ['UTF-8', utf8(text)],
    ['UTF-8 with a mark', withBom(utf8(text), [0xef, 0xbb, 0xbf])],
    ['UTF-16 LE', withBom(utf16(text), [0xff, 0xfe])],
    ['UTF-16 BE', withBom(utf16(text, true), [0xfe, 0xff])],
  ];
  for (const [name, bytes] of cases) assert.deepEqual(readCsvTable(bytes.buffer).rows, expected, name);
  const legacy = new Uint8Array([...CP1256_NAME, 0x2c, 0x31, 0x0d, 0x0a, ...CP1256_CAKE, 0x2c, 0x32]);
  assert.deepEqual(readCsvTable(legacy.buffer).rows, [
    ['نام کالا', '1'],
    ['\u0643\u064A\u0643', '2'],
  ]);
});

test('files that are no CSV text are refused with a Persian reason', () => {
  const cases = [
    ['UTF-16 without its mark', utf16('نام,قیمت\n'), /متنی CSV نیست/],
    ['a picture', new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d]), /متنی CSV نیست/],
    ['UTF-16 cut in the middle of a character', new Uint8Array([0xff, 0xfe, 0x41, 0x00, 0x42]), /UTF-16/],
    ['a quote never closed', utf8('نام,قیمت\n"کیک,1\nچای,2\n'), /ردیف ۲ .*نقل‌قول/],
  ];
  for (const [name, bytes, message] of cases) assert.throws(() => readCsvTable(bytes.buffer), { message }, name);
});

test('the separator splits the first line holding any into the most fields; a comma wins a tie', () => {
  const cases = [
    ['a,b,c', ','],
    ['a;b;c', ';'],
    ['a\tb\tc', '\t'],
    ['a;b,c;d', ';'],
    ['a;b,c', ','],
    ['a', ','],
    ['\n  \r\na\tb', '\t'],
    ['"a;b;c",d', ','],
    ['"x\ny;z;w",a\tb', ','],
    ['a,b\nc;d;e;f', ','],
    // An accounting program's title and date above its header.
    ['گزارش موجودی کالا\r\nتاریخ: ۱۴۰۵/۰۹/۲۷\r\n\r\nکد;نام;قیمت\r\n1;a;1,250,000', ';'],
  ];
  for (const [text, separator] of cases) assert.equal(separatorOf(text), separator, JSON.stringify(text));
});

test('quoting: separators, doubled quotes and line breaks inside quoted fields', () => {
  const cases = [
    ['a,"b,c",d', [['a', 'b,c', 'd']]],
    ['"say ""hi""",x', [['say "hi"', 'x']]],
    [
      '"two\r\nlines",x\r\ny,z',
      [
        ['two\r\nlines', 'x'],
        ['y', 'z'],
      ],
    ],
    ['"",x', [['', 'x']]],
    ['a;"1,5";c', [['a', '1,5', 'c']]],
    [' a , b ', [[' a ', ' b ']]],
    [
      'a,b\rc,d\r',
      [
        ['a', 'b'],
        ['c', 'd'],
      ],
    ],
  ];
  for (const [text, rows] of cases) assert.deepEqual(readCsvTable(utf8(text).buffer).rows, rows, JSON.stringify(text));
});

test('rows are numbered by record; records of empty fields are left out', () => {
  const table = readCsvTable(utf8('نام,قیمت\n"چند\nخطی",1\n\n,\nآخر,2\n').buffer);
  assert.deepEqual(table.rows, [
    ['نام', 'قیمت'],
    ['چند\nخطی', '1'],
    ['آخر', '2'],
  ]);
  assert.deepEqual(table.rowNumbers, [1, 2, 5]);
  assert.deepEqual([table.hyperlinks, [...table.targets]], [[], []]);
  assert.deepEqual(readCsvTable(new ArrayBuffer(0)).rows, []);
});
