// Descriptions typed straight into the list's boxes: each box's text goes into its record at once
// and is written 450 ms after the last keystroke in that box.
import { errorMessage } from '../helpers.js';
import { findProduct, holds, putSome } from '../products.js';
import { DESCRIPTION_SAVE_DELAY, SAVED_MARK_TIME } from '../timing.js';

const descriptionTimers = new Map();

export function queueDescriptionSave(id, box) {
  const product = findProduct(id);
  if (!product) return;
  product.description = box.value;
  clearTimeout(descriptionTimers.get(id));
  descriptionTimers.set(
    id,
    setTimeout(() => saveDescription(product, box), DESCRIPTION_SAVE_DELAY),
  );
}

async function saveDescription(product, box) {
  // Dropped when the product was removed or the set replaced meanwhile (also by another page):
  // the write must not bring it back or overwrite the newer record.
  if (!holds(product)) return;
  product.updatedAt = new Date().toISOString();
  try {
    // Typed where it is shown: nothing needs drawing, only the last-change label moves.
    await putSome([product], { labelMoves: true, redraw: false });
  } catch (e) {
    alert('خطا در ذخیره توضیحات: ' + errorMessage(e));
    return;
  }
  box.classList.add('saved');
  setTimeout(() => box.classList.remove('saved'), SAVED_MARK_TIME);
}

// Drops every pending description save (the whole set is about to be replaced).
export function cancelDescriptionSaves() {
  for (const timer of descriptionTimers.values()) clearTimeout(timer);
  descriptionTimers.clear();
}
