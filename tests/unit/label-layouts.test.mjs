import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  CUSTOM,
  DEFAULT_CUSTOM,
  customFromFields,
  customRefusal,
  labelPages,
  labelPlaces,
  layoutOf,
  pageCount,
  wholeCountFrom,
} from '../../web/src/labels/label-layouts.js';
import { DEFAULT_LABEL_OPTIONS, labelOptionsFrom } from '../../web/src/labels/label-options.js';
import { labelLook, nameFontSize } from '../../web/src/labels/label-markup.js';

// Each layout: its page, label size, and the places of its first label, the last of its first row
// and its last label (left and top edges in mm; the first label is the top right one).
const LAYOUTS = [
  [
    '3x8',
    [210, 297],
    [70, 37],
    [
      [140, 0.5],
      [0, 0.5],
      [0, 259.5],
    ],
  ],
  [
    '3x7',
    [210, 297],
    [70, 42.3],
    [
      [140, 0.45],
      [0, 0.45],
      [0, 254.25],
    ],
  ],
  [
    '4x10',
    [210, 297],
    [48.5, 25.4],
    [
      [153.5, 21.5],
      [8, 21.5],
      [8, 250.1],
    ],
  ],
  [
    '2x7',
    [210, 297],
    [99.1, 38.1],
    [
      [106.25, 15.15],
      [4.65, 15.15],
      [4.65, 243.75],
    ],
  ],
  [
    'roll-40x30',
    [40, 30],
    [40, 30],
    [
      [0, 0],
      [0, 0],
      [0, 0],
    ],
  ],
  [
    'roll-50x30',
    [50, 30],
    [50, 30],
    [
      [0, 0],
      [0, 0],
      [0, 0],
    ],
  ],
  [
    'roll-58x40',
    [58, 40],
    [58, 40],
    [
      [0, 0],
      [0, 0],
      [0, 0],
    ],
  ],
];

test('every layout places its labels at its millimetres', () => {
  for (const [id, page, size, [first, rowEnd, last]] of LAYOUTS) {
    const layout = layoutOf(id);
    assert.deepEqual([layout.page.width, layout.page.height], page, id);
    assert.deepEqual([layout.width, layout.height], size, id);
    const places = labelPlaces(layout).map(({ x, y }) => [x, y]);
    assert.equal(places.length, layout.cols * layout.rows);
    assert.deepEqual([places[0], places[layout.cols - 1], places.at(-1)], [first, rowEnd, last], id);
    // No label runs off the page.
    for (const [x, y] of places)
      assert.ok(x >= 0 && y >= 0 && x + size[0] <= page[0] + 1e-9 && y + size[1] <= page[1] + 1e-9);
  }
});

test('a custom sheet: its margins from the top right, and the measures it refuses', () => {
  const custom = { cols: 2, rows: 3, width: 60, height: 40, top: 10, side: 5, gapX: 4, gapY: 2 };
  const places = labelPlaces(layoutOf(CUSTOM, custom));
  assert.deepEqual(places.slice(0, 3), [
    { x: 145, y: 10 },
    { x: 81, y: 10 },
    { x: 145, y: 52 },
  ]);
  for (const [change, refusal] of [
    [{}, null],
    [{ cols: 0 }, 'count'],
    [{ rows: 2.5 }, 'count'],
    [{ width: 0 }, 'size'],
    [{ height: NaN }, 'size'],
    [{ gapY: -1 }, 'margin'],
    [{ top: NaN }, 'margin'],
    [{ cols: 4 }, 'fit'],
    [{ cols: 3, width: 66, gapX: 2, side: 8.1 }, 'fit'],
    [{ cols: 3, width: 66, gapX: 2, side: 8 }, null],
    [{ rows: 7, top: 0 }, null],
  ]) {
    assert.equal(customRefusal({ ...custom, ...change }), refusal, JSON.stringify(change));
  }
});

test('typed measures and counts read Persian digits; anything else is refused or read as 1', () => {
  const typed = customFromFields({
    cols: '۳',
    rows: '٨',
    width: '70.5',
    height: ' 37 ',
    top: '',
    side: '0',
    gapX: 'abc',
    gapY: '0',
  });
  assert.deepEqual(typed, { cols: 3, rows: 8, width: 70.5, height: 37, top: NaN, side: 0, gapX: NaN, gapY: 0 });
  for (const [text, count] of [
    ['۵', 5],
    ['12', 12],
    ['', 1],
    ['0', 1],
    ['-3', 1],
    ['2.5', 1],
    ['x', 1],
  ]) {
    assert.equal(wholeCountFrom(text), count, text);
  }
});

