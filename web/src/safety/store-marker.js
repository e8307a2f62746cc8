// What the page last wrote to the product store (how many products, when) and when the user last
// took a backup, kept in localStorage: the product database can vanish on its own (site data
// cleared or evicted), and these tell the page that it did. Marks that cannot be stored are
// skipped: they must never fail the write they follow.

const MARKER_KEY = 'tarnelo_store_marker_v1';
const LAST_BACKUP_KEY = 'tarnelo_last_backup_v1';

// { count, at } of the last product write, or null.
export function storeMarker() {
  try {
    const value = JSON.parse(localStorage.getItem(MARKER_KEY));
    return value && typeof value === 'object' ? value : null;
  } catch {
    return null;
  }
}

// After every successful product write: the set now holds `count` products.
export function markStoreWritten(count, now = new Date()) {
  try {
    localStorage.setItem(MARKER_KEY, JSON.stringify({ count, at: now.toISOString() }));
  } catch {
    // Storage refused: the mark stays as it was.
  }
}

// The moment of a successful backup, kept as its ISO text.
export function markBackupTaken(now = new Date()) {
  try {
    localStorage.setItem(LAST_BACKUP_KEY, now.toISOString());
  } catch {
    // Storage refused: the reminder goes on showing the earlier backup.
  }
}

// The moment of the last successful backup as ISO text, or null.
export const lastBackupAt = () => localStorage.getItem(LAST_BACKUP_KEY);
