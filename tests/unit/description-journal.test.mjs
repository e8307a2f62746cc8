// Descriptions noted when the page was left: which of them the next start writes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { descriptionsToWrite } from '../../web/src/list/description-journal.js';

test('a noted description is written unless its product is gone, changed later, or already holds it', () => {
  const at = '2026-03-01T10:00:00.000Z';
  const products = [
    { id: 1, description: 'قدیمی', updatedAt: '2026-03-01T09:59:00.000Z' },
    { id: 2, description: 'قدیمی', updatedAt: '2026-03-01T10:05:00.000Z' },
    { id: 3, description: 'تازه', updatedAt: '2026-02-01T00:00:00.000Z' },
    { id: 4, description: 'قدیمی' },
  ];
  const entries = [1, 2, 3, 4, 5].map((id) => ({ id, description: 'تازه', at }));
  const find = (id) => products.find((p) => p.id === id);
  assert.deepEqual(
    descriptionsToWrite(entries, find).map((e) => e.id),
    [1, 4],
  );
});
