// What the import report offers for the products its file left out: marking them unavailable, or
// removing them. Each asks first and is one write, recorded in the history, worked out holding the
// set's lock from the set as stored then, and written onto the records as stored at that moment.
import { errorMessage, percentText } from '../helpers.js';
import { whileBusy } from '../dom.js';
import { IMPORT } from '../interface-texts.js';
import { UNAVAILABLE, setStatus } from '../product.js';
import { allProducts, updateStored } from '../products.js';
import { withSetLock } from '../set-lock.js';
import { recordChange } from '../history/history.js';

// Each action: the products it changes, the question, what it writes onto a stored record, and
// what it says once done.
const ACTIONS = {
  'missing-unavailable': {
    applies: (p) => p.status !== UNAVAILABLE,
    question: IMPORT.markMissingUnavailableQuestion,
    decide: (now) => (stored) => ({
      put: stored.filter(Boolean).map((record) => {
        const changed = { ...record, updatedAt: now };
        setStatus(changed, UNAVAILABLE);
        return changed;
      }),
    }),
    done: IMPORT.markedMissingUnavailable,
  },
  'missing-remove': {
    applies: () => true,
    question: IMPORT.removeMissingQuestion,
    decide: () => (stored) => ({ remove: stored.filter(Boolean).map((record) => record.id) }),
    // A removal names its source so that the products' price histories go with them.
    source: { kind: 'remove' },
    done: IMPORT.removedMissing,
  },
};

// Runs the action `kind` over the products of `missing` (the account's list) still in the set;
// `fileName` names the change in the history, `button` shows its progress.
async function actOnMissing(kind, missing, fileName, button) {
  const { applies, question, decide, source, done } = ACTIONS[kind];
  try {
    const count = await withSetLock(button, async () => {
      const ids = new Set(missing.map((item) => item.id));
      const before = allProducts().filter((p) => ids.has(p.id) && applies(p));
      if (!before.length) {
        alert(IMPORT.missingNothingLeft);
        return 0;
      }
      if (!confirm(question(before.length))) return 0;
      const write = (show) => () =>
        updateStored(
          before.map((p) => p.id),
          decide(new Date().toISOString()),
          { labelMoves: true, source, onProgress: (f) => show(percentText(f * 100)) },
        );
      const written = await whileBusy(button, (show) => recordChange({ kind, detail: fileName, before }, write(show)));
      return written ? (written.result.put || written.result.remove).length : 0;
    });
    if (count) alert(done(count));
  } catch (error) {
    alert(IMPORT.missingFailed(errorMessage(error)));
  }
}

export const markMissingUnavailable = (missing, fileName, button) =>
  actOnMissing('missing-unavailable', missing, fileName, button);

export const removeMissing = (missing, fileName, button) => actOnMissing('missing-remove', missing, fileName, button);
