// The JSON backup of the product list: what is written, under which name, and how a chosen file
// becomes the new product list. Pure: no DOM, no storage.

import { VERSION } from '../version.js';

const BACKUP_APP = 'tarnelo';
export const BACKUP_VERSION = VERSION;
export const BAD_STRUCTURE = 'ساختار فایل معتبر نیست';

// The backup's content, members in the file's order. `products` is taken as it is: every record
// keeps its own fields in its own order, pictures included.
export function backupObject(products, now) {
  return { app: BACKUP_APP, version: BACKUP_VERSION, createdAt: now.toISOString(), products };
}

// JSON with two-space indentation; non-ASCII text is written as itself.
export function backupText(products, now) {
  return JSON.stringify(backupObject(products, now), null, 2);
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
// far, so that no record overwrites another in the store. Throws with BAD_STRUCTURE when the list,
// or any entry in it, is not what a backup holds; then nothing is to be changed.
export function restoredProducts(parsed) {
  const list = Array.isArray(parsed) ? parsed : isRecord(parsed) ? parsed.products : undefined;
  if (!Array.isArray(list) || !list.every(isRecord)) throw new Error(BAD_STRUCTURE);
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
