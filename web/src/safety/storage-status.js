// The browser's storage as the settings dialog shows it: the space used, the space left, and
// whether the browser has granted persistent storage.
import { element as $ } from '../dom.js';
import { fmt } from '../helpers.js';

const MB = 1024 * 1024;
const megabytes = (bytes) => `${fmt(Math.round((bytes / MB) * 10) / 10)} مگابایت`;

export async function showStorageStatus() {
  const storage = navigator.storage;
  const lines = [];
  try {
    const { usage = 0, quota = 0 } = (await storage?.estimate?.()) || {};
    lines.push(`فضای استفاده‌شده: ${megabytes(usage)}`, `فضای در دسترس: ${megabytes(Math.max(0, quota - usage))}`);
  } catch {
    lines.push('فضای ذخیره‌سازی: نامعلوم');
  }
  let persisted = false;
  try {
    persisted = Boolean(await storage?.persisted?.());
  } catch {
    // Unknown counts as not granted.
  }
  lines.push(persisted ? 'ماندگار: بله' : 'ماندگار: خیر');
  $('storageStatus').innerHTML = lines.map((line) => `<span>${line}</span>`).join('');
}
