// The list's light copy in an IndexedDB database of its own, apart from the products database,
// whose shape and version stay as they are. Two stores:
//   entries  the entries (list-copy-rules.js) in groups of up to GROUP ids each, a group's array
//            keyed by its number: a start reads a few large values, several times faster than
//            thousands of small ones, and a write rewrites only the groups of its ids;
//   about    one record, key `key`: the format of the entries and whether they are a whole copy
//            (not while a copy is being made).
// Like the product store, every operation runs one transaction and finishes with it.
import { transactOn } from '../store.js';
import { amount } from '../product.js';

const DB = 'tarnelo_list_copy';
const ENTRIES = 'entries';
const ABOUT = 'about';
const ABOUT_KEY = 'copy';
const GROUP = 500;

const groupOf = (id) => Math.floor(amount(id) / GROUP);
const inIdOrder = (entries) => entries.sort((a, b) => amount(a.id) - amount(b.id));

function openCopyDB() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(ENTRIES)) db.createObjectStore(ENTRIES);
      if (!db.objectStoreNames.contains(ABOUT)) db.createObjectStore(ABOUT, { keyPath: 'key' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transact(mode, work) {
  return transactOn(openCopyDB, [ENTRIES, ABOUT], mode, work);
}

// Every entry, and what the copy says of itself ({ format, whole }, null when nothing).
export async function readCopy() {
  const [groups, about] = await transact('readonly', (stores) => [
    stores[ENTRIES].getAll(),
    stores[ABOUT].get(ABOUT_KEY),
  ]);
  const { format = null, whole = false } = about.result || {};
  return { entries: (groups.result || []).flat(), about: about.result ? { format, whole } : null };
}

// One write: `clear` empties the copy first, then the entries of the `remove` ids are deleted and
// the `put` entries written; `about` ({ format, whole }), where given, replaces what the copy says
// of itself.
export async function writeCopy({ clear = false, put = [], remove = [], about }) {
  await transact('readwrite', (stores) => {
    const entries = stores[ENTRIES];
    if (clear) entries.clear();
    if (about) stores[ABOUT].put({ key: ABOUT_KEY, ...about });
    const touched = new Map();
    for (const id of remove) touched.set(groupOf(id), null);
    for (const entry of put) touched.set(groupOf(entry.id), null);
    const keys = [...touched.keys()];
    const reads = keys.map((key) => entries.get(key));
    if (!reads.length) return;
    reads.at(-1).addEventListener('success', () => {
      const groups = new Map(keys.map((key, i) => [key, new Map((reads[i].result || []).map((e) => [e.id, e]))]));
      for (const id of remove) groups.get(groupOf(id)).delete(id);
      for (const entry of put) groups.get(groupOf(entry.id)).set(entry.id, entry);
      for (const [key, group] of groups) {
        if (group.size) entries.put(inIdOrder([...group.values()]), key);
        else entries.delete(key);
      }
    });
  });
}

// The whole copy gone.
export function dropCopy() {
  return new Promise((resolve) => {
    const request = indexedDB.deleteDatabase(DB);
    request.onsuccess = request.onerror = request.onblocked = () => resolve();
  });
}
