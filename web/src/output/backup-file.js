// The JSON backup of the product list with the store settings and the closing note: what is
// written, under which name, and how a chosen file becomes the new product list (and settings and
// note). Pure: no DOM, no storage.

import { VERSION } from '../version.js';
import { JSONParser } from '@streamparser/json';
import { prettyJsonParts } from './parts.js';
import { BACKUP } from '../interface-texts.js';
import { carriedHistories } from '../price-history/price-history-rules.js';

const BACKUP_APP = 'tarnelo';
export const BACKUP_VERSION = VERSION;

// The backup's content, members in the file's order. `products` is taken as it is: every record
// keeps its own fields in its own order, pictures included. After them come what clearing all
// data removes besides the products, the store settings (the whole record) and the closing note,
// so that clearing followed by a restore loses nothing; then the products' price histories and
// the rate book, where the shop keeps one; last the ids of the products whose labels wait to be
// printed again.
export function backupObject(products, now, { settings, adText, priceHistory, rates, reprintQueue } = {}) {
  return {
    app: BACKUP_APP,
    version: BACKUP_VERSION,
    createdAt: now.toISOString(),
    products,
    settings,
    adText,
    priceHistory,
    ...(rates === undefined ? {} : { rates }),
    reprintQueue,
  };
}

// JSON with two-space indentation, non-ASCII text written as itself, as parts: a product (and a
// product's price history) each, since a list with pictures is longer than one text can be.
export function backupParts(products, now, extras) {
  return prettyJsonParts(backupObject(products, now, extras), ['products', 'priceHistory']);
}

// The JSON value of a chosen file, read from its bytes as they arrive (`stream`, a stream of byte
// arrays such as a file's), never as one text: a backup with pictures can be longer than a text
// can be. The value is the one JSON.parse gives for the file's text. A file that is not JSON at all
// is no backup (the parser's own English message would tell the user nothing).
export async function readBackup(stream) {
  const parser = new JSONParser({ paths: ['$'] });
  let value;
  let found = false;
  parser.onValue = ({ value: root }) => {
    value = root;
    found = true;
  };
  const parse = (step) => {
    try {
      step();
    } catch {
      throw new Error(BACKUP.notABackup);
    }
  };
  const reader = stream.getReader();
  for (;;) {
    const { done, value: bytes } = await reader.read();
    if (done) break;
    parse(() => parser.write(bytes));
  }
  // The parser ends by itself after a whole value; otherwise the text stopped short of one.
  parse(() => parser.isEnded || parser.end());
  if (!found) throw new Error(BACKUP.notABackup);
  return value;
}

// Named by the UTC date of the moment, so the name matches createdAt.
export function backupFileName(now) {
  return `Tarnelo-Backup-${now.toISOString().slice(0, 10)}.json`;
}

function isRecord(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// An entry's own id when it reads as a usable number, else its position counted from 1.
function wantedId(entry, index) {
  const n = Number(entry.id);
  return Number.isFinite(n) && n !== 0 ? n : index + 1;
}

// The product list restored from a parsed backup: a bare array of records, or an object whose
// `products` is one (its other members are ignored). Each entry is copied with every member in its
// order; an id already given to an earlier entry is replaced by 1 more than the largest id so
// far, so that no record overwrites another in the store. Throws (BACKUP.badStructure) when the
// list, or any entry in it, is not what a backup holds; then nothing is to be changed.
export function restoredProducts(parsed) {
  const list = Array.isArray(parsed) ? parsed : isRecord(parsed) ? parsed.products : undefined;
  if (!Array.isArray(list) || !list.every(isRecord)) throw new Error(BACKUP.badStructure);
  const taken = new Set();
  let largest = -Infinity;
  return list.map((entry, index) => {
    let id = wantedId(entry, index);
    if (taken.has(id)) id = largest + 1;
    taken.add(id);
    largest = Math.max(largest, id);
    return { ...entry, id };
  });
}

// The price histories a parsed backup carries (id -> history), or null when it carries none.
export function restoredPriceHistories(parsed) {
  return carriedHistories(isRecord(parsed) ? parsed.priceHistory : undefined);
}

// The reprint queue a file carries (ids of products it holds); empty when it carries none.
export function restoredQueue(parsed, products) {
  if (!isRecord(parsed) || !Array.isArray(parsed.reprintQueue)) return [];
  const held = new Set(products.map((p) => p.id));
  return parsed.reprintQueue.filter((id) => held.has(id));
}

// The store settings, the closing note and the rate book a parsed backup carries besides its
// products (our own backup, or the output package's data file), or null when it carries none.
export function restoredExtras(parsed) {
  if (!isRecord(parsed)) return null;
  const extras = {};
  if (isRecord(parsed.settings)) extras.settings = parsed.settings;
  if (typeof parsed.adText === 'string') extras.adText = parsed.adText;
  if (isRecord(parsed.rates)) extras.rates = parsed.rates;
  return Object.keys(extras).length ? extras : null;
}
