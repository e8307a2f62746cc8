// The products' price histories in their own IndexedDB database, apart from the products database
// so that the product store keeps its one-store shape. Two stores, both keyed by the product's id:
//   histories  each product's whole history;
//   briefs     what the page keeps of it at hand, read whole at start-up (small next to the
//              histories, which it never has to read for the list).
// Like the product store, every operation runs one transaction and finishes with it.
import { transactOn, inChunks, keyRuns, readRuns } from '../store.js';
import { briefOf } from './price-history-rules.js';

const DB = 'tarnelo_price_history';
const STORES = ['histories', 'briefs'];

function openPriceHistoryDB() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      for (const name of STORES) if (!db.objectStoreNames.contains(name)) db.createObjectStore(name, { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function transact(mode, work) {
  return transactOn(openPriceHistoryDB, STORES, mode, work);
}

// Above this many ids, the histories are read in runs rather than one by one.
const MANY = 100;

function writeEach(stores, histories) {
  inChunks([...histories], ([id, history]) => {
    if (!history) {
      stores.briefs.delete(id);
      return stores.histories.delete(id);
    }
    stores.briefs.put(briefOf(history));
    return stores.histories.put(history);
  });
}

// Reads the stored histories of `ids` (every stored one when null), hands them to `decide(old)`
// (id -> history; an id not stored is missing) and writes what it returns (id -> new history, or
// null to delete), in one transaction. Resolves with { old, written }: what was there before each
// written id (null for none), and what was written.
export async function rewriteHistories(ids, decide) {
  const old = new Map();
  let written;
  let failure;
  try {
    await transact('readwrite', (stores, tx) => {
      const write = () => {
        try {
          written = decide(old);
          writeEach(stores, written);
        } catch (e) {
          // Thrown inside a request's event: the transaction is dropped and says why.
          failure = e;
          tx.abort();
        }
      };
      if (ids === null) {
        stores.histories.getAll().onsuccess = (event) => {
          for (const history of event.target.result) old.set(history.id, history);
          write();
        };
        return;
      }
      // Requests succeed in the order they were made: the last one's success means all are in.
      const readThenWrite = (runs) => {
        const requests = readRuns(stores.histories, runs);
        if (!requests.length) return write();
        requests.forEach((request, i) => {
          request.onsuccess = () => {
            for (const history of [request.result ?? []].flat()) old.set(history.id, history);
            if (i === requests.length - 1) write();
          };
        });
      };
      if (ids.length <= MANY) return readThenWrite(ids.map((id) => [id]));
      // Many histories are read in runs of stored keys, which the browser hands back far faster
      // than one by one; a run never spans a history that is not asked for.
      const wanted = new Set(ids);
      stores.histories.getAllKeys().onsuccess = (event) => {
        readThenWrite(keyRuns(event.target.result, { skip: (id) => !wanted.has(id) }));
      };
    });
  } catch (e) {
    throw failure || e;
  }
  const before = new Map([...written.keys()].map((id) => [id, old.get(id) || null]));
  return { old: before, written };
}

// Writes each history (id -> history, or null to delete) as it is, in one transaction.
export async function putHistories(histories) {
  if (!histories.size) return;
  await transact('readwrite', (stores) => writeEach(stores, histories));
}

// The history of one product; null when it has none.
export async function readHistory(id) {
  const request = await transact('readonly', (stores) => stores.histories.get(id));
  return request.result || null;
}

// Every stored history, by product id order.
export async function readAllHistories() {
  const request = await transact('readonly', (stores) => stores.histories.getAll());
  return request.result || [];
}

// The briefs of `ids` (every one when null), id -> brief; an id without a history is missing.
export async function readBriefs(ids = null) {
  const requests = await transact('readonly', (stores) =>
    ids === null ? [stores.briefs.getAll()] : ids.map((id) => stores.briefs.get(id)),
  );
  const briefs = new Map();
  for (const request of requests) {
    for (const brief of [request.result].flat()) if (brief) briefs.set(brief.id, brief);
  }
  return briefs;
}
