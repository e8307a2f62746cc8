// The keys of pictures by their content, for what keeps pictures apart from their records (the
// history's entries, the list's light copy).
import { nextTurn } from './timing.js';

// Picture data URL -> key. Hashing thousands of pictures takes a while, and the same pictures come
// back in entry after entry (a restore recorded twice, an undo of it), so each is hashed once.
let knownKeys = new Map();

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

const encoder = new TextEncoder();

// The buffer each picture is encoded into for its digest: the digest copies what it is given when
// it is called, so the buffer is free again at once (a new array per picture cost more than the
// hashing).
let scratch = new Uint8Array(0);

function utf8Of(text) {
  const room = text.length * 3;
  if (scratch.length < room) scratch = new Uint8Array(room);
  return scratch.subarray(0, encoder.encodeInto(text, scratch).written);
}

// Pictures hashed per turn: between turns the page draws and takes input. The digests may settle
// without the page's thread ever being given back, so each batch also waits for the next turn.
const HASH_BATCH = 100;

// The key of every distinct picture among the records, by its content (SHA-256 of the data URL):
// a map from each picture's data URL to its key. `setSize` is the product set's size, which bounds
// how many pictures are remembered.
export async function pictureKeys(records, setSize) {
  const keys = new Map();
  let batch = [];
  for (const { imageData: data } of records) {
    if (typeof data !== 'string' || !data || keys.has(data)) continue;
    const known = knownKeys.get(data);
    keys.set(data, known);
    if (known) continue;
    batch.push(crypto.subtle.digest('SHA-256', utf8Of(data)).then((h) => keys.set(data, hex(h))));
    if (batch.length === HASH_BATCH) {
      await Promise.all(batch);
      await nextTurn();
      batch = [];
    }
  }
  await Promise.all(batch);
  // Pictures of earlier sets are forgotten once the map grows well past the set's size.
  if (knownKeys.size > 2 * setSize + 1000) knownKeys = new Map(keys);
  else for (const [data, key] of keys) knownKeys.set(data, key);
  return keys;
}
