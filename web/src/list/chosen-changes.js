// What the selection bar changes itself: removing the chosen products and moving them to another
// category, each after its question as one write recorded in the history, worked out holding the
// set's lock from the set as stored.
import { errorMessage } from '../helpers.js';
import { element as $, fillSelect } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { allProducts, putSome, updateStored } from '../products.js';
import { categoryList } from '../product-set-rules.js';
import { categoryKey } from '../product.js';
import { recordChange } from '../history/history.js';
import { withSetLock } from '../set-lock.js';
import { LIST } from '../interface-texts.js';
import { chosenProducts } from './choosing.js';

export async function removeChosen(button) {
  const count = chosenProducts().length;
  if (!count || !confirm(LIST.removeChosenQuestion(count))) return;
  try {
    await withSetLock(button, async () => {
      const before = chosenProducts();
      if (!before.length) return;
      const ids = before.map((p) => p.id);
      const remove = (stored) => ({ remove: ids.filter((id, i) => stored[i]) });
      // Named as a writer of the price histories, so that the products' histories go with them.
      const options = { labelMoves: true, source: { kind: 'remove' } };
      await recordChange({ kind: 'remove-chosen', detail: LIST.removeChosenDetail(before.length), before }, () =>
        updateStored(ids, remove, options),
      );
    });
  } catch (e) {
    alert(LIST.removeChosenFailed(errorMessage(e)));
  }
}

export function openMoveModal() {
  fillSelect($('mvCategory'), categoryList(allProducts()));
  openDialog('moveModal');
}

export function closeMoveModal() {
  closeDialog('moveModal');
}

export async function applyMove(button) {
  const category = $('mvCategory').value;
  if (!category) return;
  try {
    const moved = await withSetLock(button, async () => {
      const before = chosenProducts().filter((p) => categoryKey(p) !== category);
      if (!before.length) return true;
      const now = new Date().toISOString();
      const records = before.map((p) => ({ ...p, category, updatedAt: now }));
      return Boolean(
        await recordChange({ kind: 'move', detail: category, before }, () => putSome(records, { labelMoves: true })),
      );
    });
    if (moved) closeMoveModal();
  } catch (e) {
    alert(LIST.moveFailed(errorMessage(e)));
  }
}
