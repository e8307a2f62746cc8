// The list view: the category selects, filtering and sorting into `filtered`, drawing the table
// and its counters, and the descriptions typed straight into the list.
//
// Drawing keeps one row element per record and reuses it from one drawing to the next: a
// keystroke in the search box then only removes, inserts or moves rows and renumbers them,
// instead of building and laying out the whole table anew. A long list has only the rows near
// the visible part of the list box in the document (windowed-body.js); a shorter one has every
// row (the first drawing adds the rows past the first screen right after painting it).
import { fmt } from '../helpers.js';
import { element as $, fillSelect, reconcile } from '../dom.js';
import { isAvailable } from '../product.js';
import { allProducts, productsLoadState } from '../products.js';
import { categoryList, filterProducts, sortProducts, groupByCategory } from '../product-set-rules.js';
import { listNotice, listItems, showsProducts } from './list-rules.js';
import {
  itemRows,
  keepHeadings,
  noticeRow,
  recordOfRow,
  setRowPriceUnit,
  setRowMarks,
  holdRowControls,
} from './rows.js';
import { showWindowed, stopWindowing } from './windowed-body.js';
import { queueDescriptionSave } from './descriptions.js';
import { showChoice } from './choosing.js';
import { RIAL, withUnit } from '../price-unit.js';
import { briefHistory } from '../price-history/price-history.js';
import { changeMark, lastChangeMoment } from '../price-history/change-marks.js';
import { setupSpanChoice, chosenSpanStart } from '../price-history/span-choice.js';
import { changeMarkDays } from '../settings/settings-record.js';
import { LIST, COMMON } from '../interface-texts.js';

// The category names of the whole set, as every category select and the category dialog list them.
function categories() {
  return categoryList(allProducts());
}

