// The package's entries and data file, the template's bytes and the page backup's entries and name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import JSZip from 'jszip';
import {
  packageEntries, packageArchive, packageName, templateText, sourceBackupEntries, sourceBackupName,
} from '../../web/src/output/package.js';
import { percentText } from '../../web/src/helpers.js';
import { restoredProducts } from '../../web/src/output/backup-file.js';

const SETTINGS = {
  storeName: 'S', listNumber: 7, color: '#155e75', extra: 'kept', logoData: 'data:image/jpeg;base64,AA',
};
const PRODUCTS = [{ id: 4, name: 'A', imageData: 'data:x' }, { id: 9, name: 'B', custom: 1 }];

test('package entries: catalogue, data file with four members, guide', () => {
  const note = '  note \n';
  const entries = packageEntries({ catalog: '<html>', settings: SETTINGS, products: PRODUCTS, note });
  assert.deepEqual(entries.map(([name]) => name), ['catalog-7.html', 'backup.json', 'راهنما.txt']);
  assert.equal(entries[0][1], '<html>');
  const json = entries[1][1];
  const data = JSON.parse(json);
  assert.deepEqual(Object.keys(data), ['version', 'settings', 'products', 'adText']);
  assert.deepEqual(data, { version: '1.5.0', settings: SETTINGS, products: PRODUCTS, adText: note });
  assert.equal(json, JSON.stringify(data, null, 2));
  assert.ok(!entries[2][1].includes('\n'));
  // The restore takes the products of this file.
  assert.deepEqual(restoredProducts(data), PRODUCTS);
  assert.equal(packageName(12), 'tarnelo-package-12.zip');
});

test('the data file is fixed when the entries are made', () => {
  const products = [{ id: 1, name: 'before' }];
  const entries = packageEntries({ catalog: '', settings: SETTINGS, products, note: '' });
  products[0].name = 'after';
  assert.equal(JSON.parse(entries[1][1]).products[0].name, 'before');
});

test('the package archive: the entries in order, compressed, with its progress reported', async () => {
  const catalog = 'x'.repeat(5000);
  const entries = packageEntries({ catalog, settings: SETTINGS, products: PRODUCTS, note: '' });
  const percents = [];
  const blob = await packageArchive(entries, { Zip: JSZip, onPercent: (p) => percents.push(p) });
  assert.ok(percents.length > 0, 'progress reported');
  assert.deepEqual(percents, [...percents].sort((a, b) => a - b), 'progress never goes back');
  assert.ok(percents[0] >= 0 && percents.at(-1) === 100, `progress from ${percents[0]} to ${percents.at(-1)}`);
  assert.equal(blob.type, 'application/zip');
  const zip = await JSZip.loadAsync(await blob.arrayBuffer(), { checkCRC32: true });
  assert.deepEqual(Object.keys(zip.files), entries.map(([name]) => name));
  for (const [name, text] of entries) assert.equal(await zip.file(name).async('string'), text);
  assert.ok(blob.size < 2000, 'the repetitive catalogue is compressed');
});

test('progress is shown in whole percents with the page\'s digits', () => {
  const cases = [[0, '۰٪'], [0.4, '۰٪'], [45.9, '۴۵٪'], [99.99, '۹۹٪'], [100, '۱۰۰٪']];
  for (const [percent, expected] of cases) assert.equal(percentText(percent), expected, String(percent));
});

test('template: byte-order mark, eleven headings, one line feed', () => {
  const bytes = Buffer.from(templateText(), 'utf8');
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.equal(bytes.at(-1), 0x0a);
  const line = bytes.subarray(3, -1).toString('utf8');
  assert.ok(!/[\r\n"]/.test(line));
  assert.deepEqual(line.split(','), [
    'نام کالا', 'کد کالا', 'توضیحات', 'دستهبندی', 'قیمت فروش', 'قیمت تخفیفدار',
    'قیمت خرید', 'قیمت همکاری', 'قیمت مصرفکننده', 'وضعیت', 'لینک محصول',
  ]);
});

test('page backup: the page as a document, then the six-line guide', () => {
  const entries = [...sourceBackupEntries('<html><body>x</body></html>')];
  assert.deepEqual(entries.map(([name]) => name), ['index.html', 'راهنما.txt']);
  assert.equal(entries[0][1], '<!doctype html>\n<html><body>x</body></html>');
  const lines = entries[1][1].split('\n');
  assert.equal(lines.length, 6);
  assert.equal(lines[0], 'Tarnelo - نسخه 1.5.0');
  assert.equal(lines[1], '');
  assert.deepEqual(lines.slice(2).map((l) => l.slice(0, 3)), ['1) ', '2) ', '3) ', '4) ']);
});

test('page backup name carries the UTC date', () => {
  const cases = [
    ['2024-03-21T01:00:00+03:30', 'Tarnelo-Full-Backup-2024-03-20.zip'],
    ['2024-03-20T23:59:59-05:00', 'Tarnelo-Full-Backup-2024-03-21.zip'],
    ['2024-12-31T12:00:00Z', 'Tarnelo-Full-Backup-2024-12-31.zip'],
  ];
  for (const [moment, name] of cases) assert.equal(sourceBackupName(new Date(moment)), name);
});
