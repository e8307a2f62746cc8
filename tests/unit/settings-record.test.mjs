import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_SETTINGS, settingsFromStored, settingsFromFields } from '../../web/src/settings/settings-record.js';

const DEFAULT_KEYS = Object.keys(DEFAULT_SETTINGS);

test("defaults hold the eleven fields, then the output options, the price unit and the marks' days, in the record order", () => {
  assert.deepEqual(DEFAULT_KEYS, [
    'storeName',
    'listNumber',
    'phone',
    'website',
    'whatsapp',
    'instagram',
    'channel',
    'color',
    'logoData',
    'priceMode',
    'theme',
    'showChanges',
    'validDays',
    'showQr',
    'catalogImages',
    'exportPrices',
    'priceUnit',
    'changeMarkDays',
  ]);
  assert.equal(DEFAULT_SETTINGS.priceUnit, 'rial');
  assert.equal(DEFAULT_SETTINGS.color, '#155e75');
  assert.equal(DEFAULT_SETTINGS.listNumber, 1);
  assert.equal(DEFAULT_SETTINGS.priceMode, 'sale-discount');
  assert.equal(DEFAULT_SETTINGS.theme, 'classic');
  assert.deepEqual(
    DEFAULT_KEYS.slice(11).map((k) => DEFAULT_SETTINGS[k]),
    [false, '', false, 'full', 'sale', 'rial', 14],
  );
});

test('a stored value is merged over the defaults', async (t) => {
  const cases = [
    { name: 'nothing stored', stored: null, expect: {} },
    {
      name: 'older record without some fields keeps its own values',
      stored: '{"storeName":"فروشگاه نور","listNumber":7,"color":"#aa0000"}',
      expect: { storeName: 'فروشگاه نور', listNumber: 7, color: '#aa0000' },
    },
    {
      name: 'unknown stored fields stay',
      stored: '{"extra":[1,2],"theme":"modern"}',
      expect: { extra: [1, 2], theme: 'modern' },
    },
    {
      name: 'stored value wins even when empty',
      stored: '{"color":"","listNumber":0}',
      expect: { color: '', listNumber: 0 },
    },
    { name: 'text that is not JSON', stored: '{"storeName":', expect: {} },
    { name: 'JSON null', stored: 'null', expect: {} },
    { name: 'a JSON array', stored: '[{"storeName":"x"}]', expect: {} },
    { name: 'a JSON text', stored: '"storeName"', expect: {} },
    { name: 'a JSON number', stored: '42', expect: {} },
    { name: 'empty text', stored: '', expect: {} },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const merged = settingsFromStored(c.stored);
      assert.deepEqual(merged, { ...DEFAULT_SETTINGS, ...c.expect });
      // Known fields keep the record order; extra ones follow.
      assert.deepEqual(Object.keys(merged).slice(0, DEFAULT_KEYS.length), DEFAULT_KEYS);
    });
  }
});

test('merging never hands out the shared defaults object', () => {
  const merged = settingsFromStored(null);
  merged.storeName = 'changed';
  assert.equal(DEFAULT_SETTINGS.storeName, '');
});

const FORM = {
  storeName: '  فروشگاه نور  ',
  listNumber: '12',
  phone: ' 021-555 ',
  website: ' shop.example ',
  whatsapp: '\t0912\n',
  instagram: ' @noor ',
  channel: ' t.me/noor ',
  color: '#123456',
  logoSrc: '',
  priceMode: 'all',
  theme: 'compact',
  showChanges: true,
  validDays: ' 7 ',
  showQr: true,
  catalogImages: 'light',
  exportPrices: 'all',
  priceUnit: 'toman',
  changeMarkDays: '۳۰',
};
const LABEL_CHOICES = { layout: 'roll-40x30', copies: 2 };
const CURRENT = {
  ...DEFAULT_SETTINGS,
  logoData: 'data:image/jpeg;base64,OLD',
  labelOptions: LABEL_CHOICES,
  extra: 'dropped',
};

