import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  EAN13,
  UPCA,
  EAN8,
  CODE128,
  barcodeOf,
  code128Values,
  hasValidCheckDigit,
  symbologyOf,
  barcodeText,
} from '../../web/src/labels/barcode.js';
import { moduleWidth, barcodeSvg, THERMAL_DOT } from '../../web/src/labels/barcode-svg.js';

test('GS1 check digits of published codes', () => {
  for (const [code, valid] of [
    ['4006381333931', true],
    ['5901234123457', true],
    ['036000291452', true],
    ['96385074', true],
    ['4006381333932', false],
    ['036000291453', false],
    ['96385075', false],
  ]) {
    assert.equal(hasValidCheckDigit(code), valid, code);
  }
});

test('the symbology each code is drawn in', () => {
  for (const [code, symbology, text] of [
    ['4006381333931', EAN13],
    ['۴۰۰۶۳۸۱۳۳۳۹۳۱', EAN13, '4006381333931'],
    ['٠٣٦٠٠٠٢٩١٤٥٢', UPCA, '036000291452'],
    ['036000291452', UPCA],
    ['96385074', EAN8],
    [' 96385074 ', EAN8, '96385074'],
    ['4006381333932', CODE128],
    ['036000291453', CODE128],
    ['96385075', CODE128],
    ['12345', CODE128],
    ['00000000000000', CODE128],
    ['TR-۱۰۲۴', CODE128, 'TR-1024'],
    ['a b~{}', CODE128],
    ['', null],
    ['   ', null],
    [null, null],
    ['کالا۱', null],
    ['TR\t1', null],
    ['café', null],
  ]) {
    const folded = barcodeText(code);
    assert.equal(symbologyOf(folded), symbology, String(code));
    if (text) assert.equal(folded, text);
    assert.equal(barcodeOf(code)?.symbology ?? null, symbology);
  }
});

test('Code 128 takes the fewest symbols, switching to pairs of digits only where it saves one', () => {
  const B = 104;
  const C = 105;
  const toB = 100;
  const toC = 99;
  for (const [text, values] of [
    ['1', [B, 17]],
    ['12', [C, 12]],
    ['123456', [C, 12, 34, 56]],
    ['0000', [C, 0, 0]],
    // Both mixes take four symbols: the code stays in set B until a switch saves one.
    ['12345', [B, 17, toC, 23, 45]],
    ['AB12', [B, 33, 34, 17, 18]],
    ['AB1234', [B, 33, 34, toC, 12, 34]],
    ['1234AB', [C, 12, 34, toB, 33, 34]],
    ['TR-1024', [B, 52, 50, 13, toC, 10, 24]],
    ['A1234B', [B, 33, 17, 18, 19, 20, 34]],
    ['A123456B', [B, 33, toC, 12, 34, 56, toB, 34]],
    ['PJJ123C', [B, 48, 42, 42, 17, 18, 19, 35]],
  ]) {
    assert.deepEqual(code128Values(text), values, text);
  }
});

// Every symbol of a Code 128 barcode is 11 modules, three bars and three spaces, with an even
// number of bar modules: a slip in the width table breaks one of these.
function code128Symbols(modules) {
  assert.equal((modules.length - 13) % 11, 0);
  assert.equal(modules.slice(-13), '1100011101011', 'the stop pattern');
  const symbols = [];
  for (let at = 0; at < modules.length - 13; at += 11) symbols.push(modules.slice(at, at + 11));
  return symbols;
}

test('Code 128 symbols are well formed and distinct over every printable character and digit pair', () => {
  // Led by a letter: outer blanks are not part of a code.
  const printable = `A${Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join('')}`;
  const pairs = Array.from({ length: 100 }, (_, i) => String(i).padStart(2, '0')).join('');
  const seen = new Map();
  for (const text of [printable, pairs]) {
    const barcode = barcodeOf(text);
    const values = [...code128Values(text)];
    const symbols = code128Symbols(barcode.modules);
    assert.equal(symbols.length, values.length + 1, 'data and one check symbol');
    for (const [i, symbol] of symbols.slice(0, -1).entries()) {
      assert.match(symbol, /^1+0+1+0+1+0+$/, symbol);
      assert.equal([...symbol].filter((m) => m === '1').length % 2, 0, `even bar modules: ${symbol}`);
      const before = seen.get(symbol);
      assert.ok(before === undefined || before === values[i], `one pattern, one value: ${symbol}`);
      seen.set(symbol, values[i]);
    }
  }
  assert.equal(new Set(seen.values()).size, seen.size);
});

test('the check symbol is the weighted sum of the start and data values modulo 103', () => {
  // Start B, P J J 1 2 3 C: (104 + 48 + 2·42 + 3·42 + 4·17 + 5·18 + 6·19 + 7·35) mod 103 = 55.
  const symbols = code128Symbols(barcodeOf('PJJ123C').modules);
  const check = code128Symbols(barcodeOf('W').modules)[1];
  // "W" is value 55 in set B: its pattern is the one the check symbol must have.
  assert.equal(symbols.at(-1), check);
});

test('EAN and UPC bars: lengths, guards and quiet zones of each standard', () => {
  for (const [code, symbology, length, quiet] of [
    ['4006381333931', EAN13, 95, [11, 7]],
    ['036000291452', UPCA, 95, [9, 9]],
    ['96385074', EAN8, 67, [7, 7]],
    ['TR-1024', CODE128, 11 * 8 + 13, [10, 10]],
  ]) {
    const barcode = barcodeOf(code);
    assert.equal(barcode.symbology, symbology);
    assert.equal(barcode.modules.length, length, code);
    assert.deepEqual(barcode.quiet, quiet);
    assert.match(barcode.modules, /^1.*1$/, 'bars at both ends');
    if (symbology !== CODE128) {
      assert.equal(barcode.modules.slice(0, 3), '101');
      assert.equal(barcode.modules.slice(-3), '101');
      const middle = (length - 5) / 2;
      assert.equal(barcode.modules.slice(middle, middle + 5), '01010');
    }
  }
  // UPC-A is EAN-13 with a leading zero, bar for bar.
  assert.equal(barcodeOf('036000291452').modules, barcodeOf('0036000291452').modules);
});

test('module width: whole thermal dots while the code fits, narrower only for a code too long', () => {
  for (const [count, available, expected] of [
    [113, 67, 3 * THERMAL_DOT],
    [113, 40, 2 * THERMAL_DOT],
    [113, 113 * 2 * THERMAL_DOT, 2 * THERMAL_DOT],
    [300, 30, 0.1],
  ]) {
    assert.ok(Math.abs(moduleWidth(count, available) - expected) < 1e-9, `${count} in ${available}`);
  }
});

test('the barcode is drawn as one rectangle a bar, in modules, quiet zones included in its width', () => {
  const barcode = barcodeOf('96385074');
  const svg = barcodeSvg(barcode, 0.25, 10);
  assert.match(svg, /width="20.25mm" height="10mm" viewBox="0 0 81 1"/);
  const bars = [...svg.matchAll(/M(\d+) 0h(\d+)v1h-\d+z/g)].map((m) => [Number(m[1]), Number(m[2])]);
  assert.equal(bars.length, barcode.modules.match(/1+/g).length);
  assert.deepEqual(
    bars.slice(0, 2),
    [
      [7, 1],
      [9, 1],
    ],
    'the start guard after the quiet zone',
  );
});
