// The interface's texts live in one table, written as Persian is written: no word from the list
// below appears there with its parts run together where standard writing puts a zero-width
// non-joiner, and no module or markup outside the table holds a text shown to a person. Texts that go
// into files and data keep their bytes beside the code that writes them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const ZWNJ = '\u200C';
// Each word as written wrongly (parts run together or split by a blank) and as it is written.
const STANDARD_FORMS = [
  ['دستهبندی', 'دسته‌بندی'],
  ['دستهها', 'دسته‌ها'],
  ['وضعیتها', 'وضعیت‌ها'],
  ['قیمتها', 'قیمت‌ها'],
  ['ستونها', 'ستون‌ها'],
  ['لینکها', 'لینک‌ها'],
  ['جستوجو', 'جست‌وجو'],
  ['مرتبسازی', 'مرتب‌سازی'],
  ['حرفهای', 'حرفه‌ای'],
  ['میشود', 'می‌شود'],
  ['میشوند', 'می‌شوند'],
  ['میماند', 'می‌ماند'],
  ['میتوانید', 'می‌توانید'],
  ['میدهید', 'می‌دهید'],
  ['بهصورت', 'به‌صورت'],
  ['بهطور', 'به‌طور'],
  ['بهروزرسانی', 'به‌روزرسانی'],
  ['تخفیفدار', 'تخفیف‌دار'],
  ['مصرفکننده', 'مصرف‌کننده'],
  ['پیشنمایش', 'پیش‌نمایش'],
  ['وبسایت', 'وب‌سایت'],
  ['دادهشده', 'داده‌شده'],
  ['انتخاب شده', 'انتخاب‌شده'],
];

// A verb keeps its blank where the adjective takes the non-joiner: "۳ کالا انتخاب شده" (three
// products have been chosen) beside "کالاهای انتخاب‌شده" (the chosen products).
const VERB_PHRASES = ['کالا انتخاب شده'];

// Modules whose Persian texts are data or character rules, not texts shown to a person: status
// values and the default category as stored, unit words, the headings the import accepts and the
// workbook writes, the archives' guides and names, the letters the search folds, the keys of the
// Persian keyboard layout a scanned code is read back through.
const DATA_MODULES = new Set([
  'product.js',
  'price-unit.js',
  'persian-text.js',
  'price-fields.js',
  'excel/xlsx-export.js',
  'excel/xlsx-layout.js',
  'excel/xlsx-merge.js',
  'excel/import-columns.js',
  'excel/import-template.js',
  'output/package.js',
  'price-history/price-history-rules.js',
  'price-history/price-change-report.js',
  'pricing/rate-rules.js',
  'list/scan-rules.js',
]);
// Status values in the markup's selects are option values, as stored.
const MARKUP_DATA = ['<option>موجود</option>', '<option>ناموجود</option>'];
const ARABIC_LETTER = /[\u0621-\u063A\u0641-\u064A\u0671-\u06D3]/;
const isComment = (line) => /^\s*(\/\/|\*)/.test(line);

function sources(dir, prefix = '') {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sources(path, `${prefix}${entry.name}/`);
    return entry.name.endsWith('.js') ? [[`${prefix}${entry.name}`, path]] : [];
  });
}

// Lines of `path` that hold Persian outside comments, as [line number, text].
function persianLines(path) {
  return readFileSync(path, 'utf8')
    .split('\n')
    .map((line, i) => [i + 1, line])
    .filter(([, line]) => !isComment(line) && ARABIC_LETTER.test(line));
}

test('the table itself: every standard form holds the non-joiner', () => {
  for (const [, right] of STANDARD_FORMS) assert.ok(right.includes(ZWNJ), right);
});

test("the table of interface texts writes the table's words in their standard form", () => {
  const found = [];
  for (const [n, written] of persianLines('web/src/interface-texts.js')) {
    const line = VERB_PHRASES.reduce((text, phrase) => text.replaceAll(phrase, ''), written);
    for (const [wrong, right] of STANDARD_FORMS) {
      if (line.includes(wrong)) found.push(`interface-texts.js:${n}: "${wrong}" is written "${right}"`);
    }
  }
  assert.deepEqual(found, []);
});

test('no interface text is written outside the table', () => {
  const modules = sources('web/src').filter(([name]) => name !== 'interface-texts.js' && !DATA_MODULES.has(name));
  const found = modules.flatMap(([name, path]) =>
    persianLines(path).map(([n, line]) => `${name}:${n}: ${line.trim()}`),
  );
  const markup = MARKUP_DATA.reduce((text, data) => text.replaceAll(data, ''), readFileSync('web/index.html', 'utf8'));
  markup.split('\n').forEach((line, i) => {
    if (ARABIC_LETTER.test(line)) found.push(`index.html:${i + 1}: ${line.trim()}`);
  });
  assert.deepEqual(found, []);
});
