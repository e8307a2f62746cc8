// Price entry: the digits of a field, their grouping, and what a save writes for a field.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  tarneloPriceRaw,
  tarneloPriceFormat,
  priceFromText,
  priceFieldText,
  priceToSave,
  regroupAtCaret,
  deleteAcrossSeparator,
  unitFieldFormat,
  unitFieldBare,
  unitFieldAmount,
  unitFieldText,
} from '../../web/src/editor/price-text.js';

// A field's text with its caret written as "|".
const atCaret = (marked) => [marked.replace('|', ''), marked.indexOf('|')];
const marked = ({ text, caret }) => text.slice(0, caret) + '|' + text.slice(caret);

test('digits and grouping of what is typed or pasted', () => {
  const cases = [
    // typed, raw digits, grouped
    [undefined, '', ''],
    [null, '', ''],
    ['', '', ''],
    ['1500', '1500', '1,500'],
    ['1234567', '1234567', '1,234,567'],
    ['0012', '0012', '0,012'],
    ['12.5', '125', '125'],
    ['-30', '30', '30'],
    ['1 2a3', '123', '123'],
    ['1,500,0', '15000', '15,000'],
    ['۱۲۳۴۵', '12345', '12,345'], // Persian digits
    ['٩٨٧٦', '9876', '9,876'], // Arabic-Indic digits
    ['۱2٣', '123', '123'],
    [4500, '4500', '4,500'],
  ];
  for (const [typed, raw, grouped] of cases) {
    assert.equal(tarneloPriceRaw(typed), raw, `raw of ${typed}`);
    assert.equal(tarneloPriceFormat(typed), grouped, `format of ${typed}`);
  }
});

test('a field read as an amount: its digits, none as 0', () => {
  const cases = [
    ['', 0],
    ['0', 0],
    ['1,500', 1500],
    ['0012', 12],
    ['۲۰۰۰', 2000],
  ];
  for (const [text, amount] of cases) assert.equal(priceFromText(text), amount);
});

test('a stored amount as a field shows it', () => {
  const cases = [
    [undefined, '0'],
    [0, '0'],
    [1500, '1,500'],
    [1234.75, '1,234'],
    [-20, '0'],
    ['1200', '1,200'],
    ['abc', '0'],
    [1e21, '1,000,000,000,000,000,000,000'],
  ];
  for (const [stored, shown] of cases) assert.equal(priceFieldText(stored), shown, `${stored}`);
});

test('what a save writes: an untouched field keeps a stored amount it cannot show exactly', () => {
  const cases = [
    // field text, stored amount, typed in, written
    ['1234', 1234.75, false, 1234.75],
    ['1234', 1234.75, true, 1234],
    ['', 0.5, false, 0.5], // a "0" emptied by the focus is still untouched
    ['0', undefined, false, 0], // absent becomes 0
    ['1200', '1200', false, 1200], // a text amount becomes a number
    ['0', -5, false, 0],
    ['', 800, true, 0],
    ['9000', 800, true, 9000],
  ];
  for (const [text, stored, typed, written] of cases) {
    assert.equal(priceToSave(text, stored, typed), written, `${text} ${stored} ${typed}`);
  }
});

test('regrouping keeps the caret after the digit it followed', () => {
  const cases = [
    // the box after the browser's edit, then regrouped
    ['22,50,|000', '2,250|,000'], // a digit deleted in the middle
    ['22,95|0,000', '22,95|0,000'],
    ['22,9|50,000', '22,9|50,000'],
    ['1|22,750,000', '1|22,750,000'], // typed at the start
    ['22,750,0005|', '227,500,005|'], // typed at the end
    ['|2,750,000', '|2,750,000'],
    ['22,۱۲|000', '2,212|,000'], // a selection replaced with Persian digits
    ['1,0001,000|', '10,001,000|'], // pasted at the end
    ['abc|', '|'],
  ];
  for (const [edited, shown] of cases) assert.equal(marked(regroupAtCaret(...atCaret(edited))), shown, edited);
});

test('deleting a separator deletes the digit beyond it', () => {
  const cases = [
    // the box before the key, the key, the box after it (null: an ordinary deletion)
    ['22,|750,000', 'Backspace', '2|,750,000'],
    ['22|,750,000', 'Delete', '2,2|50,000'],
    ['1,|000', 'Backspace', '|000'],
    ['22,7|50,000', 'Backspace', null],
    ['|,000', 'Backspace', null],
    ['1,000|', 'Delete', null],
  ];
  for (const [before, key, after] of cases) {
    const edited = deleteAcrossSeparator(...atCaret(before), key === 'Backspace');
    assert.equal(edited && marked(edited), after, `${before} ${key}`);
  }
});

test('a Toman field: grouped whole Toman and one decimal, read as Rial', () => {
  const cases = [
    // typed, grouped, bare, Rial
    ['1234', '1,234', '1234', 12340],
    ['1234.5', '1,234.5', '1234.5', 12345],
    ['1,234.56', '1,234.5', '1234.5', 12345], // one decimal only
    ['۱۲۳۴٫۵', '1,234.5', '1234.5', 12345], // Persian digits and decimal sign
    ['12.', '12.', '12.', 120],
    ['.5', '.5', '.5', 5],
    ['1.2.3', '1.2', '1.2', 12], // a second sign is dropped
    ['', '', '', 0],
    ['-30', '30', '30', 300],
  ];
  for (const [typed, grouped, bare, rial] of cases) {
    assert.equal(unitFieldFormat(typed, 'toman'), grouped, `format ${typed}`);
    assert.equal(unitFieldBare(typed, 'toman'), bare, `bare ${typed}`);
    assert.equal(unitFieldAmount(typed, 'toman'), rial, `amount ${typed}`);
  }
  // In Rial a decimal sign is dropped, as always.
  assert.equal(unitFieldFormat('12.5', 'rial'), '125');
  assert.equal(unitFieldAmount('12.5', 'rial'), 125);
});

test('a stored amount as a Toman field shows it, and an untouched field keeps it', () => {
  const cases = [
    [125000, '12,500'],
    [12345, '1,234.5'],
    [7, '0.7'],
    [12345.75, '1,234.5'],
    [0, '0'],
    [undefined, '0'],
  ];
  for (const [stored, shown] of cases) assert.equal(unitFieldText(stored, 'toman'), shown, `${stored}`);
  assert.equal(priceToSave('1,234.5', 12345.75, false, 'toman'), 12345.75);
  assert.equal(priceToSave('1234.5', 12345.75, true, 'toman'), 12345);
  assert.equal(priceToSave('9000', 800, true, 'toman'), 90000);
});

test('a Toman field keeps the caret after the same digit or decimal sign', () => {
  const cases = [
    ['1,234.|', '1,234.|'], // the sign just typed: the tenth goes after it
    ['1,234.5|', '1,234.5|'],
    ['1,2345|.5', '12,345|.5'],
    ['1,2|4.5', '12|4.5'],
    ['۱۲۳۴٫|', '1,234.|'],
  ];
  for (const [edited, shown] of cases) {
    assert.equal(marked(regroupAtCaret(...atCaret(edited), 'toman')), shown, edited);
  }
  assert.equal(marked(deleteAcrossSeparator(...atCaret('1,|234.5'), true, 'toman')), '|234.5');
});
