// The list view: the category selects, filtering and sorting into `filtered`, drawing the table
// and its counters, and the descriptions typed straight into the list.
//
// Drawing keeps one row element per record and reuses it from one drawing to the next: a
// keystroke in the search box then only removes, inserts or moves rows and renumbers them,
// instead of building and laying out the whole table anew. Every row of the list is in the
// document (the first drawing adds the rows past the first screen right after painting it).
import { fmt } from '../helpers.js';
import { element as $, fillSelect } from '../dom.js';
import { asText, isAvailable } from '../product.js';
import { allProducts, productsLoadState } from '../products.js';
import { categoryList, filterProducts, sortProducts, groupByCategory, listNotice } from './list-rules.js';
import { rowMarkup, headingMarkup, countMarkup, noticeMarkup, outputScopeText } from './list-markup.js';
import { queueDescriptionSave } from './descriptions.js';

// The category names of the whole set, as every category select and the category dialog list them.
export function categories() {
  return categoryList(allProducts());
}

export function fillCategoryFilter() {
  fillSelect($('cat'), categories(), '<option value="">همه دستهها</option>');
}

// The records the list shows, in the list's order (the same objects as the set holds).
let shown = [];

export function shownProducts() {
  return shown;
}

// Filtering keeps the order it is given, and the sort is stable, so filtering the whole list in
// the chosen order gives what sorting the filtered products would. The whole list is sorted
// again only when the order, the set of products or a field the orders read has changed: a
// keystroke in the search box then costs no sorting at all.
const ordered = { sortBy: null, source: [], fields: [], list: [] };

function sortFields(p) {
  return [p.category, p.name, p.price, p.updatedAt];
}

function inChosenOrder(sortBy) {
  const products = allProducts();
  let current = ordered.sortBy === sortBy && ordered.source.length === products.length;
  for (let i = 0; current && i < products.length; i++) {
    const p = products[i];
    const f = ordered.fields[i];
    current = ordered.source[i] === p && f[0] === p.category && f[1] === p.name && f[2] === p.price &&
      f[3] === p.updatedAt;
  }
  if (!current) {
    Object.assign(ordered, {
      sortBy,
      source: [...products],
      fields: products.map(sortFields),
      list: sortProducts(products, sortBy),
    });
  }
  return ordered.list;
}

export function apply() {
  const sortBy = $('sortBy').value || 'category';
  const filters = { q: $('q').value, cat: $('cat').value, st: $('st').value };
  shown = filterProducts(inChosenOrder(sortBy), filters);
  render();
}

// ---- Drawing ----------------------------------------------------------------------------------

// Per record: its row, the cells that change without a rebuild, and the values it was drawn from.
const rowCache = new WeakMap();
// Per row element: its record (the row's buttons and description box act on it).
const rowRecord = new WeakMap();
// Per heading label: its row and the count it shows.
let headings = new Map();
// The notice rows shown instead of products, by kind.
const noticeRows = new Map();

function noticeRow(kind) {
  if (!noticeRows.has(kind)) noticeRows.set(kind, parseRows(noticeMarkup(kind))[0]);
  return noticeRows.get(kind);
}

// Rows are parsed inside a table body of this document that is never shown: rows made in a
// template's own document would have to be adopted one by one when they are put into the list.
// Made on first use, so that importing the module touches no document.
let rowParser = null;

function parseRows(markup) {
  rowParser ||= document.createElement('tbody');
  rowParser.innerHTML = markup;
  const rows = [...rowParser.children];
  rowParser.textContent = '';
  return rows;
}

function drawnFields(p) {
  return [p.name, p.sku, p.url, p.imageData, p.price, p.status];
}

function isCurrent(entry, p) {
  const now = drawnFields(p);
  if (!now.every((v, i) => v === entry.fields[i])) return false;
  const description = asText(p.description);
  if (description !== entry.description) {
    // Typed into this very box: the row is current, only its markup catches up (so that the
    // document's markup carries the text, as a page backup reads it).
    if (entry.box.value !== description) return false;
    entry.box.defaultValue = description;
    entry.description = description;
  }
  return true;
}

// The rows of `records`, reused where current, the missing ones built from one piece of markup.
function rowsFor(records) {
  const rows = new Array(records.length);
  const missing = [];
  records.forEach((p, i) => {
    const entry = rowCache.get(p);
    if (entry && isCurrent(entry, p)) rows[i] = entry;
    else missing.push(i);
  });
  if (missing.length) {
    const built = parseRows(missing.map((i) => rowMarkup(records[i], 0, false)).join(''));
    missing.forEach((i, k) => {
      const p = records[i];
      const tr = built[k];
      const img = tr.querySelector('img.thumb');
      if (img) img.src = asText(p.imageData);
      const entry = {
        tr,
        // Renumbering changes this text node in place rather than replacing the cell's content.
        numberText: tr.firstElementChild.firstChild,
        number: 0,
        box: tr.querySelector('textarea'),
        fields: drawnFields(p),
        description: asText(p.description),
      };
      rowCache.set(p, entry);
      rowRecord.set(tr, p);
      rows[i] = entry;
    });
  }
  return rows;
}

