// The interface's texts are written as Persian is written: no word from the table below appears
// in the frame or in a script's text with its parts run together where standard writing puts a
// zero-width non-joiner. Texts that go into files and data keep their bytes and are left out:
// workbook and template headings, the heading texts the import accepts, the archive guides and
// the default category label as stored.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const ZWNJ = '\u200C';
// Each word as written wrongly (parts run together or split by a blank) and as it is written.
const STANDARD_FORMS = [
  ['دستهبندی', 'دسته‌بندی'], ['دستهها', 'دسته‌ها'], ['وضعیتها', 'وضعیت‌ها'], ['قیمتها', 'قیمت‌ها'],
  ['ستونها', 'ستون‌ها'], ['لینکها', 'لینک‌ها'], ['جستوجو', 'جست‌وجو'], ['مرتبسازی', 'مرتب‌سازی'],
  ['حرفهای', 'حرفه‌ای'], ['میشود', 'می‌شود'], ['میشوند', 'می‌شوند'], ['میماند', 'می‌ماند'],
  ['میتوانید', 'می‌توانید'], ['میدهید', 'می‌دهید'], ['بهصورت', 'به‌صورت'], ['بهطور', 'به‌طور'],
  ['بهروزرسانی', 'به‌روزرسانی'], ['تخفیفدار', 'تخفیف‌دار'], ['مصرفکننده', 'مصرف‌کننده'],
  ['پیشنمایش', 'پیش‌نمایش'], ['وبسایت', 'وب‌سایت'], ['دادهشده', 'داده‌شده'], ['انتخاب شده', 'انتخاب‌شده'],
];

// Files whose Persian texts are data, and lines of other files that hold data.
const DATA_FILES = new Set(['excel/xlsx-export.js', 'output/package.js']);
const DATA_LINES = [/^export const DEFAULT_CATEGORY = /, /^\s+\w+: \[/];

function sources(dir, prefix = '') {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sources(path, `${prefix}${entry.name}/`);
    return entry.name.endsWith('.js') ? [[`${prefix}${entry.name}`, path]] : [];
  });
}

test('the table itself: every standard form holds the non-joiner', () => {
  for (const [, right] of STANDARD_FORMS) assert.ok(right.includes(ZWNJ), right);
});

test('the frame and every script write the table\'s words in their standard form', () => {
  const files = [['index.html', 'web/index.html'], ...sources('web/src').filter(([name]) => !DATA_FILES.has(name))];
  const found = [];
  for (const [name, path] of files) {
    readFileSync(path, 'utf8').split('\n').forEach((line, i) => {
      if (/^\s*(\/\/|\*)/.test(line) || DATA_LINES.some((data) => data.test(line))) return;
      for (const [wrong, right] of STANDARD_FORMS) {
        if (line.includes(wrong)) found.push(`${name}:${i + 1}: "${wrong}" is written "${right}"`);
      }
    });
  }
  assert.deepEqual(found, []);
});
