// Every table keyed by a price field, and every table keyed by an import column, is made from its
// one description: each described price (and column) is found in each of them, by its own name,
// box, heading and place.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import JSZip from 'jszip';
import { PRICE_FIELDS, priceChanged } from '../../web/src/price-fields.js';
import { IMPORT_COLUMNS } from '../../web/src/excel/import-columns.js';
import { editorPriceBoxes, bulkPriceChoices } from '../../web/src/price-box-markup.js';
import { COMMON, CATALOG, IMPORT } from '../../web/src/interface-texts.js';
import { priceColumns } from '../../web/src/output/catalog-model.js';
import { workbookParts } from '../../web/src/excel/xlsx-export.js';
import { makeZip } from '../../web/src/output/zip.js';
import { readWorkbookTable } from '../../web/src/excel/xlsx-read.js';
import { readLayout, HEADINGS } from '../../web/src/excel/xlsx-layout.js';
import { mergeRows } from '../../web/src/excel/xlsx-merge.js';
import { importAccount } from '../../web/src/excel/import-account.js';
import { templateText, templateColumns } from '../../web/src/excel/import-template.js';

// A product with a different amount in every described price, and a quantity in stock.
const PRICED = {
  id: 1,
  sku: 'K',
  name: 'کالا',
  description: 'شرح',
  category: 'گروه',
  status: 'موجود',
  quantity: 7,
  costAmount: 1.8,
  costRate: 'دلار',
  url: 'https://a.ir/k',
};
PRICE_FIELDS.forEach(({ field }, i) => {
  PRICED[field] = (i + 1) * 1000;
});

test('the description names each price once, with its own box and column', () => {
  for (const key of ['field', 'editorBox', 'bulkBox', 'column', 'catalogRank']) {
    const values = PRICE_FIELDS.map((p) => p[key]);
    assert.equal(new Set(values).size, values.length, key);
  }
  for (const key of ['column', 'templateHeading', 'exportHeading']) {
    const values = IMPORT_COLUMNS.map((c) => c[key]).filter((v) => v !== null);
    assert.equal(new Set(values).size, values.length, key);
  }
});

test('every price has its texts, its editor box and its bulk choice', () => {
  const boxes = editorPriceBoxes();
  const choices = bulkPriceChoices();
  assert.equal(boxes.length, PRICE_FIELDS.length);
  PRICE_FIELDS.forEach(({ field, editorBox, bulkBox }, i) => {
    for (const table of [COMMON.priceNames, CATALOG.shortPriceNames, IMPORT.fieldNames]) {
      assert.equal(typeof table[field], 'string', field);
    }
    const label = `${COMMON.priceNames[field]} \\(ریال\\)`;
    const box = `^<div><label for="${editorBox}">${label}</label><input id="${editorBox}" type="text"`;
    assert.match(boxes[i], new RegExp(box));
    assert.match(choices[i], new RegExp(`^<label for="${bulkBox}"><input id="${bulkBox}" type="checkbox"`));
  });
});

test('the catalogue shows every price under its short name, in the order of their ranks', () => {
  const entries = priceColumns(PRICED, 'all');
  const ranked = [...PRICE_FIELDS].sort((a, b) => a.catalogRank - b.catalogRank);
  const expected = ranked.map(({ field }) => ({ label: CATALOG.shortPriceNames[field], value: PRICED[field], field }));
  assert.deepEqual(entries, expected);
});

test('the workbook writes every price and column; the import reads every one of them back', async () => {
  const parts = workbookParts([PRICED], { exportPrices: 'all' });
  const table = await readWorkbookTable(new Uint8Array(await makeZip(parts).arrayBuffer()), JSZip);
  const header = table.rows[0];
  for (const { field, exportHeading } of IMPORT_COLUMNS) {
    const heading = PRICE_FIELDS.some((p) => p.field === field) ? `${exportHeading} (ریال)` : exportHeading;
    assert.ok(Object.values(header).includes(heading), field);
  }
  const layout = readLayout(table.rows);
  for (const { column } of IMPORT_COLUMNS) assert.ok(layout.columns[column] >= 0, column);
  const [read] = mergeRows([], table.rows, layout).written;
  for (const { field } of PRICE_FIELDS) assert.equal(read[field], PRICED[field], field);
  for (const field of ['sku', 'name', 'category', 'status', 'quantity', 'costAmount', 'costRate'])
    assert.equal(read[field], PRICED[field], field);
});

test('the template heads every column, which the import finds where the template put it', () => {
  const headings = templateText().slice(1, -1).split(',');
  // Every column but the cost in a currency, which our own workbook writes for products that
  // follow a rate, and the quantity, which comes from accounting programs' files.
  assert.deepEqual(
    IMPORT_COLUMNS.filter((c) => !templateColumns().includes(c)).map((c) => c.field),
    ['costAmount', 'costRate', 'quantity'],
  );
  assert.deepEqual(
    headings,
    templateColumns().map((c) => c.templateHeading),
  );
  const { columns } = readLayout([headings, ['x']]);
  templateColumns().forEach(({ column, accepted }, i) => {
    assert.ok(HEADINGS[column] === accepted, column);
    assert.equal(columns[column], i, column);
  });
  // Older lists without a header: only the columns they have.
  const legacy = readLayout([[], ['موجود', '', '10', 'نام', 'گروه', 'a.ir']]).columns;
  for (const { column, legacyColumn } of IMPORT_COLUMNS) assert.equal(legacy[column], legacyColumn, column);
});

test("the import's account follows every column, and a change of any price is a price change", () => {
  // The account of one row that changed `after` from PRICED.
  const accountOf = (after) => {
    const merge = { outcomes: [{ row: 1, product: after }], before: new Map([[after, PRICED]]) };
    return importAccount(merge, [2], {}).rows[0];
  };
  const all = { ...PRICED };
  for (const { field } of IMPORT_COLUMNS) all[field] = PRICED[field] + 1;
  const row = accountOf(all);
  assert.deepEqual(
    row.changes.map(([field]) => field),
    IMPORT_COLUMNS.map((c) => c.field),
  );
  assert.equal(row.kind, 'price');
  for (const { field } of PRICE_FIELDS) {
    const only = accountOf({ ...PRICED, [field]: PRICED[field] + 1 });
    assert.deepEqual([only.kind, only.changes.map(([f]) => f)], ['price', [field]], field);
  }
});

test('a price changed: amounts as numbers, absent apart from every value, other values as text', () => {
  const cases = [
    [10, 10, false],
    ['10', 10, false],
    [10, 12, true],
    [undefined, null, false],
    [undefined, 0, true],
    [0, null, true],
    ['n/a', 'n/a', false],
    ['n/a', 'x', true],
    ['n/a', 0, true],
  ];
  for (const [before, after, changed] of cases) {
    assert.equal(priceChanged(before, after), changed, JSON.stringify([before, after]));
  }
});
