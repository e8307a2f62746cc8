// An editor save onto the product as stored: which fields count as edited, which edits clash with
// another page's change, and the record written.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { editedFields, clashingFields, editedRecord } from '../../web/src/editor/edit-merge.js';

const OPENED = {
  id: 7,
  sku: 'A-1',
  name: 'لامپ',
  description: 'سفید ',
  price: 1000,
  discountPrice: '800',
  status: 'موجود',
  stock: 1,
  url: '',
  imageName: 'a.jpg',
  imageData: 'data:a',
  extra: { keep: true },
};
// What the dialog shows for OPENED, untouched (texts trimmed, absent prices as 0, the category listed).
const SHOWN = {
  sku: 'A-1',
  name: 'لامپ',
  description: 'سفید',
  category: 'بدون دستهبندی',
  price: 1000,
  discountPrice: 800,
  status: 'موجود',
  url: '',
  imageName: 'a.jpg',
  imageData: 'data:a',
  purchasePrice: 0,
};

test('an untouched dialog edits nothing; each change is one field', () => {
  assert.deepEqual(editedFields(OPENED, SHOWN), []);
  const cases = [
    [{ description: 'زرد' }, ['description']],
    [{ price: 1200, status: 'ناموجود' }, ['price', 'status']],
    [{ category: 'نور' }, ['category']],
    [{ purchasePrice: 5 }, ['purchasePrice']],
    [{ imageName: 'b.jpg', imageData: 'data:b' }, ['imageName', 'imageData']],
  ];
  for (const [change, fields] of cases)
    assert.deepEqual(editedFields(OPENED, { ...SHOWN, ...change }), fields, JSON.stringify(change));
});

test("an edit clashes only with another page's change of the same field to something else", () => {
  const cases = [
    // [stored changes, dialog changes, clashing fields]
    [{ price: 1500 }, { description: 'زرد' }, []],
    [{ price: 1500 }, { price: 1200 }, ['price']],
    [{ price: 1200 }, { price: 1200 }, []],
    [{ status: 'ناموجود', stock: 0 }, { status: 'ناموجود' }, []],
    [{ description: 'آبی' }, { description: 'زرد', price: 1200 }, ['description']],
    [{ discountPrice: 800 }, { discountPrice: 700 }, []],
  ];
  for (const [storedChange, change, clashing] of cases) {
    const values = { ...SHOWN, ...change };
    const stored = { ...OPENED, ...storedChange };
    assert.deepEqual(
      clashingFields(OPENED, stored, values, editedFields(OPENED, values)),
      clashing,
      JSON.stringify(change),
    );
  }
});

test('the record written is the stored one with the edited fields, and the fields it lacked', () => {
  const stored = { ...OPENED, price: 1500, wholesalePrice: 900 };
  const values = { ...SHOWN, description: 'زرد', status: 'ناموجود' };
  const record = editedRecord(stored, values, editedFields(OPENED, values));
  assert.deepEqual(record, {
    ...stored,
    description: 'زرد',
    status: 'ناموجود',
    stock: 0,
    category: 'بدون دستهبندی',
    purchasePrice: 0,
  });
  assert.notEqual(record, stored);
  assert.equal(stored.description, 'سفید ', 'the stored record is not changed');
});
