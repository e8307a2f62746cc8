// Backup, restore and clearing of the whole data set, from the sub-toolbar.
import { state } from './state.js';
import { downloadBlob, errorMessage } from './helpers.js';
import { saveAll } from './store.js';
import { fillCats, apply, cancelDescriptionSaves } from './list.js';
import { DEFAULT_SETTINGS, saveSettingsLocal } from './settings.js';
import { clearClosingNote } from './closing-note.js';
import { backupText, backupFileName, restoredProducts } from './backup-file.js';

// The file's content and the list building are shared with other files of the same kind.
export { backupObject, restoredProducts } from './backup-file.js';

const RESTORE_FAILED = 'خطا در بازیابی: ';
const RESTORED = 'بازیابی با موفقیت انجام شد.';
const CLEAR_WARNING = 'هشدار: کلیه کالاها، دستهبندیها و تنظیمات برنامه پاک میشوند. آیا ادامه میدهید؟';
const CLEAR_FINAL = 'تأیید نهایی: این عملیات قابل بازگشت نیست مگر اینکه قبلاً پشتیبان گرفته باشید. مطمئن هستید؟';
const CLEARED = 'کلیه اطلاعات برنامه پاک شد.';
const CLEAR_FAILED = 'خطا در پاک کردن اطلاعات: ';

const restoreQuestion = (count) => `تعداد ${count} کالا بازیابی شود و اطلاعات فعلی جایگزین گردد؟`;

export function exportBackup() {
  const now = new Date();
  downloadBlob(backupText(state.products, now), backupFileName(now), 'application/json;charset=utf-8');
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
    // A description save still waiting would write a replaced record back after the restore.
    cancelDescriptionSaves();
    state.products = restored;
    await saveAll(restored);
    fillCats();
    apply();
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
    cancelDescriptionSaves();
    state.products = [];
    await saveAll([]);
    state.appSettings = { ...DEFAULT_SETTINGS };
    saveSettingsLocal();
    clearClosingNote();
    fillCats();
    apply();
    alert(CLEARED);
  } catch (error) {
    alert(CLEAR_FAILED + errorMessage(error));
  }
}
