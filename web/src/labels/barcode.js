// A product code as a barcode: which symbology draws it and its modules (1 a bar, 0 a space),
// from the standards' own tables. Pure.
import { toAsciiDigits } from '../digits.js';

export const EAN13 = 'EAN-13';
export const UPCA = 'UPC-A';
export const EAN8 = 'EAN-8';
export const CODE128 = 'Code 128';

// Quiet zones, in modules, before and after the bars, as each standard sets them.
const QUIET = { [EAN13]: [11, 7], [UPCA]: [9, 9], [EAN8]: [7, 7], [CODE128]: [10, 10] };

// ---- EAN and UPC ---------------------------------------------------------------------------------

// Left-hand odd-parity (set A) patterns of the digits 0-9; set C (right hand) is their inverse and
// set B (left-hand even parity) set C reversed.
const SET_A = [
  '0001101',
  '0011001',
  '0010011',
  '0111101',
  '0100011',
  '0110001',
  '0101111',
  '0111011',
  '0110111',
  '0001011',
];
const SET_C = SET_A.map((bits) => bits.replace(/./g, (b) => (b === '1' ? '0' : '1')));
const SET_B = SET_C.map((bits) => [...bits].reverse().join(''));
// The sets of EAN-13's six left-hand digits, by its first digit (which has no bars of its own).
const FIRST_DIGIT_SETS = [
  'AAAAAA',
  'AABABB',
  'AABBAB',
  'AABBBA',
  'ABAABB',
  'ABBAAB',
  'ABBBAA',
  'ABABAB',
  'ABABBA',
  'ABBABA',
];
const EDGE_GUARD = '101';
const CENTRE_GUARD = '01010';

// Whether the last digit of `digits` is the GS1 check digit of the others (weights 3 and 1 from
// the right).
export function hasValidCheckDigit(digits) {
  let sum = 0;
  const body = digits.slice(0, -1);
  for (let i = 0; i < body.length; i++) sum += Number(body[body.length - 1 - i]) * (i % 2 ? 1 : 3);
  return (10 - (sum % 10)) % 10 === Number(digits.at(-1));
}

// EAN-13 (UPC-A is EAN-13 with a leading zero: the same bars).
function ean13Modules(digits) {
  const sets = FIRST_DIGIT_SETS[digits[0]];
  let left = '';
  for (let i = 0; i < 6; i++) left += (sets[i] === 'A' ? SET_A : SET_B)[digits[i + 1]];
  let right = '';
  for (let i = 7; i < 13; i++) right += SET_C[digits[i]];
  return EDGE_GUARD + left + CENTRE_GUARD + right + EDGE_GUARD;
}

function ean8Modules(digits) {
  let left = '';
  let right = '';
  for (let i = 0; i < 4; i++) {
    left += SET_A[digits[i]];
    right += SET_C[digits[i + 4]];
  }
  return EDGE_GUARD + left + CENTRE_GUARD + right + EDGE_GUARD;
}

// ---- Code 128 ------------------------------------------------------------------------------------

// Bar and space widths of the symbol values 0-105, bar first; the stop pattern has a final bar.
const CODE128_WIDTHS = [
  '212222',
  '222122',
  '222221',
  '121223',
  '121322',
  '131222',
  '122213',
  '122312',
  '132212',
  '221213',
  '221312',
  '231212',
  '112232',
  '122132',
  '122231',
  '113222',
  '123122',
  '123221',
  '223211',
  '221132',
  '221231',
  '213212',
  '223112',
  '312131',
  '311222',
  '321122',
  '321221',
  '312212',
  '322112',
  '322211',
  '212123',
  '212321',
  '232121',
  '111323',
  '131123',
  '131321',
  '112313',
  '132113',
  '132311',
  '211313',
  '231113',
  '231311',
  '112133',
  '112331',
  '132131',
  '113123',
  '113321',
  '133121',
  '313121',
  '211331',
  '231131',
  '213113',
  '213311',
  '213131',
  '311123',
  '311321',
  '331121',
  '312113',
  '312311',
  '332111',
  '314111',
  '221411',
  '431111',
  '111224',
  '111422',
  '121124',
  '121421',
  '141122',
  '141221',
  '112214',
  '112412',
  '122114',
  '122411',
  '142112',
  '142211',
  '241211',
  '221114',
  '413111',
  '241112',
  '134111',
  '111242',
  '121142',
  '121241',
  '114212',
  '124112',
  '124211',
  '411212',
  '421112',
  '421211',
  '212141',
  '214121',
  '412121',
  '111143',
  '111341',
  '131141',
  '114113',
  '114311',
  '411113',
  '411311',
  '113141',
  '114131',
  '311141',
  '411131',
  '211412',
  '211214',
  '211232',
];
const STOP_WIDTHS = '2331112';
const START = { B: 104, C: 105 };
const SWITCH_TO = { B: 100, C: 99 };