test('saving builds every field from the dialog, trimmed, and keeps the label choices', () => {
  const saved = settingsFromFields(FORM, CURRENT);
  assert.deepEqual(saved, {
    storeName: 'فروشگاه نور',
    listNumber: 12,
    phone: '021-555',
    website: 'shop.example',
    whatsapp: '0912',
    instagram: '@noor',
    channel: 't.me/noor',
    color: '#123456',
    logoData: 'data:image/jpeg;base64,OLD',
    priceMode: 'all',
    theme: 'compact',
    showChanges: true,
    validDays: 7,
    showQr: true,
    catalogImages: 'light',
    exportPrices: 'all',
    priceUnit: 'toman',
    changeMarkDays: 30,
    labelOptions: LABEL_CHOICES,
  });
  assert.deepEqual(Object.keys(saved), [...DEFAULT_KEYS, 'labelOptions']);
  assert.equal(
    'labelOptions' in settingsFromFields(FORM, DEFAULT_SETTINGS),
    false,
    'not stored until the labels dialog is used',
  );
});

test('saving: list number, colour, logo and blank texts', async (t) => {
  const cases = [
    { name: 'empty list number saves 1', change: { listNumber: '' }, field: 'listNumber', expect: 1 },
    { name: 'no number in the box saves 1', change: { listNumber: 'abc' }, field: 'listNumber', expect: 1 },
    { name: 'zero saves 1', change: { listNumber: '0' }, field: 'listNumber', expect: 1 },
    { name: 'a decimal is kept as typed', change: { listNumber: '2.5' }, field: 'listNumber', expect: 2.5 },
    { name: 'Persian digits', change: { listNumber: ' ۲۳ ' }, field: 'listNumber', expect: 23 },
    { name: 'Arabic-Indic digits', change: { listNumber: '٤٥' }, field: 'listNumber', expect: 45 },
    { name: 'store name of spaces saves ""', change: { storeName: '   ' }, field: 'storeName', expect: '' },
    { name: 'empty colour saves the default', change: { color: '' }, field: 'color', expect: '#155e75' },
    { name: 'a unit other than Toman saves Rial', change: { priceUnit: 'dollar' }, field: 'priceUnit', expect: 'rial' },
    { name: "no marks' days saves the default", change: { changeMarkDays: '' }, field: 'changeMarkDays', expect: 14 },
    {
      name: "zero marks' days saves the default",
      change: { changeMarkDays: '0' },
      field: 'changeMarkDays',
      expect: 14,
    },
    { name: 'part of a day saves the default', change: { changeMarkDays: '2.5' }, field: 'changeMarkDays', expect: 14 },
    { name: 'one day is kept', change: { changeMarkDays: ' 1 ' }, field: 'changeMarkDays', expect: 1 },
    {
      name: 'a logo just chosen replaces the stored one',
      change: { logoSrc: 'data:image/jpeg;base64,NEW' },
      field: 'logoData',
      expect: 'data:image/jpeg;base64,NEW',
    },
    {
      name: 'no picture keeps the stored logo',
      change: { logoSrc: '' },
      field: 'logoData',
      expect: 'data:image/jpeg;base64,OLD',
    },
    {
      name: 'a preview source that is no data URL keeps the stored logo',
      change: { logoSrc: 'http://127.0.0.1:48115/app/' },
      field: 'logoData',
      expect: 'data:image/jpeg;base64,OLD',
    },
    ...[
      ['', ''],
      ['۱۴', 14],
      ['0', ''],
      ['-3', ''],
      ['2.5', ''],
      ['abc', ''],
      ['1', 1],
    ].map(([typed, expect]) => ({
      name: `validity days typed as ${JSON.stringify(typed)}`,
      change: { validDays: typed },
      field: 'validDays',
      expect,
    })),
    { name: 'check boxes off', change: { showChanges: false, showQr: false }, field: 'showQr', expect: false },
    { name: 'unknown picture size is full', change: { catalogImages: 'x' }, field: 'catalogImages', expect: 'full' },
    {
      name: 'an unknown export choice saves "sale"',
      change: { exportPrices: 'x' },
      field: 'exportPrices',
      expect: 'sale',
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      assert.deepEqual(settingsFromFields({ ...FORM, ...c.change }, CURRENT)[c.field], c.expect);
    });
  }
});
