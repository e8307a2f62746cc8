// The search's folding: letters, digits, half-spaces, tatweel and diacritics; and the same rule as
// the catalogue carries it, run from its source text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { foldForSearch, foldScript, foldedKey } from '../../web/src/persian-text.js';
import { filterProducts } from '../../web/src/product-set-rules.js';

// Pairs that fold alike, and pairs that must not.
const SAME = [
  ['علي', 'علی'], // Arabic yeh
  ['مصطفى', 'مصطفی'], // alef maksura
  ['كابل', 'کابل'], // Arabic kaf
  ['۱۲۳', '123'], // Persian digits
  ['١٢٣', '123'], // Arabic-Indic digits
  ['می شود', 'میشود'], // a space between two letters
  ['می‌شود', 'میشود'], // a half-space
  ['می  شود', 'می‌شود'],
  ['کـــابل', 'کابل'], // tatweel
  ['مُحَمَّد', 'محمد'], // diacritics
  ['قرآن', 'قرآن'],
  ['LAMP', 'lamp'],
];
const DIFFERENT = [
  ['lamp x', 'lampx'], // Latin blanks stay
  ['کابل 12', 'کابل12'], // a blank between a letter and a digit stays
  ['کابل ', 'کابل'], // a trailing blank stays
  ['ک', 'گ'],
];

test('folding: what a Persian user types finds what is stored', () => {
  for (const [a, b] of SAME) assert.equal(foldForSearch(a), foldForSearch(b), `${a} ~ ${b}`);
  for (const [a, b] of DIFFERENT) assert.notEqual(foldForSearch(a), foldForSearch(b), `${a} !~ ${b}`);
  assert.equal(foldForSearch('Lamp X-12'), 'lamp x-12', 'a Latin text is only lower-cased');
});

test('the catalogue folds by the same rule, from the source text it carries', () => {
  const fold = new Function(`${foldScript('fold')}\nreturn fold;`)();
  for (const text of [...SAME, ...DIFFERENT].flat()) assert.equal(fold(text), foldForSearch(text), text);
});

test('the list finds across letters, digits and half-spaces, in every searched field', () => {
  const products = [
    { id: 1, name: 'لامپ كم‌مصرف', sku: '123', category: 'روشنايي' },
    { id: 2, name: 'کابل', sku: 'K-۴۵', description: 'مي شود خم كرد' },
    { id: 3, name: 'Lamp', sku: 'L-1' },
  ];
  const found = (q) => filterProducts(products, { q }).map((p) => p.id);
  const cases = [
    ['کم مصرف', [1]],
    ['کممصرف', [1]],
    ['۱۲۳', [1]],
    ['روشنایی', [1]],
    ['k-45', [2]],
    ['می‌شود خم کرد', [2]],
    ['  lamp ', [3]],
    ['لامپ', [1]],
    ['lamp k', []],
  ];
  for (const [q, ids] of cases) assert.deepEqual(found(q), ids, q);
});

test("a key: the search's fold with spacing made plain, so codes, names and categories compare as a person reads them", () => {
  const same = [
    ['۱۰۰۱', '1001'],
    ['١٠٠١', ' 1001 '],
    ['مکمل ويتامين', 'مکمل ویتامین'],
    ['مکمل\u200Cویتامین', 'مکمل  ویتامین'],
    ['\uFEFFکرم\u200Fمو', 'کرم مو'],
    ['Lamp\tX', 'lamp x'],
    ['کابل 12', 'كابل  ۱۲'],
  ];
  const different = [
    ['lamp x', 'lampx'],
    ['کابل 12', 'کابل12'],
    ['1001', '10010'],
  ];
  for (const [a, b] of same) assert.equal(foldedKey(a), foldedKey(b), `${a} | ${b}`);
  for (const [a, b] of different) assert.notEqual(foldedKey(a), foldedKey(b), `${a} | ${b}`);
  assert.equal(foldedKey(undefined), '');
});
