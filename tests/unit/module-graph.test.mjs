// The page's modules form layers: no module reaches itself through its imports, and the storage
// and channel modules import nothing of the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';

const SRC = resolve('web/src');

function modules(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return modules(path);
    return entry.name.endsWith('.js') ? [path] : [];
  });
}

// Each module's imports of other page modules, as absolute paths.
function importGraph() {
  const graph = new Map();
  for (const file of modules(SRC)) {
    const source = readFileSync(file, 'utf8');
    const local = [...source.matchAll(/^(?:import|export)\s[^;]*?from\s+'(\.{1,2}\/[^']+)'/gms)]
      .map((m) => resolve(dirname(file), m[1]))
      .filter((path) => path.startsWith(SRC));
    graph.set(file, local);
  }
  return graph;
}

test('no module imports itself through others', () => {
  const graph = importGraph();
  const state = new Map(); // undefined: unvisited, 1: on the current path, 2: done
  const cycles = [];
  const visit = (file, path) => {
    state.set(file, 1);
    for (const next of graph.get(file) || []) {
      if (state.get(next) === 1) cycles.push([...path, file, next].map((f) => relative(SRC, f)).join(' -> '));
      else if (!state.get(next)) visit(next, [...path, file]);
    }
    state.set(file, 2);
  };
  for (const file of graph.keys()) if (!state.get(file)) visit(file, []);
  assert.deepEqual(cycles, []);
});

test('storage and the pages channel import nothing of the page', () => {
  const graph = importGraph();
  for (const name of ['store.js', 'sync.js']) assert.deepEqual(graph.get(join(SRC, name)), [], name);
});
