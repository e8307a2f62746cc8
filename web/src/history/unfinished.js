// Start-up: a change whose page was closed (or whose browser died) while it was being written is
// settled from the set as stored, and the user is told once of the newest one that did not happen.
import { withSetLock } from '../set-lock.js';
import { HISTORY } from '../interface-texts.js';
import { anyUnfinished, settleUnfinished } from './history.js';
import { entryName } from './history-rules.js';

export async function settleUnfinishedChanges() {
  try {
    // The set's lock only when there is something to settle: a page still writing holds it.
    if (!(await anyUnfinished())) return;
    const notDone = await withSetLock(null, settleUnfinished);
    if (notDone.length) alert(HISTORY.unfinished(entryName(notDone.at(-1))));
  } catch {
    // An unreadable history has nothing to settle; the next start tries again.
  }
}
