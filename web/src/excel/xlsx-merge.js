// Merging the rows of an imported worksheet into the product list: a row updates the product with
// the same code, else the one with the same name, else adds a product. Pure: no DOM, no storage.
import { toAsciiDigits } from '../digits.js';
import { foldedKey } from '../persian-text.js';
import { AVAILABLE, DEFAULT_CATEGORY, UNAVAILABLE, isAbsent, nextId } from '../product.js';
import { cellText, excelSerialToText, comparableText } from './xlsx-layout.js';
import { RIAL, TOMAN, fromUnit } from '../price-unit.js';
import { columnsOfKind } from './import-columns.js';
import { DECIMAL_NUMBER, plainNumber, readQuantity, statusOfQuantity } from './cell-number.js';

// A unit word at either end of a price cell, with the blanks around it: Rial (also with the Arabic
// yeh), or Toman (also its short form) worth 10 Rial.
const PRICE_WITH_UNIT = /^\s*(ریال|ريال|تومان|ت|irr)?\s*(.*?)\s*(ریال|ريال|تومان|ت|irr)?\s*$/is;
const TOMAN_WORD = /^(?:تومان|ت)$/;

// A price cell's amount in Rial: a unit word removed (Toman times 10), separators removed, Persian
// and Arabic-Indic digits read as digits; nothing left reads as 0, a negative amount as 0. Text
// that is still no number gives null: the cell is not a price, and the product keeps its own. A
// cell without a unit word is in its column's `unit`; a cell's own word wins over its column's.
export function readPrice(text, unit = RIAL) {
  const [, before, number, after] = PRICE_WITH_UNIT.exec(text);
  const word = before || after;
  const plain = plainNumber(number);
  if (plain === '') return word ? null : 0;
  if (!DECIMAL_NUMBER.test(plain)) return null;
  const amount = fromUnit(Number(plain), word ? (TOMAN_WORD.test(word) ? TOMAN : RIAL) : unit);
  return amount > 0 ? amount : 0;
}

// "نا موجود" written with a space or a joiner between its parts, as typed on many keyboards.
const SPLIT_UNAVAILABLE = /(?:^| )نا موجود/;

// Availability from the status cell; an empty status (or a formula's text) falls back on the
// numeric code of column B: 2 unavailable, 1 available.
export function readStatus(statusCell, columnB) {
  let text = comparableText(excelSerialToText(statusCell));
  if (text === '' || text.startsWith('=')) {
    const code = Number(toAsciiDigits(columnB));
    if (code === 2) text = UNAVAILABLE;
    else if (code === 1) text = AVAILABLE;
  }
  const unavailable =
    text.includes(UNAVAILABLE) || SPLIT_UNAVAILABLE.test(text) || text === '0' || text === 'false' || text === '2';
  return unavailable ? UNAVAILABLE : AVAILABLE;
}

// The products under each folded key of one field, in list order, kept current as rows rename
// products, so that finding "the first product whose key equals" is a map look-up and not a list
// scan. Each product's text is kept with its key: a product whose text did not change is not folded
// again.
class KeyIndex {
  constructor(products, field, position) {
    this.field = field;
    this.position = position;
    this.texts = new Map();
    this.keys = new Map();
    this.lists = new Map();
    for (const p of products) this.add(p);
  }

  first(key) {
    const list = this.lists.get(key);
    return list ? list[0] : undefined;
  }

  add(product) {
    const text = product[this.field];
    const key = foldedKey(text);
    this.texts.set(product, text);
    this.keys.set(product, key);
    const list = this.lists.get(key);
    if (!list) {
      this.lists.set(key, [product]);
      return;
    }
    // Lists are short (usually one product); keep them in list order.
    const at = this.position.get(product);
    let i = list.length;
    while (i > 0 && this.position.get(list[i - 1]) > at) i--;
    list.splice(i, 0, product);
  }

  // Re-files a product whose key may have changed.
  update(product) {
    if (this.texts.get(product) === product[this.field]) return;
    const old = this.keys.get(product);
    if (old === foldedKey(product[this.field])) {
      this.texts.set(product, product[this.field]);
      return;
    }
    const list = this.lists.get(old);
    list.splice(list.indexOf(product), 1);
    if (list.length === 0) this.lists.delete(old);
    this.add(product);
  }
}

// An empty price cell, or one that reads as no number, leaves the price as it was (a new product
// then has none).
function writePrice(product, field, text, unit) {
  const amount = text === '' ? null : readPrice(text, unit);
  if (amount !== null) product[field] = amount;
}

