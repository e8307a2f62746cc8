// The package's progress: phases weighted into one share that never goes back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { phasedShare } from '../../web/src/output/phased-progress.js';

test('phases weighted into one rising share; a phase starting over or skipped never lowers it', () => {
  const seen = [];
  const [pictures, files, archive] = phasedShare([2, 1, 1], (share) => seen.push(share));
  pictures(0.5);
  pictures(1);
  archive(0);
  archive(0.5);
  files(1); // late, behind the archive: no step back
  archive(0.25);
  archive(2);
  assert.deepEqual(seen, [0.25, 0.5, 0.75, 0.875, 1]);
});
