// The browser's storage as the settings dialog shows it: the space used, the space left, and
// whether the browser has granted persistent storage.
import { element as $ } from '../dom.js';
import { SAFETY } from '../interface-texts.js';

const MB = 1024 * 1024;
const megabytes = (bytes) => SAFETY.megabytes(Math.round((bytes / MB) * 10) / 10);

export async function showStorageStatus() {
  const storage = navigator.storage;
  const lines = [];
  try {
    const { usage = 0, quota = 0 } = (await storage?.estimate?.()) || {};
    lines.push(SAFETY.spaceUsed(megabytes(usage)), SAFETY.spaceLeft(megabytes(Math.max(0, quota - usage))));
  } catch {
    lines.push(SAFETY.spaceUnknown);
  }
  let persisted = false;
  try {
    persisted = Boolean(await storage?.persisted?.());
  } catch {
    // Unknown counts as not granted.
  }
  lines.push(persisted ? SAFETY.persistentYes : SAFETY.persistentNo);
  $('storageStatus').innerHTML = lines.map((line) => `<span>${line}</span>`).join('');
}
