// The safety net's rules: how old the last backup reads, when the user is reminded to take one,
// and what the page says when the stored products have vanished. Pure: no DOM, no storage.
import { SAFETY } from '../interface-texts.js';

const DAY = 24 * 60 * 60 * 1000;
// A backup older than this many calendar days, with changes after it, is overdue.
const BACKUP_DUE_DAYS = 7;

// Calendar days from `earlier` to `later` in local time: 0 on the same date, 1 from yesterday
// (whatever the hours), and right across a change of daylight saving time.
export function daysBetween(earlier, later) {
  const midnight = (d) => new Date(d.getFullYear(), d.getMonth(), d.getDate());
  return Math.round((midnight(later) - midnight(earlier)) / DAY);
}

const validDate = (iso) => {
  const d = iso ? new Date(iso) : null;
  return d && !Number.isNaN(d.getTime()) ? d : null;
};

// The label beside the backup button. `lastBackup` is the ISO moment of the last backup or null.
export function backupAgeText(lastBackup, now) {
  const at = validDate(lastBackup);
  if (!at) return SAFETY.noBackupYet;
  const days = Math.max(0, daysBetween(at, now));
  if (days === 0) return SAFETY.backupToday;
  if (days === 1) return SAFETY.backupYesterday;
  return SAFETY.backupDaysAgo(days);
}

// Whether a backup is overdue: there are products, and they were changed after the last backup
// (a change of unknown time counts as after it), and that backup is missing or more than 7
// calendar days old.
export function backupOverdue({ lastBackup, lastWrite, count, now }) {
  if (!count) return false;
  const backup = validDate(lastBackup);
  if (!backup) return true;
  const write = validDate(lastWrite);
  if (write && write <= backup) return false;
  return daysBetween(backup, now) > BACKUP_DUE_DAYS;
}

// The reminder shows while a backup is overdue, except for a day after the user closed it.
export function reminderShown(overdue, closedAt, now) {
  const closed = validDate(closedAt);
  return overdue && !(closed && now - closed < DAY && now >= closed);
}

export function reminderText(lastBackup) {
  return validDate(lastBackup) ? SAFETY.backupOverdue(BACKUP_DUE_DAYS) : SAFETY.neverBackedUp;
}

// The alert shown when the store is empty but held products at its last write. `moment` formats
// the time of that write.
export function vanishedMessage(marker, hasHistory, moment) {
  const when = validDate(marker.at);
  return SAFETY.storeVanished(marker.count, when ? moment(when) : null, hasHistory);
}
