// The history dialog: the recorded changes, newest first, each with its undo button, or for an
// undone change when it was undone and the button that does it again.
import { esc, fmtMoment, errorMessage, percentText } from '../helpers.js';
import { element as $, whileBusy } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { historyEntries, undoEntry } from './history.js';
import { kindLabel, entryName, isUndone } from './history-rules.js';
import { HISTORY, COMMON } from '../interface-texts.js';
import { withSetLock } from '../set-lock.js';

const undoQuestion = (entry) =>
  isUndone(entry)
    ? HISTORY.redoQuestion(entryName(entry), fmtMoment(new Date(entry.undoneAt)))
    : HISTORY.undoQuestion(entryName(entry), fmtMoment(new Date(entry.at)));

// The entries the dialog lists, by row: a row's button acts on its entry.
let listed = [];
// One undo at a time: a second one would record and write over the first midway.
let undoing = false;

function entryMarkup(entry, i) {
  return (
    `<div class="history-item" data-index="${i}">` +
    `<div class="history-what"><b>${esc(kindLabel(entry.kind))}</b>` +
    (entry.detail ? `<span class="history-detail">${esc(entry.detail)}</span>` : '') +
    (isUndone(entry)
      ? `<span class="history-undone">${esc(HISTORY.undoneAt(fmtMoment(new Date(entry.undoneAt))))}</span>`
      : '') +
    `</div><div class="history-when">${esc(fmtMoment(new Date(entry.at)))}</div>` +
    `<div class="history-count">${COMMON.productCount(entry.count)}</div>` +
    `<button class="light" data-action="undoHistoryEntry">${isUndone(entry) ? HISTORY.redo : COMMON.undo}</button></div>`
  );
}

async function renderHistory() {
  listed = await historyEntries();
  $('historyList').innerHTML = listed.length
    ? listed.map(entryMarkup).join('')
    : `<div class="history-empty">${HISTORY.empty}</div>`;
}

export async function openHistoryModal() {
  try {
    await renderHistory();
  } catch (e) {
    $('historyList').textContent = errorMessage(e);
  }
  openDialog('historyModal');
}

export function closeHistoryModal() {
  closeDialog('historyModal');
}

// Asks, then undoes the entry (or does it again, when it is undone), `button` showing the progress
// while it works; both holding the set's lock, so that the undo is worked out from the set as
// stored, and from the entry as the history holds it then (another page may have undone it).
// Resolves with true once the entry is undone or done again.
export async function askAndUndo(entry, button) {
  if (!entry || undoing) return false;
  undoing = true;
  try {
    return await withSetLock(button, async () => {
      const current = (await historyEntries()).find((e) => e.id === entry.id);
      if (!current) throw new Error(HISTORY.entryGone);
      if (!confirm(undoQuestion(current))) return false;
      return whileBusy(button, (show) => undoEntry(current, { onProgress: (f) => show(percentText(f * 100)) }));
    });
  } catch (e) {
    alert(HISTORY.undoFailed(errorMessage(e)));
    return false;
  } finally {
    undoing = false;
  }
}

// `button` is the row's undo button.
export async function undoHistoryEntry(button) {
  await askAndUndo(listed[button.closest('.history-item').dataset.index], button);
  await renderHistory().catch(() => {});
}
