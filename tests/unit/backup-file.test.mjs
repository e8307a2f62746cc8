import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  backupObject,
  backupParts,
  backupFileName,
  readBackup,
  restoredProducts,
  restoredExtras,
  restoredPriceHistories,
  restoredQueue,
} from '../../web/src/output/backup-file.js';
import { blobFromParts } from '../../web/src/output/parts.js';

const backupText = (products, now, extras) => [...backupParts(products, now, extras)].join('');

const BAD_STRUCTURE = 'ساختار فایل معتبر نیست';
const NOT_A_BACKUP = 'فایل انتخاب\u200cشده یک فایل پشتیبان معتبر نیست.';

const RECORDS = [
  {
    id: 3,
    sku: 'A-1',
    name: 'گوشی «نمونه»',
    category: 'موبایل',
    price: 125000000,
    status: 'موجود',
    stock: 1,
    imageData: 'data:image/jpeg;base64,/9j/AAA=',
    isNew: true,
  },
  { name: 'بدون شناسه', id: 9, custom: { nested: [1, 'دو'] } },
];

const SETTINGS = { storeName: 'ابزار تهران', phone: '۰۲۱-۳۳۹۱۲۳۴۵', color: '#aa3300', extra: 1 };

test('the backup object: the members in order, the products as they are, then settings, note, price histories, rates and the reprint queue', () => {
  const now = new Date('2026-03-20T21:30:00.123Z');
  const priceHistory = [{ id: 3, addedAt: '2026-03-01T00:00:00.000Z', changes: [] }];
  const backup = backupObject(RECORDS, now, {
    settings: SETTINGS,
    adText: 'ارسال رایگان\n',
    priceHistory,
    reprintQueue: [3],
  });
  assert.deepEqual(Object.keys(backup), [
    'app',
    'version',
    'createdAt',
    'products',
    'settings',
    'adText',
    'priceHistory',
    'reprintQueue',
  ]);
  assert.equal(backup.priceHistory, priceHistory);
  assert.deepEqual(backup.reprintQueue, [3]);
  assert.equal(backup.app, 'tarnelo');
  assert.equal(backup.version, '1.5.0');
  assert.equal(backup.createdAt, '2026-03-20T21:30:00.123Z');
  assert.equal(backup.products, RECORDS);
  assert.equal(backup.settings, SETTINGS);
  assert.equal(backup.adText, 'ارسال رایگان\n');
  // A shop that keeps rates has its rate book carried after the price histories, before the queue.
  const rates = { rates: [{ name: 'دلار', value: 1050000 }], markups: {} };
  const withRates = backupObject(RECORDS, now, { settings: SETTINGS, rates, reprintQueue: [] });
  assert.deepEqual(Object.keys(withRates).slice(-3), ['priceHistory', 'rates', 'reprintQueue']);
  assert.equal(withRates.rates, rates);
});

test('the backup text is two-space JSON with Persian written as itself', () => {
  const text = backupText(RECORDS, new Date('2026-01-02T03:04:05.006Z'));
  const head = '{\n  "app": "tarnelo",\n  "version": "1.5.0",\n  "createdAt": "2026-01-02T03:04:05.006Z",\n';
  assert.ok(text.startsWith(head));
  const firstRecord = '\n  "products": [\n    {\n      "id": 3,\n      "sku": "A-1",\n      "name": "گوشی «نمونه»",';
  assert.ok(text.includes(firstRecord));
  assert.ok(!text.includes('\\u'), 'no escaped characters');
  assert.deepEqual(JSON.parse(text).products, RECORDS);
});

test('the backup assembled from parts is byte for byte the single text, and no part holds the whole file', async () => {
  const now = new Date('2026-01-02T03:04:05.006Z');
  const pictured = Array.from({ length: 30 }, (_, i) => ({
    id: i + 1,
    name: `کالا ${i}`,
    imageData: 'data:image/jpeg;base64,' + 'QUJD'.repeat(250),
    odd: [1, { a: null }],
  }));
  const priceHistory = [1, 2].map((id) => ({
    id,
    addedAt: now.toISOString(),
    changes: [{ at: now.toISOString(), field: 'price', from: null, to: id, source: 'ویرایش' }],
  }));
  const extras = {
    settings: { storeName: 'فروشگاه', logoData: 'data:image/jpeg;base64,AA' },
    adText: ' یادداشت\n',
    priceHistory,
  };
  for (const [products, more] of [
    [[], undefined],
    [RECORDS, extras],
    [pictured, extras],
  ]) {
    const single = JSON.stringify(backupObject(products, now, more), null, 2);
    const blob = blobFromParts(backupParts(products, now, more), { type: 'application/json;charset=utf-8' });
    assert.deepEqual(Buffer.from(await blob.arrayBuffer()), Buffer.from(single, 'utf8'));
    assert.equal(blob.type, 'application/json;charset=utf-8');
  }
  // A text limit far below the file's length: the file is still written whole, from parts under it.
  const single = JSON.stringify(backupObject(pictured, now), null, 2);
  const limit = 2000;
  assert.ok(single.length > 10 * limit);
  const blob = blobFromParts(backupParts(pictured, now), { limit });
  assert.equal(await blob.text(), single);
  assert.throws(() => blobFromParts([single], { limit }), RangeError, 'the limit refuses a whole-file text');
});

