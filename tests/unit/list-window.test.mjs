// The arithmetic of the windowed list: where each line starts, which lines a view needs, the
// space standing in for the others, and the heights assumed for lines never drawn.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { stackOffsets, itemAt, windowOf, itemHeights } from '../../web/src/list/list-window.js';
import { listItems } from '../../web/src/list/list-rules.js';
import { groupByCategory } from '../../web/src/product-set-rules.js';

test('offsets stack the heights; the item at a height, clamped to the list', () => {
  const offsets = stackOffsets([40, 80, 80, 120]);
  assert.deepEqual([...offsets], [0, 40, 120, 200, 320]);
  const cases = [
    [-50, 0],
    [0, 0],
    [39.9, 0],
    [40, 1],
    [119, 1],
    [120, 2],
    [319, 3],
    [320, 3],
    [5000, 3],
  ];
  for (const [y, index] of cases) assert.equal(itemAt(offsets, y), index, `y ${y}`);
  assert.equal(itemAt(stackOffsets([]), 10), 0);
});

test('the window: the view plus its margin, and the space above and below it', () => {
  const offsets = stackOffsets(Array(100).fill(50)); // 5,000 px of lines
  const cases = [
    // top, height, margin -> start, end, above, below
    [0, 500, 200, { start: 0, end: 15, above: 0, below: 4250 }],
    [2000, 500, 200, { start: 36, end: 55, above: 1800, below: 2250 }],
    [4500, 500, 200, { start: 86, end: 100, above: 4300, below: 0 }],
    [9000, 500, 200, { start: 99, end: 100, above: 4950, below: 0 }], // past the end: the last line
    [2025, 0, 0, { start: 40, end: 41, above: 2000, below: 2950 }],
  ];
  for (const [top, height, margin, expected] of cases) {
    const w = windowOf(offsets, top, height, margin);
    assert.deepEqual(w, expected, `top ${top}`);
    assert.equal(w.above + (offsets[w.end] - offsets[w.start]) + w.below, 5000, 'the spacers and lines fill the list');
  }
  assert.deepEqual(windowOf(stackOffsets([]), 0, 500, 200), { start: 0, end: 0, above: 0, below: 0 });
});

test('heights of lines never drawn: the mean of the measured of their kind, else the fallback', () => {
  const row = (h) => ({ kind: 'row', h });
  const heading = (h) => ({ kind: 'heading', h });
  const fallback = { row: 84, heading: 42 };
  const measured = (item) => item.h;
  assert.deepEqual(itemHeights([row(0), heading(0)], measured, fallback), [84, 42]);
  assert.deepEqual(
    itemHeights([row(100), row(0), row(60), heading(0), heading(30)], measured, fallback),
    [100, 80, 60, 30, 30],
  );
});

test('the list lines: a heading before each group, products numbered over the whole list', () => {
  const records = [
    { id: 1, category: 'ب' },
    { id: 2, category: 'الف' },
    { id: 3, category: 'ب' },
  ];
  const lines = listItems(groupByCategory(records)).map((item) =>
    item.kind === 'heading' ? `# ${item.label} ${item.count}` : `${item.number} ${item.record.id}`,
  );
  assert.deepEqual(lines, ['# ب 2', '1 1', '2 3', '# الف 1', '3 2']);
  assert.deepEqual(listItems([]), []);
});
