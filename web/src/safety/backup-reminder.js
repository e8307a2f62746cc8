// How fresh the user's last backup is: the label beside the backup button, and the one-line
// reminder under the sub-toolbar while a backup is overdue.
import { element as $ } from '../dom.js';
import { allProducts, productsLoadState } from '../products.js';
import { storeMarker, lastBackupAt } from './store-marker.js';
import { backupAgeText, backupOverdue, reminderShown, reminderText } from './safety-rules.js';

const CLOSED_KEY = 'tarnelo_backup_reminder_closed_v1';

// Brings the label and the reminder up to date with the stored moments and the set.
export function showBackupAge() {
  const now = new Date();
  const lastBackup = lastBackupAt();
  const overdue =
    productsLoadState() === 'loaded' &&
    backupOverdue({ lastBackup, lastWrite: storeMarker()?.at, count: allProducts().length, now });
  const label = $('backupAge');
  label.textContent = backupAgeText(lastBackup, now);
  label.classList.toggle('overdue', overdue);
  const reminder = $('backupReminder');
  reminder.hidden = !reminderShown(overdue, localStorage.getItem(CLOSED_KEY), now);
  $('backupReminderText').textContent = reminderText(lastBackup);
}

// Closed by the user: hidden for a day.
export function closeBackupReminder() {
  try {
    localStorage.setItem(CLOSED_KEY, new Date().toISOString());
  } catch {
    // Not stored: it hides for this page only.
  }
  $('backupReminder').hidden = true;
}
