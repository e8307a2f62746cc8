import { test } from 'node:test';
import assert from 'node:assert/strict';
import { scannedProduct, typedOnLatinKeys } from '../../web/src/list/scan-rules.js';

const PRODUCTS = [
  { id: 1, sku: '6260123456785' },
  { id: 2, sku: 'AB-12' },
  { id: 3, sku: 'ab-123' },
  { id: 4, sku: 'pk-45' },
  { id: 5, sku: 'DUP' },
  { id: 6, sku: 'dup' },
  { id: 7, name: 'no code' },
  { id: 8, sku: 'حن' },
];

test('a scanned text finds the one product with that code', () => {
  const cases = [
    ['Latin digits', '6260123456785', 1],
    ['Persian digits fold', '۶۲۶۰۱۲۳۴۵۶۷۸۵', 1],
    ["blanks around are the scanner's", ' AB-12 ', 2],
    ['a code that is the start of another is still its own', 'ab-12', 2],
    ['letters under the Persian layout', 'حن-۴۵', 4],
    ['Shift letters under the Persian layout', 'ؤ\u200C-۱۲۳', 3],
    ['a Persian text that is a code as typed wins', 'حن', 8],
    ['two products share the code', 'dup', null],
    ['a part of a code is no code', 'pk-4', null],
    ['nothing typed', '  ', null],
  ];
  for (const [label, typed, id] of cases) assert.equal(scannedProduct(PRODUCTS, typed)?.id ?? null, id, label);
});

test('the Persian layout read back key for key, other characters kept', () => {
  assert.equal(typedOnLatinKeys('ضصث-شسی/ظطز۱'), 'qwe-asd/zxc۱');
});
