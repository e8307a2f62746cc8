// The page's modules form layers: no module reaches itself through its imports, the storage and
// channel modules import nothing of the page, and a view never imports storage or another view.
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

// Each module's imports of other page modules, as absolute paths (files imported as text, such as
// the templates' styles, are not modules).
function importGraph() {
  const graph = new Map();
  for (const file of modules(SRC)) {
    const source = readFileSync(file, 'utf8');
    const local = [...source.matchAll(/^(?:import|export)\s[^;]*?from\s+'(\.{1,2}\/[^']+)'/gms)]
      .map((m) => resolve(dirname(file), m[1]))
      .filter((path) => path.startsWith(SRC) && path.endsWith('.js'));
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

// What the view rule counts as what:
// - a view is a feature's module (in a folder) that draws part of the page or asks through its
//   dialogs: it imports dom.js or dialogs.js. The modules at the root are the layer every feature
//   shares (dom.js and dialogs.js themselves, the owners, the set's lock) and main.js wires the
//   views: none of them is a view;
// - storage is the page's databases and the channel between pages: a view reaches them through
//   their owners (products.js, history/history.js, price-history/price-history.js, the list copy
//   list-copy/list-copy.js, which products.js keeps). Single values kept in localStorage (the
//   settings and the note, the safety marks, the noted descriptions) belong to the small module
//   that reads and writes them, and views read them there.
// A view is used by main.js, which hands it the operations it calls, and by its own feature (its
// folder): the outputs and the history read the settings from their owner, never from the dialog.
const DOM_HELPERS = ['dom.js', 'dialogs.js'];
const STORAGE = [
  'store.js',
  'sync.js',
  'history/history-store.js',
  'price-history/price-history-store.js',
  'list-copy/list-copy-store.js',
];

test('a view imports no storage, and only main.js and its own feature import a view', () => {
  const graph = importGraph();
  const name = (file) => relative(SRC, file);
  const feature = (file) => dirname(name(file));
  const isView = (file) =>
    feature(file) !== '.' && graph.get(file).some((target) => DOM_HELPERS.includes(name(target)));
  // The rule below checks nothing if the names it relies on are gone.
  for (const file of STORAGE) assert.ok(graph.has(join(SRC, file)), file);
  for (const view of ['list/list.js', 'settings/settings-dialog.js', 'settings/closing-note.js']) {
    assert.ok(isView(join(SRC, view)), `${view} is a view`);
  }
  const faults = [];
  for (const [file, imports] of graph) {
    if (name(file) === 'main.js') continue;
    for (const target of imports) {
      if (isView(file) && STORAGE.includes(name(target))) faults.push(`${name(file)} -> ${name(target)} (storage)`);
      if (isView(target) && feature(target) !== feature(file)) faults.push(`${name(file)} -> ${name(target)} (view)`);
    }
  }
  assert.deepEqual(faults, []);
});