test('the file name carries the UTC date of the moment', async (t) => {
  const cases = [
    ['2026-03-20T21:30:00.000Z', 'Tarnelo-Backup-2026-03-20.json'],
    // Half past midnight on the 21st in Tehran is still the 20th in UTC.
    [new Date('2026-03-21T00:30:00+03:30').toISOString(), 'Tarnelo-Backup-2026-03-20.json'],
    ['2025-12-31T23:59:59.999Z', 'Tarnelo-Backup-2025-12-31.json'],
  ];
  for (const [moment, name] of cases) {
    await t.test(moment, () => assert.equal(backupFileName(new Date(moment)), name));
  }
});

test('a backup written by the page restores to the same records, field order included', () => {
  const parsed = JSON.parse(backupText(RECORDS, new Date()));
  const restored = restoredProducts(parsed);
  assert.deepEqual(restored, RECORDS);
  assert.deepEqual(
    restored.map((r) => JSON.stringify(r)),
    RECORDS.map((r) => JSON.stringify(r)),
  );
});

test('the list is taken from a bare array or from the products member only', async (t) => {
  const cases = [
    { name: 'bare array', parsed: [{ id: 1, name: 'a' }], expect: [{ id: 1, name: 'a' }] },
    {
      name: 'package data file: settings and note ignored',
      parsed: {
        app: 'tarnelo',
        settings: { storeName: 'x' },
        adText: 'یادداشت',
        products: [{ id: 2, name: 'b' }],
      },
      expect: [{ id: 2, name: 'b' }],
    },
    { name: 'empty products', parsed: { products: [] }, expect: [] },
  ];
  for (const c of cases) await t.test(c.name, () => assert.deepEqual(restoredProducts(c.parsed), c.expect));
});

test('ids: numbers kept, numeric texts read, others get their position', async (t) => {
  const cases = [
    { name: 'numeric text', entries: [{ id: '7' }], ids: [7] },
    { name: 'numeric text with blanks', entries: [{ id: ' 8 ' }], ids: [8] },
    { name: 'no id', entries: [{ name: 'x' }, { name: 'y' }], ids: [1, 2] },
    { name: 'id 0 and "0"', entries: [{ id: 0 }, { id: '0' }], ids: [1, 2] },
    { name: 'text that is no number', entries: [{ id: 'abc' }, { id: '' }, { id: null }], ids: [1, 2, 3] },
    { name: 'negative and fractional ids are numbers', entries: [{ id: -4 }, { id: 2.5 }], ids: [-4, 2.5] },
    { name: 'an id that reads as infinity takes its position', entries: [{ id: 'Infinity' }], ids: [1] },
  ];
  for (const c of cases) {
    await t.test(c.name, () =>
      assert.deepEqual(
        restoredProducts(c.entries).map((p) => p.id),
        c.ids,
      ),
    );
  }
});

test('coinciding ids keep every entry: a taken id gets 1 more than the largest so far', async (t) => {
  const cases = [
    { name: 'same id twice', entries: [{ id: 5 }, { id: 5 }], ids: [5, 6] },
    { name: 'position equals an earlier id', entries: [{ id: 2 }, { name: 'no id' }], ids: [2, 3] },
    { name: 'the number and its text', entries: [{ id: 4 }, { id: '4' }, { id: 1 }], ids: [4, 5, 1] },
    { name: 'a moved id collides again', entries: [{ id: 1 }, { id: 1 }, { id: 2 }], ids: [1, 2, 3] },
    { name: 'largest so far, not of the file', entries: [{ id: 3 }, { id: 3 }, { id: 10 }], ids: [3, 4, 10] },
    { name: 'negative ids', entries: [{ id: -3 }, { id: -3 }], ids: [-3, -2] },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const restored = restoredProducts(c.entries);
      assert.deepEqual(
        restored.map((p) => p.id),
        c.ids,
      );
      assert.equal(new Set(restored.map((p) => p.id)).size, c.entries.length);
    });
  }
});

test('entries are copied with every member in place and no record is shared', () => {
  const entry = { name: 'n', id: '12', description: '', extra: { a: 1 } };
  const [copy] = restoredProducts([entry]);
  assert.deepEqual(Object.keys(copy), ['name', 'id', 'description', 'extra']);
  assert.equal(copy.id, 12);
  assert.notEqual(copy, entry);
  assert.equal(entry.id, '12', 'the parsed entry is left as it was');
  assert.deepEqual(Object.keys(restoredProducts([{ name: 'n' }])[0]), ['name', 'id']);
});

