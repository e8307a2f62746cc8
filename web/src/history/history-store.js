// The history of large changes in its own IndexedDB database, apart from the products database so
// that the product store keeps its one-store shape. Four stores:
//   entries   the summary of each entry (what the dialog lists), key `id` counting up;
//   contents  the records an entry holds, with pictures replaced by their content keys, key `id`;
//   pictures  each distinct picture once, key `key` (a hash of its data URL);
//   uses      how many entries refer to each picture, key `key`; a picture goes with its last use.
// Like the product store, every operation runs one transaction and finishes with it. What each
// summary holds beside what the dialog lists is described in history-rules.js.

import { transactOn, inChunks } from '../store.js';

const DB = 'tarnelo_history';
const STORES = ['entries', 'contents', 'pictures', 'uses'];

function openHistoryDB() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('entries'))
        db.createObjectStore('entries', { keyPath: 'id', autoIncrement: true });
      for (const name of ['contents', 'pictures', 'uses']) {
        if (!db.objectStoreNames.contains(name))
          db.createObjectStore(name, { keyPath: name === 'contents' ? 'id' : 'key' });
      }
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transact(mode, work) {
  return transactOn(openHistoryDB, STORES, mode, work);
}

// Drops these entries and one use of each picture they refer to; a picture without uses goes.
// Every use count is read once and written once, so entries sharing pictures count right.
function dropEntries(stores, ids) {
  if (!ids.length) return;
  const released = new Map();
  let read = 0;
  for (const id of ids) {
    stores.contents.get(id).onsuccess = (event) => {
      for (const key of event.target.result?.pictureKeys || []) released.set(key, (released.get(key) || 0) + 1);
      if (++read === ids.length) releaseUses(stores, released);
    };
    stores.entries.delete(id);
    stores.contents.delete(id);
  }
}

function releaseUses(stores, released) {
  for (const [key, less] of released) {
    stores.uses.get(key).onsuccess = (event) => {
      const count = (event.target.result?.count || 0) - less;
      if (count > 0) stores.uses.put({ key, count });
      else {
        stores.uses.delete(key);
        stores.pictures.delete(key);
      }
    };
  }
}

// Adds an entry: `summary` (listed), `contents` (its records and `pictureKeys`, the distinct keys
// its records refer to) and `pictures` (key -> data URL for each of those keys). A picture already
// stored is not written again, only counted once more. Resolves with the new entry's id.
export async function addEntry(summary, contents, pictures, { onProgress } = {}) {
  let id;
  await transact('readwrite', (stores) => {
    stores.entries.add(summary).onsuccess = (event) => {
      id = event.target.result;
      stores.contents.put({ ...contents, id });
      inChunks(
        contents.pictureKeys,
        (key) => {
          const use = stores.uses.get(key);
          use.onsuccess = () => {
            const count = use.result?.count || 0;
            if (!count) stores.pictures.put({ key, data: pictures.get(key) });
            stores.uses.put({ key, count: count + 1 });
          };
          return use;
        },
        onProgress,
      );
    };
  });
  return id;
}

// Changes the summaries in one transaction: `decide(summaries)` is handed every summary, oldest
// first, and returns { put, drop }: summaries to write in their entries' places, and ids of entries
// to drop with their records. Resolves with what `decide` returned.
export async function reviseEntries(decide) {
  let decided = {};
  await transact('readwrite', (stores) => {
    stores.entries.getAll().onsuccess = (event) => {
      decided = decide(event.target.result);
      for (const entry of decided.put || []) stores.entries.put(entry);
      dropEntries(stores, decided.drop || []);
    };
  });
  return decided;
}

// Every entry's summary, oldest first.
export async function readSummaries() {
  const request = await transact('readonly', (stores) => stores.entries.getAll());
  return request.result || [];
}

// The entry's contents with the data of every picture it refers to (key -> data URL), or null
// when the entry is no longer stored. The pictures are asked for all at once: reading costs the
// page little, and waiting between batches would only leave the store idle.
export async function readEntry(id, { onProgress = () => {} } = {}) {
  let contents = null;
  const pictures = new Map();
  await transact('readonly', (stores) => {
    stores.contents.get(id).onsuccess = (event) => {
      contents = event.target.result || null;
      const keys = contents?.pictureKeys || [];
      for (const key of keys) {
        stores.pictures.get(key).onsuccess = (got) => {
          pictures.set(key, got.target.result?.data);
          if (pictures.size % 100 === 0) onProgress(pictures.size / keys.length);
        };
      }
    };
  });
  return contents && { contents, pictures };
}

// What an entry keeps beside its records (an import's account, say), without reading its records'
// pictures; null when the entry keeps nothing or is no longer stored.
export async function readAttachment(id) {
  let attachment = null;
  await transact('readonly', (stores) => {
    stores.contents.get(id).onsuccess = (event) => {
      attachment = event.target.result?.attachment ?? null;
    };
  });
  return attachment;
}