export function fillCategoryFilter() {
  fillSelect($('cat'), categories(), `<option value="">${COMMON.allCategories}</option>`);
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
    current =
      ordered.source[i] === p && f[0] === p.category && f[1] === p.name && f[2] === p.price && f[3] === p.updatedAt;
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

// The moment of a product's newest price change, from the histories' briefs kept at hand.
const changedAt = (p) => lastChangeMoment(briefHistory(p.id));

export function apply() {
  const sortBy = $('sortBy').value || 'category';
  const since = chosenSpanStart($('changedSpan'), $('changedFrom'));
  const filters = { q: $('q').value, cat: $('cat').value, st: $('st').value, since, changedAt };
  shown = filterProducts(inChosenOrder(sortBy), filters);
  render();
}

// ---- Drawing ----------------------------------------------------------------------------------

// Above this many products only the rows near the visible part of the list are in the document;
// up to it every row is, as laying out a few hundred rows costs less than a frame.
const WINDOW_FROM = 300;

// The first drawing of a whole list into an empty table puts in a screenful of rows and the rest
// right after that screen is painted.
const FIRST_SCREEN_ROWS = 60;
let restOfFirstDrawing = null;

function appendAll(parent, nodes) {
  const all = document.createDocumentFragment();
  for (const node of nodes) all.appendChild(node);
  parent.appendChild(all);
}

// Puts in the rows the first drawing still holds back.
function finishDrawing() {
  const rest = restOfFirstDrawing;
  restOfFirstDrawing = null;
  rest?.();
}

function drawWhole(parent, nodes) {
  restOfFirstDrawing = null; // a later drawing puts every row in place itself
  // A table that shows only a notice (products loading, none stored) counts as empty.
  if (parent.childNodes.length === 1 && parent.firstChild.classList?.contains('list-notice')) {
    parent.textContent = '';
  }
  if (parent.firstChild) {
    reconcile(parent, nodes);
    return;
  }
  appendAll(parent, nodes.slice(0, FIRST_SCREEN_ROWS));
  if (nodes.length > FIRST_SCREEN_ROWS) {
    const rest = () => appendAll(parent, nodes.slice(FIRST_SCREEN_ROWS));
    restOfFirstDrawing = rest;
    requestAnimationFrame(() => setTimeout(() => restOfFirstDrawing === rest && finishDrawing(), 0));
  }
}

// The unit the price column shows, from the settings in effect.
let priceUnit = RIAL;
let drawn = false;

// The change marks beside the prices, while the settings switch them on.
export function showListMarks(settings) {
  const days = changeMarkDays(settings);
  setRowMarks(settings.showChanges ? (p) => changeMark(p, briefHistory(p.id), new Date(), days) : null);
  if (drawn) apply();
}

export function showListPriceUnit(unit) {
  setText('priceHeading', withUnit(COMMON.priceNames.price, unit));
  if (unit === priceUnit) return;
  priceUnit = unit;
  setRowPriceUnit(unit);
  if (drawn) apply();
}

function setText(id, text) {
  const el = $(id);
  if (el.textContent !== text) el.textContent = text;
}

let windowed = false;
// The list's lines as last drawn: headings and numbered products.
let drawnItems = [];

function render() {
  drawn = true;
  const groups = groupByCategory(shown);
  keepHeadings(new Set(groups.map((g) => g.label)));
  drawnItems = listItems(groups);
  const tbody = $('tbody');
  const state = productsLoadState();
  const total = allProducts().length;
  holdRowControls(state === 'preview');
  windowed = shown.length > WINDOW_FROM;
  if (windowed) {
    showWindowed(tbody, drawnItems);
  } else {
    stopWindowing();
    const nodes = itemRows(drawnItems).map((entry) => entry.tr);
    const notice = listNotice(state, total, shown.length);
    if (notice) nodes.push(noticeRow(notice));
    drawWhole(tbody, nodes);
  }
  showCounters(state, groups.length);
  showChoice(shown);
  // The outputs start from the list as shown: say so while a search or a filter narrows it.
  const scope = $('outputScope');
  scope.textContent = showsProducts(state) && shown.length < total ? LIST.outputScope(shown.length) : '';
  scope.hidden = !scope.textContent;
}

// The markup of every line of the list, one text per line, as the table body holds them when the
// whole list is drawn (the page backup saves the whole list, whatever part of it the document
// holds), with how many lines there are. The lines are those of the list at this call, given as
// they are asked for.
export function wholeListMarkup() {
  if (!windowed) {
    // A few hundred rows at most: their markup is taken at once.
    finishDrawing();
    const lines = [...$('tbody').children].map((tr) => tr.outerHTML);
    return { count: lines.length, lines };
  }
  const items = drawnItems;
  return { count: items.length, lines: windowedLines(items) };
}

// Built a share at a time, so that the markup is taken from each row while it is at hand.
function* windowedLines(items) {
  const SHARE = 200;
  for (let at = 0; at < items.length; at += SHARE) {
    for (const entry of itemRows(items.slice(at, at + SHARE))) yield entry.tr.outerHTML;
  }
}

// The counters of the list as shown; until there are products to show there are no figures (a "0"
// would look final).
function showCounters(state, categoryCount) {
  const available = shown.filter(isAvailable).length;
  const figure = (n) => (showsProducts(state) ? fmt(n) : state === 'loading' ? '…' : '-');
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
    const product = recordOfRow(box.closest('tr'));
    if (product) queueDescriptionSave(product.id, box);
  });
  // The rows' controls are the list's alone: their clicks go no further, so that a page action
  // never runs for a row, whatever the names.
  tbody.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-action]');
    if (!button) return;
    event.stopPropagation();
    const product = recordOfRow(button.closest('tr'));
    const name = button.dataset.action;
    if (product && Object.hasOwn(rowActions, name)) rowActions[name](product.id);
  });
  $('q').addEventListener('input', apply);
  setupSpanChoice($('changedSpan'), $('changedFrom'), apply);
  for (const id of ['cat', 'st', 'sortBy']) $(id).addEventListener('change', apply);
}
