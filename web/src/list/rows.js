// The list's row elements: one per record, kept and reused from one drawing to the next while the
// record's drawn fields stay the same, one per category heading, and the notices shown instead of
// products.
import { faDigits } from '../helpers.js';
import { asText } from '../product.js';
import { rowMarkup, headingMarkup, countMarkup, noticeMarkup } from './list-markup.js';
import { RIAL } from '../price-unit.js';
import { isChosen } from './chosen.js';

// Per record: its row, the cells that change without a rebuild, the values it was drawn from and
// its height once measured.
const rowCache = new WeakMap();
// Per row element: its record (the row's buttons and description box act on it).
const rowRecord = new WeakMap();
// Per heading label: its row, the count it shows and its height once measured.
const headings = new Map();
// The notice rows, by kind.
const noticeRows = new Map();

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

// The unit the price column shows; a change of it rebuilds every row.
let priceUnit = RIAL;

export function setRowPriceUnit(unit) {
  priceUnit = unit;
}

// The change marks beside each price (p -> mark), or null while they are off.
let markOf = null;

export function setRowMarks(marks) {
  markOf = marks;
}

// Rows drawn while this holds have their buttons disabled and their description boxes read-only:
// they show the list's light copy, whose records no operation may take.
let held = false;

export function holdRowControls(hold) {
  held = hold;
}

const markKey = (mark) => (mark ? `${mark.isNew}|${mark.change}|${mark.previous}` : '');

function drawnFields(p) {
  return [p.name, p.sku, p.url, p.imageData, p.price, p.status, priceUnit, markKey(markOf?.(p))];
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

export function recordOfRow(tr) {
  return rowRecord.get(tr);
}

// The height a record's row had when last measured, 0 when it was never drawn.
export function knownRowHeight(record) {
  return rowCache.get(record)?.height || 0;
}

export function knownHeadingHeight(label) {
  return headings.get(label)?.height || 0;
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
    const built = parseRows(
      missing.map((i) => rowMarkup(records[i], 0, false, priceUnit, markOf?.(records[i]), held)).join(''),
    );
    missing.forEach((i, k) => {
      const p = records[i];
      const tr = built[k];
      const img = tr.querySelector('img.thumb');
      if (img) img.src = asText(p.imageData);
      const entry = {
        tr,
        // Renumbering changes this text node in place rather than replacing the cell's content.
        numberText: tr.firstElementChild.lastChild,
        choice: tr.querySelector('input.row-choice'),
        number: 0,
        box: tr.querySelector('textarea'),
        fields: drawnFields(p),
        description: asText(p.description),
        height: rowCache.get(p)?.height || 0,
      };
      rowCache.set(p, entry);
      rowRecord.set(tr, p);
      rows[i] = entry;
    });
  }
  return rows;
}

// Puts the running number into a row, touching the text only when it changes.
function numberRow(entry, number) {
  if (entry.number !== number) {
    entry.numberText.data = faDigits(number);
    entry.number = number;
  }
}

function showChosen(box, record) {
  const on = isChosen(record.id);
  if (box.checked !== on) box.checked = on;
}

// Each drawn row's box shows whether its product is chosen now.
export function showChosenInRows(tbody) {
  for (const tr of tbody.rows) {
    const record = rowRecord.get(tr);
    if (record) showChosen(tr.firstElementChild.firstElementChild, record);
  }
}

// The heading row of a category showing `count` products.
function headingEntry(label, count) {
  let h = headings.get(label);
  if (!h) {
    const tr = parseRows(headingMarkup(label, count))[0];
    h = { tr, countEl: tr.querySelector('.cat-count'), count, height: 0 };
    headings.set(label, h);
  } else if (h.count !== count) {
    h.countEl.outerHTML = countMarkup(count);
    h.countEl = h.tr.querySelector('.cat-count');
    h.count = count;
  }
  return h;
}

// Forgets the headings of categories the list no longer shows.
export function keepHeadings(labels) {
  for (const label of headings.keys()) if (!labels.has(label)) headings.delete(label);
}

export function noticeRow(kind) {
  if (!noticeRows.has(kind)) noticeRows.set(kind, parseRows(noticeMarkup(kind))[0]);
  return noticeRows.get(kind);
}

// The row elements of `items` (headings and numbered products), in order, each product's box
// showing whether it is chosen.
export function itemRows(items) {
  const rowItems = items.filter((item) => item.kind === 'row');
  const entries = rowsFor(rowItems.map((item) => item.record));
  const entryOf = new Map(rowItems.map((item, i) => [item, entries[i]]));
  return items.map((item) => {
    if (item.kind === 'heading') return headingEntry(item.label, item.count);
    const entry = entryOf.get(item);
    numberRow(entry, item.number);
    showChosen(entry.choice, item.record);
    return entry;
  });
}