test('a file that is not a product list is refused as a whole', async (t) => {
  const cases = [
    ['null', null],
    ['a number', 5],
    ['a text', 'products'],
    ['an object without products', { app: 'tarnelo' }],
    ['products that is not an array', { products: { 1: { id: 1 } } }],
    ['products null', { products: null }],
    ['an entry that is null', [{ id: 1 }, null]],
    ['an entry that is a number', { products: [{ id: 1 }, 7] }],
    ['an entry that is a text', [{ id: 1 }, 'کالا']],
    ['an entry that is an array', [[1, 2]]],
  ];
  for (const [name, parsed] of cases) {
    await t.test(name, () => assert.throws(() => restoredProducts(parsed), { message: BAD_STRUCTURE }));
  }
});

// The file's bytes as a stream that hands them over in pieces of `size` bytes (a piece may end
// inside a character or a token).
function streamOf(text, size = 7) {
  const bytes = new TextEncoder().encode(text);
  let at = 0;
  return new ReadableStream({
    pull(controller) {
      if (at >= bytes.length) controller.close();
      else controller.enqueue(bytes.slice(at, (at += size)));
    },
  });
}

test('text that is not JSON is no backup, told in Persian', async (t) => {
  const cases = [
    ['cut short', '{"products": [{"id": 1, "name": "ab'],
    ['a workbook chosen by mistake', 'PK\u0003\u0004\u0014\u0000'],
    ['empty file', ''],
    ['blanks only', ' \n '],
    ['a second value after the first', '[] []'],
    ['a trailing comma', '[1,]'],
  ];
  for (const [name, text] of cases) {
    await t.test(name, () => assert.rejects(readBackup(streamOf(text)), { message: NOT_A_BACKUP }));
  }
});

test('the file read in pieces is the value JSON.parse gives for its whole text', async () => {
  const texts = [
    '[{"id": 1}]',
    backupText(RECORDS, new Date('2026-01-02T03:04:05.006Z'), { settings: { storeName: 'ف' }, adText: '' }),
    '\uFEFF{"products": [], "x": [1e400, -0.5, "\\u0645\\n", null, true]}\n',
    '{"a": 1, "a": 2, "__proto__": {"polluted": 1}}',
    'null',
  ];
  for (const text of texts) {
    for (const size of [1, 5, 64 << 10]) {
      const value = await readBackup(streamOf(text, size));
      assert.deepEqual(value, JSON.parse(text.replace(/^\uFEFF/, '')), `${text.slice(0, 30)} in pieces of ${size}`);
    }
  }
  const proto = await readBackup(streamOf('{"__proto__": {"polluted": 1}}'));
  assert.equal(Object.getPrototypeOf(proto), Object.prototype, 'a "__proto__" member stays a member');
});

test('settings and note carried besides the products', async (t) => {
  const cases = [
    ['our backup', { products: [], settings: SETTINGS, adText: 'یادداشت' }, { settings: SETTINGS, adText: 'یادداشت' }],
    ['an empty note counts', { products: [], adText: '' }, { adText: '' }],
    ['settings only', { products: [], settings: SETTINGS }, { settings: SETTINGS }],
    ['the rate book', { products: [], rates: { rates: [] } }, { rates: { rates: [] } }],
    ['a rate book that is no record', { products: [], rates: [1] }, null],
    ['neither', { products: [] }, null],
    ['a bare array', [{ id: 1 }], null],
    ['settings that are no record, a note that is no text', { products: [], settings: [1], adText: 5 }, null],
  ];
  for (const [name, parsed, extras] of cases) {
    await t.test(name, () => assert.deepEqual(restoredExtras(parsed), extras));
  }
});

test("the price histories a backup carries: only a history's shape, by product id; none from an older backup", () => {
  const change = { at: '2026-01-02T03:04:05.006Z', field: 'price', from: 1, to: 2, source: 'ویرایش' };
  const parsed = {
    products: RECORDS,
    priceHistory: [
      { id: 3, addedAt: '2026-01-01T00:00:00.000Z', changes: [change, 'not a change'] },
      { id: '9', changes: [] },
      { id: 'x', changes: [change] },
      { id: 4 },
      null,
    ],
  };
  assert.deepEqual(
    restoredPriceHistories(parsed),
    new Map([
      [3, { id: 3, addedAt: '2026-01-01T00:00:00.000Z', changes: [change] }],
      [9, { id: 9, changes: [] }],
    ]),
  );
  for (const older of [{ products: RECORDS }, RECORDS, { products: RECORDS, priceHistory: {} }]) {
    assert.equal(restoredPriceHistories(older), null);
  }
});

test('the reprint queue a backup carries: only ids of products it restores; empty from an older backup', () => {
  const products = [{ id: 3 }, { id: 7 }];
  const cases = [
    [{ products, reprintQueue: [7, 5, 3, '3'] }, [7, 3]],
    [{ products }, []],
    [{ products, reprintQueue: { 3: true } }, []],
    [products, []],
  ];
  for (const [parsed, queue] of cases) assert.deepEqual(restoredQueue(parsed, products), queue);
});