function headingFor(label, count, used) {
  let h = headings.get(label);
  if (!h) {
    const tr = parseRows(headingMarkup(label, count))[0];
    h = { tr, countEl: tr.querySelector('.cat-count'), count };
  } else if (h.count !== count) {
    h.countEl.outerHTML = countMarkup(count);
    h.countEl = h.tr.querySelector('.cat-count');
    h.count = count;
  }
  used.set(label, h);
  return h.tr;
}

// The first drawing into an empty table puts in a screenful of rows and the rest right after that
// screen is painted: laying out thousands of rows at once would keep the page blank for seconds.
const FIRST_SCREEN_ROWS = 60;
let restOfFirstDrawing = null;

function appendAll(parent, nodes) {
  const all = document.createDocumentFragment();
  for (const node of nodes) all.appendChild(node);
  parent.appendChild(all);
}

// Puts in the rows the first drawing still holds back (the page backup needs every row).
export function finishDrawing() {
  const rest = restOfFirstDrawing;
  restOfFirstDrawing = null;
  rest?.();
}

// Makes the children of `parent` exactly `nodes`, in order, touching only what differs.
function reconcile(parent, nodes) {
  restOfFirstDrawing = null; // a later drawing puts every row in place itself
  // A table that shows only a notice (products loading, none stored) counts as empty.
  if (parent.childNodes.length === 1 && parent.firstChild.classList?.contains('list-notice')) {
    parent.textContent = '';
  }
  if (!parent.firstChild) {
    appendAll(parent, nodes.slice(0, FIRST_SCREEN_ROWS));
    if (nodes.length > FIRST_SCREEN_ROWS) {
      const rest = () => appendAll(parent, nodes.slice(FIRST_SCREEN_ROWS));
      restOfFirstDrawing = rest;
      requestAnimationFrame(() => setTimeout(() => restOfFirstDrawing === rest && finishDrawing(), 0));
    }
    return;
  }
  const wanted = new Set(nodes);
  for (let child = parent.firstChild; child; ) {
    const next = child.nextSibling;
    if (!wanted.has(child)) child.remove();
    child = next;
  }
  let cursor = parent.firstChild;
  for (const node of nodes) {
    if (node === cursor) cursor = cursor.nextSibling;
    else parent.insertBefore(node, cursor);
  }
}

function setText(id, text) {
  const el = $(id);
  if (el.textContent !== text) el.textContent = text;
}

export function render() {
  const groups = groupByCategory(shown);
  const entries = rowsFor(shown);
  const entryOf = new Map(shown.map((p, i) => [p, entries[i]]));
  const nodes = [];
  const used = new Map();
  let number = 0;
  for (const group of groups) {
    nodes.push(headingFor(group.label, group.items.length, used));
    for (const p of group.items) {
      const entry = entryOf.get(p);
      number += 1;
      if (entry.number !== number) {
        entry.numberText.data = String(number);
        entry.number = number;
      }
      nodes.push(entry.tr);
    }
  }
  headings = used;
  const state = productsLoadState();
  const total = allProducts().length;
  const notice = listNotice(state, total, shown.length);
  if (notice) nodes.push(noticeRow(notice));
  reconcile($('tbody'), nodes);
  showCounters(state, groups.length);
  // The outputs start from the list as shown: say so while a search or a filter narrows it.
  const scope = $('outputScope');
  scope.textContent = state === 'loaded' && shown.length < total ? outputScopeText(shown.length) : '';
  scope.hidden = !scope.textContent;
}

// The counters of the list as shown; until the stored products are read there are no figures
// to show (a "0" would look final).
function showCounters(state, categoryCount) {
  const available = shown.filter(isAvailable).length;
  const figure = (n) => (state === 'loaded' ? fmt(n) : state === 'loading' ? '…' : '-');
  setText('count', figure(shown.length));
  setText('categoryCount', figure(categoryCount));
  setText('available', figure(available));
  setText('unavailable', figure(shown.length - available));
}

// The rows' controls, handled once for the whole table body; `rowActions` holds the operations
// of the rows' buttons by their data-action, each called with the row's product id.
export function setupList(rowActions) {
  const tbody = $('tbody');
  tbody.addEventListener('input', (event) => {
    const box = event.target;
    if (!box.matches('textarea.inline-desc')) return;
    const product = rowRecord.get(box.closest('tr'));
    if (product) queueDescriptionSave(product.id, box);
  });
  tbody.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-action]');
    const product = button && rowRecord.get(button.closest('tr'));
    if (product) rowActions[button.dataset.action]?.(product.id);
  });
  $('q').addEventListener('input', apply);
  for (const id of ['cat', 'st', 'sortBy']) $(id).addEventListener('change', apply);
}
