// The products whose price labels are to be printed again: a change of a product's sale price puts
// it here, and printing the queue's labels empties it. Kept under a storage key of its own, apart
// from the product records, so that it lives through a reload and the records stay as they are.
// Every open page shares it; listeners hear each change, this page's or another's.
const KEY = 'tarnelo_reprint_queue_v1';
const events = new EventTarget();

function read() {
  try {
    const ids = JSON.parse(localStorage.getItem(KEY) || '[]');
    return Array.isArray(ids) ? ids : [];
  } catch {
    return [];
  }
}

function write(ids) {
  if (ids.length) localStorage.setItem(KEY, JSON.stringify(ids));
  else localStorage.removeItem(KEY);
  events.dispatchEvent(new Event('change'));
}

// The queued product ids, oldest first.
export function queuedIds() {
  return read();
}

export function onQueueChange(listener) {
  events.addEventListener('change', listener);
  addEventListener('storage', (event) => {
    if (event.key === KEY || event.key === null) listener();
  });
}

export function addToQueue(ids) {
  const queued = read();
  const known = new Set(queued);
  const more = ids.filter((id) => !known.has(id) && known.add(id));
  if (more.length) write([...queued, ...more]);
}

// Forgets the products `isGone(id)` says are no longer in the set.
export function forgetQueued(isGone) {
  const queued = read();
  const kept = queued.filter((id) => !isGone(id));
  if (kept.length !== queued.length) write(kept);
}

// The queue becomes exactly `ids` (emptied after printing, put back by an undo).
export function replaceQueue(ids) {
  write([...new Set(ids)]);
}