// A cost in a currency: a number, as written (no unit to convert). An empty cell of the column
// clears the product's cost; a cell that is no positive number leaves it as it was.
function writeCostAmount(product, text, hasColumn) {
  const plain = plainNumber(excelSerialToText(text));
  if (plain === '') {
    if (hasColumn && !isAbsent(product.costAmount)) product.costAmount = null;
  } else if (DECIMAL_NUMBER.test(plain) && Number(plain) > 0) product.costAmount = Number(plain);
}

const TEXT_COLUMNS = columnsOfKind('text');
const PRICE_COLUMNS = columnsOfKind('price');

// Writes the row's fields into the product, as far as the worksheet supplies them. Prices are
// stored in Rial, whatever unit their column holds.
function writeFields(product, row, link, { columns, units = {} }, name, code) {
  product.name = name;
  product.sku = code || product.sku || '';
  // A text column's empty cell clears the field.
  for (const { column, field } of TEXT_COLUMNS) {
    if (columns[column] >= 0) product[field] = excelSerialToText(cellText(row, columns[column]));
  }
  product.category = excelSerialToText(cellText(row, columns.category)) || product.category || DEFAULT_CATEGORY;
  for (const { column, field } of PRICE_COLUMNS) {
    writePrice(product, field, cellText(row, columns[column]), units[column]);
  }
  writeCostAmount(product, cellText(row, columns.costAmount), columns.costAmount >= 0);
  // A hyperlink on the link cell counts before the cell's text, which may be a mere caption.
  const url = excelSerialToText(link) || excelSerialToText(cellText(row, columns.link));
  if (url) product.url = url;
  // A quantity column's empty cell says nothing of the stock: the quantity stays, and the
  // availability follows the status rule.
  const quantityText = excelSerialToText(cellText(row, columns.quantity));
  const quantity = quantityText === '' ? null : readQuantity(quantityText);
  if (quantity !== null) product.quantity = quantity;
  if (columns.status >= 0 && columns.status === columns.quantity && quantity !== null) {
    product.status = statusOfQuantity(quantity);
  } else if (columns.status >= 0) product.status = readStatus(cellText(row, columns.status), cellText(row, 1));
  else if (!product.status) product.status = AVAILABLE;
  product.stock = product.status === AVAILABLE ? 1 : 0;
}

// Why a row without a name is skipped: the heading of a category in our own workbook (its one
// cell in column A, a column no field is read from), or no name at all.
function skipOf(row, columns) {
  const filled = Object.keys(row).filter((col) => excelSerialToText(row[col]) !== '');
  const readsA = Object.values(columns).includes(0);
  if (filled.length === 1 && filled[0] === '0' && !readsA) return { skip: 'heading', text: excelSerialToText(row[0]) };
  return { skip: 'noName' };
}

// Merges the table's rows from `layout.firstRow` into `products` (changed in place, new products
// appended). `rows` holds each row's cell texts by column (sparse arrays); `links` maps a row's
// index to the hyperlink on its link cell, whose address then counts instead of the cell's text.
// Returns the counters, every record the merge wrote, a copy of each record it changed as it was
// before (`before`, by record) and what became of each row (`outcomes`, in row order:
// { row, product, name, code } or { row, skip, text }, `row` being the row's index).
export function mergeRows(products, rows, layout, links = new Map()) {
  const { columns, firstRow } = layout;
  const position = new Map(products.map((p, i) => [p, i]));
  const bySku = new KeyIndex(products, 'sku', position);
  const byName = new KeyIndex(products, 'name', position);
  let id = nextId(products);
  const written = new Set();
  const before = new Map();
  const outcomes = [];
  const counts = { added: 0, updated: 0, skipped: 0 };

  for (let r = firstRow; r < rows.length; r++) {
    const row = rows[r];
    const name = excelSerialToText(cellText(row, columns.name));
    if (name === '') {
      counts.skipped++;
      outcomes.push({ row: r, ...skipOf(row, columns) });
      continue;
    }
    const code = excelSerialToText(cellText(row, columns.code));
    let found = code === '' ? undefined : bySku.first(foldedKey(code));
    if (!found) found = byName.first(foldedKey(name));
    const product = found || { id: id++, imageName: '', imageData: '' };
    if (found && !written.has(found)) before.set(found, { ...found });
    writeFields(product, row, links.get(r), layout, name, code);
    if (found) {
      bySku.update(product);
      byName.update(product);
      counts.updated++;
    } else {
      position.set(product, products.length);
      products.push(product);
      bySku.add(product);
      byName.add(product);
      counts.added++;
    }
    written.add(product);
    outcomes.push({ row: r, product, name, code });
  }
  return { counts, written: [...written], before, outcomes };
}

// An import that would add more products than this, and more than the list holds, asks first: an
// unrelated workbook whose columns happen to fit the older layout adds thousands of junk products.
const FLOOD_SIZE = 500;

export const isFlood = (added, stored) => added > FLOOD_SIZE && added > stored;
