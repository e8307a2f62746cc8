// The product store in the browser's IndexedDB, and nothing else: no page state, no drawing, no
// channel. Every operation opens the database, runs one transaction and finishes with it: resolves
// on `complete`, rejects on `abort`/`error` with the transaction's error (a quota failure arrives
// as an abort). Each opens its own connection and closes it at once: a connection held open would
// block another page (or a test) that deletes or upgrades the database, and opening costs little
// next to the writes.

const DB = 'tarnelo_v150';
const STORE = 'products';

function openDB() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE, { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// Runs `work(store)` in one transaction and resolves with what it returns once the transaction
// has completed.
async function transact(mode, work) {
  const db = await openDB();
  try {
    return await new Promise((resolve, reject) => {
      let result;
      let tx;
      try {
        tx = db.transaction(STORE, mode);
        result = work(tx.objectStore(STORE));
      } catch (e) {
        // A record that cannot be cloned throws from put(); the transaction is then dropped.
        if (tx) tx.abort();
        reject(e);
        return;
      }
      tx.oncomplete = () => resolve(result);
      tx.onabort = () => reject(tx.error || new DOMException('The transaction was aborted.', 'AbortError'));
    });
  } finally {
    db.close();
  }
}

// Every record in ascending key order.
export async function readAll() {
  const request = await transact('readonly', (store) => store.getAll());
  return request.result || [];
}

// The stored records with these keys, in the same order; null for a key that is not stored.
export async function readSome(ids) {
  const requests = await transact('readonly', (store) => ids.map((id) => store.get(id)));
  return requests.map((r) => r.result ?? null);
}

// Replaces the whole set in one transaction: afterwards the store holds exactly `records`.
export async function saveAll(records) {
  await transact('readwrite', (store) => {
    store.clear();
    for (const r of records) store.put(r);
  });
}

// Puts only these records, in one transaction; records that other pages added stay.
export async function saveMany(records) {
  if (!records.length) return;
  await transact('readwrite', (store) => {
    for (const r of records) store.put(r);
  });
}

export async function deleteOne(id) {
  await transact('readwrite', (store) => store.delete(id));
}

// Asks the browser not to evict the data under storage pressure; a refusal changes nothing.
export function keepStoragePersistent() {
  navigator.storage?.persist?.()?.catch(() => {});
}
