// Backup, restore and clearing of the whole data set, from the sub-toolbar.
import { errorMessage, percentText } from '../helpers.js';
import { BACKUP } from '../interface-texts.js';
import { downloadBlob, whileBusy } from '../dom.js';
import { allProducts, replaceAll } from '../products.js';
import { cancelDescriptionSaves } from '../list/descriptions.js';
import {
  resetSettings,
  currentSettings,
  replaceSettings,
  clearClosingNote,
  closingNote,
  setClosingNote,
} from '../settings.js';
import { settingsFromRecord } from '../settings/settings-record.js';
import {
  backupParts,
  backupFileName,
  readBackup,
  restoredProducts,
  restoredExtras,
  restoredPriceHistories,
  restoredQueue,
} from './backup-file.js';
import { allHistories } from '../price-history/price-history.js';
import { addToQueue, queuedIds } from '../reprint-queue.js';
import { blobFromPartsInSlices, counted } from './parts.js';
import { recordChange } from '../history/history.js';
import { withSetLock } from '../set-lock.js';
import { markBackupTaken } from '../safety/store-marker.js';
import { currentRateBook, rateBookInUse, replaceRateBook, clearRateBook } from '../pricing/rate-book.js';
import { bookFrom } from '../pricing/rate-rules.js';

// The data as it is at the click, made in slices (thousands of pictures take seconds) while
// `button` shows how far it has come. Resolves once the file is handed to the browser.
export async function exportBackup(button) {
  const now = new Date();
  const type = 'application/json;charset=utf-8';
  const products = [...allProducts()];
  try {
    const priceHistory = await allHistories();
    const rates = rateBookInUse() ? currentRateBook() : undefined;
    const parts = backupParts(products, now, {
      settings: currentSettings(),
      adText: closingNote(),
      priceHistory,
      rates,
      reprintQueue: queuedIds(),
    });
    const file = await whileBusy(button, (show) =>
      blobFromPartsInSlices(
        counted(parts, products.length, (fraction) => show(percentText(fraction * 100))),
        { type },
      ),
    );
    downloadBlob(file, backupFileName(now), type);
    markBackupTaken(now);
  } catch (error) {
    alert(BACKUP.backupFailed(errorMessage(error)));
  }
}

// The settings, the note and the rate book a file carries, each restored only when it carries it.
function restoreExtras({ settings, adText, rates }) {
  if (settings) replaceSettings(settingsFromRecord(settings));
  if (adText !== undefined) setClosingNote(adText);
  if (rates) replaceRateBook(bookFrom(rates));
}

// Replaces every product with those of the chosen file, after one question asked holding the set's
// lock (so that no other page's large change comes between it and the write); then, when the file
// carries store settings or a closing note, asks whether to restore them too.
export async function importBackup(event) {
  const input = event.target;
  const file = input.files && input.files[0];
  if (!file) return;
  try {
    // A file that is not a product list is refused before anything is asked or changed.
    const parsed = await readBackup(file.stream());
    const restored = restoredProducts(parsed);
    const done = await withSetLock(input, async () => {
      if (!confirm(BACKUP.restoreQuestion(restored.length))) return false;
      // A description save still waiting would write a replaced record back after the restore.
      const written = await recordChange({ kind: 'restore', detail: file.name, whole: true }, async () => {
        cancelDescriptionSaves();
        await replaceAll(restored, { source: { kind: 'restore' }, carried: restoredPriceHistories(parsed) });
        // Besides the prices the restore changed, the labels the file's own queue still waited for.
        addToQueue(restoredQueue(parsed, restored));
      });
      return Boolean(written);
    });
    if (!done) return;
    alert(BACKUP.restored);
    const extras = restoredExtras(parsed);
    if (extras && confirm(BACKUP.restoreExtrasQuestion)) restoreExtras(extras);
  } catch (error) {
    alert(BACKUP.restoreFailed(errorMessage(error)));
  } finally {
    // Emptied in every case, so that choosing the same file again starts a new restore.
    input.value = '';
  }
}

// Removes every product, the store settings, the closing note and the rate book, after two
// questions (which depend on nothing the set holds, so they come before the set's lock is taken).
export async function clearAllData(button) {
  if (!confirm(BACKUP.clearWarning)) return;
  if (!confirm(BACKUP.clearFinal)) return;
  try {
    const done = await withSetLock(button, async () => {
      const written = await recordChange({ kind: 'clear', whole: true }, () => {
        cancelDescriptionSaves();
        return replaceAll([]);
      });
      return Boolean(written);
    });
    if (!done) return;
    resetSettings();
    clearClosingNote();
    clearRateBook();
    alert(BACKUP.cleared);
  } catch (error) {
    alert(BACKUP.clearFailed(errorMessage(error)));
  }
}
