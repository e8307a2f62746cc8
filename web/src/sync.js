// Keeps several open pages of the app consistent. Each write announces which records it put or
// deleted, or that the whole set was replaced; the other pages read just those records back from
// the store and merge them into their own working set, keeping their filters, sort order and
// open dialog.
import { state } from './state.js';
import { readAll, readSome, byId } from './store.js';
import { fillCats, apply } from './list.js';

const CHANNEL = 'tarnelo-products';
// Opened on first use, so that importing the module starts nothing.
let channel;

function pagesChannel() {
  if (channel === undefined) channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
  return channel;
}

export function announce(change) {
  pagesChannel()?.postMessage(change);
}

// Changes are merged one after another, in the order they arrived.
let merging = Promise.resolve();

export function listenForChanges() {
  const pages = pagesChannel();
  if (!pages) return;
  pages.onmessage = (event) => {
    merging = merging.then(() => mergeChange(event.data)).catch(() => {});
  };
}

async function mergeChange(change) {
  if (change?.replaced) {
    state.products = (await readAll()).sort(byId);
  } else {
    const ids = [...(change?.put || []), ...(change?.deleted || [])];
    if (!ids.length) return;
    const records = await readSome(ids);
    ids.forEach((id, i) => mergeRecord(id, records[i]));
  }
  fillCats();
  apply();
}

// The stored state of one record replaces this page's copy in place; a new one goes at the end,
// a deleted one leaves. A replaced copy is a new object, so a pending description save of the old
// copy is dropped rather than overwriting the other page's newer record.
function mergeRecord(id, record) {
  const at = state.products.findIndex((p) => p.id === id);
  if (record && at >= 0) state.products[at] = record;
  else if (record) state.products.push(record);
  else if (at >= 0) state.products.splice(at, 1);
}
