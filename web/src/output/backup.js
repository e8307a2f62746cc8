// Backup, restore and clearing of the whole data set, from the sub-toolbar.
import { errorMessage } from '../helpers.js';
import { downloadBlob } from '../dom.js';
import { allProducts, replaceAll } from '../products.js';
import { cancelDescriptionSaves } from '../list/descriptions.js';
import { resetSettings } from '../settings/settings.js';
import { clearClosingNote } from '../settings/closing-note.js';
import { backupText, backupFileName, restoredProducts } from './backup-file.js';
import { recordChange } from '../history/history.js';
import { markBackupTaken } from '../safety/store-marker.js';

const RESTORE_FAILED = 'خطا در بازیابی: ';
const RESTORED = 'بازیابی با موفقیت انجام شد.';
const CLEAR_WARNING = 'هشدار: کلیه کالاها، دستهبندیها و تنظیمات برنامه پاک میشوند. آیا ادامه میدهید؟';
const CLEAR_FINAL = 'تأیید نهایی: این عملیات قابل بازگشت نیست مگر اینکه قبلاً پشتیبان گرفته باشید. مطمئن هستید؟';
const CLEARED = 'کلیه اطلاعات برنامه پاک شد.';
const CLEAR_FAILED = 'خطا در پاک کردن اطلاعات: ';

const restoreQuestion = (count) => `تعداد ${count} کالا بازیابی شود و اطلاعات فعلی جایگزین گردد؟`;

export function exportBackup() {
  const now = new Date();
  downloadBlob(backupText(allProducts(), now), backupFileName(now), 'application/json;charset=utf-8');
  markBackupTaken(now);
}

// Replaces every product with those of the chosen file, after one question.
export async function importBackup(event) {
  const input = event.target;
  const file = input.files && input.files[0];
  if (!file) return;
  try {
    // A file that is not a product list is refused before anything is asked or changed.
    const restored = restoredProducts(JSON.parse(await file.text()));
    if (!confirm(restoreQuestion(restored.length))) return;
    if (!(await recordChange({ kind: 'restore', detail: file.name, whole: true }))) return;
    // A description save still waiting would write a replaced record back after the restore.
    cancelDescriptionSaves();
    await replaceAll(restored);
    alert(RESTORED);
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
