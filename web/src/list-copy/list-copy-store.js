// The list's light copy in an IndexedDB database of its own, apart from the products database,
// whose shape and version stay as they are. Two stores:
//   entries  one per product, key `id`: its record with a thumbnail in place of its picture, and
//            the key of the picture the thumbnail was made from (list-copy-rules.js);
//   about    one record, key `key`: the format of the entries and whether they are a whole copy
//            (not while a copy is being made).
// Like the product store, every operation runs one transaction and finishes with it.
import { transactOn } from '../store.js';

const DB = 'tarnelo_list_copy';
const ENTRIES = 'entries';
const ABOUT = 'about';
const ABOUT_KEY = 'copy';

function openCopyDB() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(ENTRIES)) db.createObjectStore(ENTRIES, { keyPath: 'id' });
      if (!db.objectStoreNames.contains(ABOUT)) db.createObjectStore(ABOUT, { keyPath: 'key' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transact(mode, work) {
  return transactOn(openCopyDB, [ENTRIES, ABOUT], mode, work);
}

// Every entry in key order, and what the copy says of itself ({ format, whole }, null when
// nothing).
export async function readCopy() {
  const [entries, about] = await transact('readonly', (stores) => [
    stores[ENTRIES].getAll(),
    stores[ABOUT].get(ABOUT_KEY),
  ]);
  const { format = null, whole = false } = about.result || {};
  return { entries: entries.result || [], about: about.result ? { format, whole } : null };
}

// One write: `clear` empties the copy first, then the `remove` keys are deleted and the `put`
// entries written; `about` ({ format, whole }), where given, replaces what the copy says of itself.
export async function writeCopy({ clear = false, put = [], remove = [], about }) {
  await transact('readwrite', (stores) => {
    if (clear) stores[ENTRIES].clear();
    for (const id of remove) stores[ENTRIES].delete(id);
    for (const entry of put) stores[ENTRIES].put(entry);
    if (about) stores[ABOUT].put({ key: ABOUT_KEY, ...about });
  });
}

// The whole copy gone.
export function dropCopy() {
  return new Promise((resolve) => {
    const request = indexedDB.deleteDatabase(DB);
    request.onsuccess = request.onerror = request.onblocked = () => resolve();
  });
}
