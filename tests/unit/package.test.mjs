// The package's entries and data file, the template's bytes and the page backup's entries and name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import JSZip from 'jszip';
import { templateText } from '../../web/src/excel/import-template.js';
import { percentText } from '../../web/src/helpers.js';
import { restoredProducts } from '../../web/src/output/backup-file.js';
import { pageModule } from '../../web/page-module.mjs';

const { catalogParts } = await pageModule('output/catalog.js');
const { packageEntries, packageArchive, packageName, sourceBackupEntries, sourceBackupName, withBodyParts } =
  await pageModule('output/package.js');

const SETTINGS = {
  storeName: 'S',
  listNumber: 7,
  color: '#155e75',
  extra: 'kept',
  logoData: 'data:image/jpeg;base64,AA',
};
const PRODUCTS = [
  { id: 4, name: 'A', imageData: 'data:x' },
  { id: 9, name: 'B', custom: 1 },
];

// The entries' contents as texts.
const texts = (entries) => Promise.all(entries.map(([, blob]) => blob.text()));

test('package entries: catalogue, data file with four members, guide', async () => {
  const note = '  note \n';
  const entries = await packageEntries({
    catalog: ['<html>', '</html>'],
    settings: SETTINGS,
    products: PRODUCTS,
    note,
  });
  assert.deepEqual(
    entries.map(([name]) => name),
    ['catalog-7.html', 'backup.json', 'راهنما.txt'],
  );
  const [catalog, json, guide] = await texts(entries);
  assert.equal(catalog, '<html></html>');
  const data = JSON.parse(json);
  assert.deepEqual(Object.keys(data), ['version', 'settings', 'products', 'adText']);
  assert.deepEqual(data, { version: '1.5.0', settings: SETTINGS, products: PRODUCTS, adText: note });
  assert.equal(json, JSON.stringify(data, null, 2));
  assert.ok(!guide.includes('\n'));
  // The restore takes the products of this file.
  assert.deepEqual(restoredProducts(data), PRODUCTS);
  assert.equal(packageName(12), 'tarnelo-package-12.zip');
});

test('the data file is fixed when the entries are made', async () => {
  const products = [{ id: 1, name: 'before' }];
  const entries = await packageEntries({ catalog: [], settings: SETTINGS, products, note: '' });
  products[0].name = 'after';
  assert.equal(JSON.parse((await texts(entries))[1]).products[0].name, 'before');
});

test('the package archive: the entries in order, compressed, with its progress reported', async () => {
  const catalog = ['x'.repeat(5000)];
  const entries = await packageEntries({ catalog, settings: SETTINGS, products: PRODUCTS, note: '' });
  const percents = [];
  const blob = await packageArchive(entries, { Zip: JSZip, onPercent: (p) => percents.push(p) });
  assert.ok(percents.length > 0, 'progress reported');
  assert.deepEqual(
    percents,
    [...percents].sort((a, b) => a - b),
    'progress never goes back',
  );
  assert.ok(percents[0] >= 0 && percents.at(-1) === 100, `progress from ${percents[0]} to ${percents.at(-1)}`);
  assert.equal(blob.type, 'application/zip');
  const zip = await JSZip.loadAsync(await blob.arrayBuffer(), { checkCRC32: true });
  assert.deepEqual(
    Object.keys(zip.files),
    entries.map(([name]) => name),
  );
  const contents = await texts(entries);
  for (const [i, [name]] of entries.entries()) assert.equal(await zip.file(name).async('string'), contents[i]);
  assert.ok(blob.size < 2000, 'the repetitive catalogue is compressed');
});

