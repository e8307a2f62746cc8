// The price unit: a stored Rial amount in the unit shown, an amount in the unit as the Rial to
// store, the text shown for an amount, and the unit a settings record asks for.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { unitOf, toUnit, fromUnit, formatInUnit, withUnit } from '../../web/src/price-unit.js';

test('stored Rial in the unit shown, and back', () => {
  const cases = [
    // stored Rial, in Toman, Toman text
    [125000, 12500, '۱۲٬۵۰۰'],
    [12345, 1234.5, '۱٬۲۳۴٫۵'], // whole Rial not divisible by 10
    [7, 0.7, '۰٫۷'],
    [12.5, 1.25, '۱٫۳'], // a fraction of a Rial: at most one decimal shown
    [11.5, 1.15, '۱٫۲'],
    [0, 0, '۰'],
    [undefined, 0, '۰'], // absent
    ['', 0, '۰'],
    ['abc', 0, '۰'],
    ['4500', 450, '۴۵۰'],
  ];
  for (const [rial, toman, text] of cases) {
    assert.equal(toUnit(rial, 'toman'), toman, `toUnit ${rial}`);
    assert.equal(formatInUnit(rial, 'toman'), text, `format ${rial}`);
    assert.equal(toUnit(rial, 'rial'), Number(rial || 0) || 0, `rial ${rial}`);
  }
  // Rial keeps the page's plain formatting, three decimals at most.
  assert.equal(formatInUnit(12.3456, 'rial'), '۱۲٫۳۴۶');
  assert.equal(formatInUnit(undefined, 'rial'), '۰');
});

test('an amount in the unit as the Rial to store', () => {
  const cases = [
    // amount, unit, Rial
    [1234.5, 'toman', 12345],
    [1.15, 'toman', 11.5], // no binary noise: not 11.499999999999998
    [0.1, 'toman', 1],
    [12500, 'toman', 125000],
    [0, 'toman', 0],
    [undefined, 'toman', 0],
    [1.15, 'rial', 1.15],
    [undefined, 'rial', 0],
  ];
  for (const [value, unit, rial] of cases) assert.equal(fromUnit(value, unit), rial, `${value} ${unit}`);
  for (const rial of [1, 7, 12345, 99999999999, 12.5, 0.3]) {
    assert.equal(fromUnit(toUnit(rial, 'toman'), 'toman'), rial, `round trip ${rial}`);
  }
});

test('the unit a settings record asks for, and headings that name it', () => {
  assert.equal(unitOf({ priceUnit: 'toman' }), 'toman');
  for (const settings of [{ priceUnit: 'rial' }, {}, { priceUnit: 'TOMAN' }, null, undefined]) {
    assert.equal(unitOf(settings), 'rial', JSON.stringify(settings));
  }
  assert.equal(withUnit('قیمت', 'rial'), 'قیمت (ریال)');
  assert.equal(withUnit('قیمت', 'toman'), 'قیمت (تومان)');
});
