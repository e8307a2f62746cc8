// Descriptions typed straight into the list's boxes: each box's text is written 450 ms after the
// last keystroke in that box, onto the product as it is stored then, or at once when the page is hidden or
// left before then. A page being left cannot finish a write to the store, so those descriptions are
// also noted (description-journal.js) and written at the next start if the store never got them.
import { errorMessage } from '../helpers.js';
import { findProduct, holds, putSome, updateStored } from '../products.js';
import { DESCRIPTION_SAVE_DELAY, SAVED_MARK_TIME } from '../timing.js';
import {
  notedDescriptions,
  noteDescription,
  forgetDescription,
  forgetAllDescriptions,
  descriptionsToWrite,
} from './description-journal.js';
import { LIST } from '../interface-texts.js';

// The saves waiting for their delay, by product id: the timer and the save itself.
const pendingSaves = new Map();

export function queueDescriptionSave(id, box) {
  const product = findProduct(id);
  if (!product) return;
  clearTimeout(pendingSaves.get(id)?.timer);
  const save = (at) => {
    pendingSaves.delete(id);
    saveDescription(product, box, at);
  };
  pendingSaves.set(id, { timer: setTimeout(save, DESCRIPTION_SAVE_DELAY), save, product, box });
}

// Writes every save still waiting, now: the page is being hidden or left (a reload, the tab
// closed), and a save left for later would go with it. Each is noted first, in case the page is
// gone before the store has it.
export function flushDescriptionSaves() {
  for (const { timer, save, product, box } of [...pendingSaves.values()]) {
    clearTimeout(timer);
    const at = new Date().toISOString();
    if (holds(product)) noteDescription(product.id, box.value, at);
    save(at);
  }
}

async function saveDescription(product, box, at = new Date().toISOString()) {
  // Dropped when the product was removed or the set replaced meanwhile (also by another page):
  // the write must not bring it back or overwrite the newer record.
  if (!holds(product)) return;
  const description = box.value;
  try {
    // Written onto the stored record, so that it never undoes another page's change of another
    // field; not written at all when that page removed the product. Typed where it is shown:
    // nothing needs drawing, only the last-change label moves.
    const onto = (stored) => (stored ? [{ ...stored, description, updatedAt: at }] : []);
    await updateStored([product.id], ([stored]) => ({ put: onto(stored) }), { labelMoves: true, redraw: false });
  } catch (e) {
    alert(LIST.descriptionSaveFailed(errorMessage(e)));
    return;
  }
  forgetDescription(product.id, at);
  box.classList.add('saved');
  setTimeout(() => box.classList.remove('saved'), SAVED_MARK_TIME);
}

// Start-up, once the products are read: the descriptions a page noted when it was left and could
// not write are written now, unless a later change to their product came first.
export async function writeNotedDescriptions() {
  const entries = descriptionsToWrite(notedDescriptions(), findProduct);
  const records = entries.map(({ id, description, at }) => ({ ...findProduct(id), description, updatedAt: at }));
  try {
    if (records.length) await putSome(records, { labelMoves: true });
    forgetAllDescriptions();
  } catch (e) {
    alert(LIST.descriptionSaveFailed(errorMessage(e)));
  }
}

// Drops every pending description save and note (the whole set is about to be replaced).
export function cancelDescriptionSaves() {
  for (const { timer } of pendingSaves.values()) clearTimeout(timer);
  pendingSaves.clear();
  forgetAllDescriptions();
}