test('the package from parts is byte for byte the package of single texts, under a small text limit', async () => {
  const products = Array.from({ length: 40 }, (_, i) => ({
    id: i + 1,
    name: `کالا ${i}`,
    category: i % 2 ? 'الف' : '',
    imageData: 'data:image/jpeg;base64,' + 'QUJD'.repeat(3000),
  }));
  const settings = { ...SETTINGS, priceMode: 'all' };
  const date = new Date('2026-02-03T04:05:06Z');
  const catalog = [...catalogParts({ products, settings, note: 'یادداشت', date })];
  const single = [
    ['catalog-7.html', catalog.join('')],
    ['backup.json', JSON.stringify({ version: '1.5.0', settings, products, adText: 'یادداشت' }, null, 2)],
  ];
  // Far below either large entry: had any been joined into one text, the limit would refuse it.
  const limit = 20000;
  assert.ok(single.every(([, text]) => text.length > 10 * limit));
  const entries = await packageEntries({ catalog, settings, products, note: 'یادداشت' }, { limit });
  assert.deepEqual(
    (await texts(entries)).slice(0, 2),
    single.map(([, text]) => text),
  );
  const fromParts = await packageArchive(entries, { Zip: JSZip, date });
  const zip = new JSZip();
  for (const [name, text] of [...single, ['راهنما.txt', await entries[2][1].text()]]) zip.file(name, text, { date });
  const fromTexts = await zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
  assert.deepEqual(new Uint8Array(await fromParts.arrayBuffer()), fromTexts);
  await assert.rejects(
    packageEntries({ catalog: [single[0][1]], settings, products: [], note: '' }, { limit }),
    RangeError,
    'a whole catalogue text is refused',
  );
});

test("progress is shown in whole percents with the page's digits", () => {
  const cases = [
    [0, '۰٪'],
    [0.4, '۰٪'],
    [45.9, '۴۵٪'],
    [99.99, '۹۹٪'],
    [100, '۱۰۰٪'],
  ];
  for (const [percent, expected] of cases) assert.equal(percentText(percent), expected, String(percent));
});

test('template: byte-order mark, eleven headings, one line feed', () => {
  const bytes = Buffer.from(templateText(), 'utf8');
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.equal(bytes.at(-1), 0x0a);
  const line = bytes.subarray(3, -1).toString('utf8');
  assert.ok(!/[\r\n"]/.test(line));
  assert.deepEqual(line.split(','), [
    'نام کالا',
    'کد کالا',
    'توضیحات',
    'دستهبندی',
    'قیمت فروش',
    'قیمت تخفیفدار',
    'قیمت خرید',
    'قیمت همکاری',
    'قیمت مصرفکننده',
    'وضعیت',
    'لینک محصول',
  ]);
});

test('page backup: the page as a document, the list lines put in at the mark, then the guide', () => {
  const root = '<html><body><table><tbody id="tbody"><!--m1--></tbody></table><p>m1</p></body></html>';
  const rows = ['<tr><td>1</td></tr>', '<tr><td>2</td></tr>'];
  const entries = [...sourceBackupEntries(withBodyParts(root, '<!--m1-->', rows))];
  assert.deepEqual(
    entries.map(([name]) => name),
    ['index.html', 'راهنما.txt'],
  );
  assert.equal([...entries[0][1]].join(''), '<!doctype html>\n' + root.replace('<!--m1-->', rows.join('')));
  const lines = entries[1][1].split('\n');
  assert.equal(lines.length, 6);
  assert.equal(lines[0], 'Tarnelo - نسخه 1.5.0');
  assert.equal(lines[1], '');
  assert.deepEqual(
    lines.slice(2).map((l) => l.slice(0, 3)),
    ['1) ', '2) ', '3) ', '4) '],
  );
});

test('page backup name carries the UTC date', () => {
  const cases = [
    ['2024-03-21T01:00:00+03:30', 'Tarnelo-Full-Backup-2024-03-20.zip'],
    ['2024-03-20T23:59:59-05:00', 'Tarnelo-Full-Backup-2024-03-21.zip'],
    ['2024-12-31T12:00:00Z', 'Tarnelo-Full-Backup-2024-12-31.zip'],
  ];
  for (const [moment, name] of cases) assert.equal(sourceBackupName(new Date(moment)), name);
});
