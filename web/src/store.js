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

// Runs `work(stores, tx)` in one transaction over the named stores of the database that `open`
// opens, and resolves with what it returns once the transaction has completed. `stores` holds
// each object store by its name. Shared with the history's own database.
export async function transactOn(open, names, mode, work) {
  const db = await open();
  try {
    return await new Promise((resolve, reject) => {
      let result;
      let tx;
      try {
        tx = db.transaction(names, mode);
        const stores = Object.fromEntries(names.map((name) => [name, tx.objectStore(name)]));
        result = work(stores, tx);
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

function transact(mode, work) {
  return transactOn(openDB, [STORE], mode, (stores) => work(stores[STORE]));
}

// Requests issued per turn of a long write: between turns the page draws and takes input, and
// each put's copying of a record (pictures included) is spread over many short turns. A hundred
// records with 20-40 KB pictures take about a tenth of a second to hand over on a busy machine.
const CHUNK = 100;

// Calls `step(item)` (which issues requests and returns one of them, if any) for every item,
// CHUNK per turn, inside one transaction: the next chunk starts when the first request of the one
// before has succeeded, which keeps the transaction alive, and the browser stores the rest of that
// chunk while the page issues the next. `progress(fraction)` hears how far.
export function inChunks(items, step, progress = () => {}) {
  let at = 0;
  const next = () => {
    const end = Math.min(at + CHUNK, items.length);
    let first = null;
    for (; at < end; at++) {
      const request = step(items[at]);
      first = first || request;
    }
    progress(at / items.length);
    if (at < items.length) {
      if (first) first.addEventListener('success', next);
      else next();
    }
  };
  if (items.length) next();
}

// Records asked for in one request when read in runs: the browser hands small records back
// fastest in runs, and records holding pictures several times faster one by one.
const RUN = 100;

// How to read some of the stored keys `keys` (ascending): a list of runs, each [first, last] of up
// to RUN stored keys that are read together, or [key] for one read alone. `alone(key)` names the
// keys read one by one; `skip(key)` the stored keys not wanted, which no run spans.
export function keyRuns(keys, { alone = () => false, skip = () => false } = {}) {
  const runs = [];
  let run = [];
  const close = () => {
    // A run of one key is one read alone: the browser answers it faster than a range.
    if (run.length) runs.push(run.length === 1 ? [run[0]] : [run[0], run.at(-1)]);
    run = [];
  };
  for (const key of keys) {
    if (skip(key)) close();
    else if (alone(key)) {
      close();
      runs.push([key]);
    } else if (run.push(key) === RUN) close();
  }
  close();
  return runs;
}

// Issues the reads of `runs` (see keyRuns) on `store` and returns their requests; each request's
// result is a record or undefined (one read alone) or a list of records (a run).
export function readRuns(store, runs) {
  return runs.map((run) => readRun(store, run));
}

const readRun = (store, run) =>
  run.length === 1 ? store.get(run[0]) : store.getAll(IDBKeyRange.bound(run[0], run[1]));

// Every record in ascending key order. `oneByOne(key)` names the records likely to hold pictures.
// The reads are issued in chunks and each result is taken as its read succeeds: the browser makes
// a record from what was stored only when it is first asked for, which for thousands of pictures
// is long work that would otherwise freeze the page in one piece once the last read is in.
export async function readAll(oneByOne = () => false) {
  const results = [];
  await transact('readonly', (store) => {
    store.getAllKeys().onsuccess = (event) => {
      const runs = keyRuns(event.target.result, { alone: oneByOne });
      inChunks(runs, (run) => {
        const request = readRun(store, run);
        const at = results.push(undefined) - 1;
        request.addEventListener('success', () => (results[at] = request.result));
        return request;
      });
    };
  });
  return results.flat();
}

// The stored records with these keys, in the same order; null for a key that is not stored.
export async function readSome(ids) {
  const requests = await transact('readonly', (store) => ids.map((id) => store.get(id)));
  return requests.map((r) => r.result ?? null);
}

// Replaces the whole set in one transaction: afterwards the store holds exactly `records`.
export async function saveAll(records, onProgress) {
  await transact('readwrite', (store) => {
    store.clear();
    inChunks(records, (r) => store.put(r), onProgress);
  });
}

// Puts only these records and deletes the records with the keys `removed`, in one transaction;
// records that other pages added stay.
export async function saveMany(records, removed = [], onProgress) {
  if (!records.length && !removed.length) return;
  await transact('readwrite', (store) => {
    for (const id of removed) store.delete(id);
    inChunks(records, (r) => store.put(r), onProgress);
  });
}

// Reads the records with the keys `ids` and writes what `decide(stored)` makes of them, in one
// transaction, so that no other page's write comes between the read and the write. `stored` holds
// each key's record, or null, in the order of `ids`; `decide` returns { put, remove } (records to
// put, keys to delete) and anything else it wants handed back. Resolves with what it returned.
export async function updateSome(ids, decide, onProgress) {
  let failure;
  let decided;
  try {
    await transactOn(openDB, [STORE], 'readwrite', (stores, tx) => {
      const store = stores[STORE];
      const requests = ids.map((id) => store.get(id));
      const write = () => {
        try {
          decided = decide(requests.map((r) => r.result ?? null));
          for (const id of decided.remove || []) store.delete(id);
          inChunks(decided.put || [], (r) => store.put(r), onProgress);
        } catch (e) {
          // Thrown inside a request's event: the transaction is dropped and says why.
          failure = e;
          tx.abort();
        }
      };
      if (requests.length) requests.at(-1).addEventListener('success', write);
      else write();
    });
  } catch (e) {
    throw failure || e;
  }
  return decided;
}

export async function deleteOne(id) {
  await transact('readwrite', (store) => store.delete(id));
}

// Asks the browser not to evict the data under storage pressure; a refusal changes nothing.
export function keepStoragePersistent() {
  navigator.storage?.persist?.()?.catch(() => {});
}
