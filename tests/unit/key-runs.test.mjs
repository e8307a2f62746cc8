// How stored keys are grouped into reads: runs of wanted keys read together, never spanning a key
// that is not wanted, with some keys read alone and no run longer than its limit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { keyRuns } from '../../web/src/store.js';

const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

test('runs of stored keys, broken by keys read alone or not wanted', () => {
  const cases = [
    ['every key', range(1, 5), {}, [[1, 5]]],
    ['none stored', [], {}, []],
    ['a gap in the keys is no break', [1, 2, 7, 9], {}, [[1, 9]]],
    ['a key read alone', range(1, 5), { alone: (k) => k === 3 }, [[1, 2], [3], [4, 5]]],
    [
      'keys not wanted are spanned by no run',
      range(1, 6),
      { skip: (k) => k % 3 === 0 },
      [
        [1, 2],
        [4, 5],
      ],
    ],
    ['one key left between skipped ones is read alone', [1, 2, 3], { skip: (k) => k !== 2 }, [[2]]],
  ];
  for (const [name, keys, options, runs] of cases) assert.deepEqual(keyRuns(keys, options), runs, name);
});

test('a long run is cut into runs of a hundred keys', () => {
  assert.deepEqual(keyRuns(range(1, 250)), [
    [1, 100],
    [101, 200],
    [201, 250],
  ]);
});
