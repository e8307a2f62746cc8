// One large change of the product set at a time, across every open page of the app: restore,
// clearing, import, bulk change, undo and category rename each read, decide and write while holding
// the set's lock (the browser's Web Locks, shared by all pages of the origin). A page that finds
// the lock taken shows so on the control that started its change and waits; whoever holds it reads
// the set again from the store first, because another page may have written what this page has
// not heard yet.
import { showInstead } from './dom.js';
import { refreshProducts } from './products.js';
import { nextTurn } from './timing.js';
import { COMMON } from './interface-texts.js';

const LOCK_NAME = 'tarnelo-product-set';

// Runs `work({ changed })` holding the lock, once the set is read again; `changed` says whether
// the set differed from what this page showed (a preview or a question made from it is out of
// date). `control` is the button or file chooser that started the change. Resolves with what
// `work` resolves with.
export async function withSetLock(control, work) {
  const locked = async () => {
    const changed = await refreshProducts();
    // Comparing thousands of records read again is long work of its own: the page draws first.
    await nextTurn();
    return work({ changed });
  };
  const locks = navigator.locks;
  if (!locks) return locked();
  return locks.request(LOCK_NAME, { ifAvailable: true }, async (lock) => {
    if (lock) return locked();
    const restore = control ? showInstead(control, COMMON.waitingForOtherPage) : () => {};
    try {
      return await locks.request(LOCK_NAME, async () => {
        restore();
        return locked();
      });
    } finally {
      restore();
    }
  });
}