const items = (count) => Array.from({ length: count }, (_, i) => i + 1);
const shape = (pages) => pages.map((page) => page.length);

test('pages: a partly used first sheet, copies of each product, rolls one label a page', () => {
  const sheet = layoutOf('3x8');
  const roll = layoutOf('roll-50x30');
  for (const [name, count, layout, options, sizes] of [
    ['a full sheet and a part', 30, sheet, {}, [24, 6]],
    ['from label 20', 30, sheet, { start: 20 }, [5, 24, 1]],
    ['a start past the sheet is its last label', 2, sheet, { start: 99 }, [1, 1]],
    ['copies', 5, sheet, { copies: 6 }, [24, 6]],
    ['a roll ignores the start', 3, roll, { start: 5, copies: 2 }, [1, 1, 1, 1, 1, 1]],
    ['nothing to print', 0, sheet, { start: 3 }, []],
    ['2,000 products on 3×8 sheets', 2000, sheet, {}, [...Array(83).fill(24), 8]],
  ]) {
    const pages = [...labelPages(items(count), layout, options)];
    assert.deepEqual(shape(pages), sizes, name);
    assert.equal(pageCount(count, layout, options), sizes.length, name);
  }
  const [first] = labelPages(items(3), sheet, { start: 20, copies: 2 });
  const places = labelPlaces(sheet);
  assert.deepEqual(
    first.map((l) => l.item),
    [1, 1, 2, 2, 3],
  );
  assert.deepEqual(
    first.map(({ x, y }) => ({ x, y })),
    places.slice(19, 24),
    'labels 20 to 24',
  );
});

test('the remembered choices: a damaged or older record reads as the defaults, field by field', () => {
  assert.deepEqual(labelOptionsFrom(undefined), {
    ...DEFAULT_LABEL_OPTIONS,
    custom: { ...DEFAULT_CUSTOM },
    show: { ...DEFAULT_LABEL_OPTIONS.show },
  });
  const read = labelOptionsFrom({
    layout: '4x10',
    copies: 3,
    custom: { cols: 5, rows: 'x' },
    show: { store: true, price: 'yes' },
    extra: 1,
  });
  assert.equal(read.layout, '4x10');
  assert.equal(read.copies, 3);
  assert.deepEqual(read.custom, { ...DEFAULT_CUSTOM, cols: 5 });
  assert.deepEqual(read.show, { ...DEFAULT_LABEL_OPTIONS.show, store: true });
  for (const stored of [{ layout: 'A5' }, { copies: 0 }, { copies: 1.5 }, [], 'text']) {
    const options = labelOptionsFrom(stored);
    assert.equal(options.layout, '3x8');
    assert.equal(options.copies, 1);
  }
});

test('a name is made smaller until it fits two lines, never below its floor', () => {
  for (const [name, width, expected] of [
    ['لامپ', 60, 3.4],
    ['لامپ کم‌مصرف ۲۰ وات مهتابی با پایه E27 و گارانتی', 67, 3.4],
    // About 63 letters: three lines at full size, two at two thirds of it.
    ['لامپ کم‌مصرف ۲۰ وات مهتابی با پایه E27 و گارانتی دو ساله شرکت نور', 45.5, 2.24],
    ['x'.repeat(400), 45.5, 1.9],
  ]) {
    assert.equal(nameFontSize(name, width, 3.4), expected, name);
  }
});

test('on every layout the shown rows leave the barcode its bars inside the label', () => {
  const all = { store: true, name: true, price: true, oldPrice: true, barcode: true, code: true, date: true };
  for (const [id] of LAYOUTS) {
    const layout = layoutOf(id);
    const look = labelLook(layout, all);
    assert.ok(look.bar >= 5, `${id}: ${look.bar} mm of bars`);
    const rows = look.fonts.store + 2 * look.fonts.name + look.fonts.price + look.fonts.foot;
    assert.ok(rows * 1.2 + look.bar + 3 <= layout.height + 0.01, `${id} fits`);
  }
  assert.equal(labelLook(layoutOf('3x8'), { ...all, barcode: false }).bar, 0);
});
