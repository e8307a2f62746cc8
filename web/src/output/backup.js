// Backup, restore and clearing of the whole data set, from the sub-toolbar.
import { errorMessage, fmt } from '../helpers.js';
import { downloadBlob } from '../dom.js';
import { allProducts, replaceAll } from '../products.js';
import { cancelDescriptionSaves } from '../list/descriptions.js';
import { resetSettings, currentSettings, replaceSettings } from '../settings/settings.js';
import { settingsFromRecord } from '../settings/settings-record.js';
import { clearClosingNote, closingNote, setClosingNote } from '../settings/closing-note.js';
import { backupParts, backupFileName, readBackup, restoredProducts, restoredExtras } from './backup-file.js';
import { blobFromParts } from './parts.js';
import { recordChange } from '../history/history.js';
import { markBackupTaken } from '../safety/store-marker.js';

const RESTORE_FAILED = 'خطا در بازیابی: ';
const RESTORED = 'بازیابی با موفقیت انجام شد.';
const CLEAR_WARNING = 'هشدار: کلیه کالاها، دسته‌بندی‌ها و تنظیمات برنامه پاک می‌شوند. آیا ادامه می‌دهید؟';
const CLEAR_FINAL = 'تأیید نهایی: این عملیات قابل بازگشت نیست مگر این‌که قبلاً پشتیبان گرفته باشید. مطمئن هستید؟';
const CLEARED = 'کلیه اطلاعات برنامه پاک شد.';
const CLEAR_FAILED = 'خطا در پاک کردن اطلاعات: ';
const RESTORE_EXTRAS = 'تنظیمات فروشگاه و متن انتهای لیست هم بازیابی شود؟';

const restoreQuestion = (count) => `تعداد ${fmt(count)} کالا بازیابی شود و اطلاعات فعلی جایگزین گردد؟`;

export function exportBackup() {
  const now = new Date();
  const type = 'application/json;charset=utf-8';
  const parts = backupParts(allProducts(), now, { settings: currentSettings(), adText: closingNote() });
  downloadBlob(blobFromParts(parts, { type }), backupFileName(now), type);
  markBackupTaken(now);
}

// The settings and the note a file carries, each restored only when it carries it.
function restoreExtras({ settings, adText }) {
  if (settings) replaceSettings(settingsFromRecord(settings));
  if (adText !== undefined) setClosingNote(adText);
}

// Replaces every product with those of the chosen file, after one question; then, when the file
// carries store settings or a closing note, asks whether to restore them too.
export async function importBackup(event) {
  const input = event.target;
  const file = input.files && input.files[0];
  if (!file) return;
  try {
    // A file that is not a product list is refused before anything is asked or changed.
    const parsed = await readBackup(file.stream());
    const restored = restoredProducts(parsed);
    if (!confirm(restoreQuestion(restored.length))) return;
    if (!(await recordChange({ kind: 'restore', detail: file.name, whole: true }))) return;
    // A description save still waiting would write a replaced record back after the restore.
    cancelDescriptionSaves();
    await replaceAll(restored);
    alert(RESTORED);
    const extras = restoredExtras(parsed);
    if (extras && confirm(RESTORE_EXTRAS)) restoreExtras(extras);
  } catch (error) {
    alert(RESTORE_FAILED + errorMessage(error));
  } finally {
    // Emptied in every case, so that choosing the same file again starts a new restore.
    input.value = '';
  }
}

// Removes every product, the store settings and the closing note, after two questions.
export async function clearAllData() {
  if (!confirm(CLEAR_WARNING)) return;
  if (!confirm(CLEAR_FINAL)) return;
  try {
    if (!(await recordChange({ kind: 'clear', whole: true }))) return;
    cancelDescriptionSaves();
    await replaceAll([]);
    resetSettings();
    clearClosingNote();
    alert(CLEARED);
  } catch (error) {
    alert(CLEAR_FAILED + errorMessage(error));
  }
}