// Code set A adds only control characters, which a printable code never holds, so every code is
// written in sets B (one character a symbol) and C (two digits a symbol).
const isPrintableAscii = (text) => /^[\x20-\x7E]+$/.test(text);
const isDigit = (text, i) => {
  const c = text.charCodeAt(i);
  return c >= 48 && c <= 57;
};
const isDigitPair = (text, i) => isDigit(text, i) && isDigit(text, i + 1);

// The symbol values of `text` in the fewest symbols (start, switches and data; the check and stop
// symbols are the same for any mix): the fewest each set needs from every position on, counted
// from the end, then the cheapest path read from the front.
export function code128Values(text) {
  const n = text.length;
  const cost = { B: new Array(n + 1).fill(0), C: new Array(n + 1).fill(0) };
  for (let i = n - 1; i >= 0; i--) {
    const stayB = 1 + cost.B[i + 1];
    const stayC = isDigitPair(text, i) ? 1 + cost.C[i + 2] : Infinity;
    cost.B[i] = Math.min(stayB, 1 + stayC);
    cost.C[i] = Math.min(stayC, 1 + stayB);
  }
  // On a tie, set B: a switch is only taken when it saves a symbol.
  let set = cost.C[0] < cost.B[0] ? 'C' : 'B';
  const values = [START[set]];
  for (let i = 0; i < n;) {
    const stay = set === 'C' ? (isDigitPair(text, i) ? 1 + cost.C[i + 2] : Infinity) : 1 + cost.B[i + 1];
    if (stay > cost[set][i]) {
      set = set === 'B' ? 'C' : 'B';
      values.push(SWITCH_TO[set]);
    } else if (set === 'C') {
      values.push(Number(text.slice(i, i + 2)));
      i += 2;
    } else {
      values.push(text.charCodeAt(i) - 32);
      i += 1;
    }
  }
  return values;
}

const widthsToModules = (widths) => [...widths].map((w, i) => (i % 2 ? '0' : '1').repeat(Number(w))).join('');
// Each symbol's modules, made once.
const CODE128_MODULES = CODE128_WIDTHS.map(widthsToModules);
const STOP_MODULES = widthsToModules(STOP_WIDTHS);

function code128Modules(text) {
  const values = code128Values(text);
  let check = 0;
  let modules = '';
  for (const [i, v] of values.entries()) {
    check += v * Math.max(i, 1);
    modules += CODE128_MODULES[v];
  }
  return modules + CODE128_MODULES[check % 103] + STOP_MODULES;
}

// ---- The choice ----------------------------------------------------------------------------------

// The text a code is drawn from: Persian and Arabic-Indic digits as ASCII, outer blanks dropped.
export function barcodeText(code) {
  return toAsciiDigits(code ?? '').trim();
}

// The symbology of a code's text, or null when it cannot be drawn (empty, or a character beyond
// printable ASCII). Digits in the lengths of EAN-13, UPC-A and EAN-8 with a valid check digit are
// drawn in those; everything else printable in Code 128.
export function symbologyOf(text) {
  if (!text || !isPrintableAscii(text)) return null;
  if (/^\d+$/.test(text) && hasValidCheckDigit(text)) {
    if (text.length === 13) return EAN13;
    if (text.length === 12) return UPCA;
    if (text.length === 8) return EAN8;
  }
  return CODE128;
}

const MODULES = {
  [EAN13]: ean13Modules,
  [UPCA]: (digits) => ean13Modules(`0${digits}`),
  [EAN8]: ean8Modules,
  [CODE128]: code128Modules,
};

// A product code as a barcode: { symbology, text, modules, quiet: [before, after] }, or null when
// it cannot be drawn.
export function barcodeOf(code) {
  const text = barcodeText(code);
  const symbology = symbologyOf(text);
  if (!symbology) return null;
  return { symbology, text, modules: MODULES[symbology](text), quiet: QUIET[symbology] };
}
