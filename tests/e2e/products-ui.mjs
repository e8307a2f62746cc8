// Shared steps of the product browser tests: reading the list as the user sees it, and driving the category dialog and the editor through their real controls.
import { storedProducts, waitForDialogs } from './harness.mjs';

export const fa = (n) => new Intl.NumberFormat('fa-IR').format(n);

// The table as lines: "# label (n کالا)" for a heading, "number name" for a product row.
export function listLines(page) {
  return page.$$eval('#tbody tr', (rows) =>
    rows.map((tr) =>
      tr.classList.contains('category-row')
        ? '# ' + tr.textContent.trim()
        : tr.children.length === 1
          ? tr.textContent.trim()
          : `${tr.children[0].textContent} ${tr.children[3].textContent.trim()}`,
    ),
  );
}

export function counters(page) {
  return page.$$eval(['#count', '#categoryCount', '#available', '#unavailable'].join(','), (els) =>
    els.map((e) => e.textContent),
  );
}

export const byId = async (page) => {
  const records = await storedProducts(page);
  return Object.fromEntries(records.map((r) => [r.id, r]));
};

export async function openCategories(page) {
  await page.click('button[data-action="openCategoryModal"]');
  await page.waitForSelector('#categoryModal.show');
}

export async function closeCategories(page) {
  await page.click('#categoryModal .modal-foot button');
}

export async function addCategory(page, name) {
  await page.fill('#newCategoryName', name);
  await page.click('button[data-action="addCategory"]');
}

// The listed category names, in dialog order (as listed, whatever was typed into the boxes since).
export function dialogCategories(page) {
  return page.$$eval('#categoryList input[id^="catname-"]', (inputs) => inputs.map((i) => i.defaultValue));
}

export async function renameCategory(page, oldName, newName) {
  const names = await dialogCategories(page);
  const i = names.indexOf(oldName);
  if (i < 0) throw new Error(`no category ${oldName} in ${names}`);
  await page.fill(`#catname-${i}`, newName);
  await page.click(`#categoryList .category-item:nth-child(${i + 1}) button:not(.danger)`);
}

export async function deleteCategory(page, name) {
  const i = (await dialogCategories(page)).indexOf(name);
  await page.click(`#categoryList .category-item:nth-child(${i + 1}) button.danger`);
}

export async function newProduct(page) {
  await page.click('button[data-action="openProductModal"]');
  await page.waitForSelector('#modal.show');
}

// The list row of the product named exactly `name`.
export function productRow(page, name) {
  const exact = new RegExp(`^${name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
  return page.locator('#tbody tr').filter({ has: page.locator('td.name', { hasText: exact }) });
}

export async function editProduct(page, name) {
  await productRow(page, name).locator('button[data-action="edit"]').click();
  await page.waitForSelector('#modal.show');
}

export async function removeProduct(page, name) {
  await productRow(page, name).locator('button[data-action="remove"]').click();
}

export async function saveEditor(page) {
  await page.click('button[data-action="saveEdit"]');
}

export const editorOpen = (page) => page.$eval('#modal', (m) => m.classList.contains('show'));

// Waits until `check(records)` holds for the stored products, or fails with the last seen records.
export async function storedUntil(page, check, timeout = 5000) {
  const start = Date.now();
  for (;;) {
    const records = await storedProducts(page);
    if (check(records)) return records;
    if (Date.now() - start > timeout) throw new Error(`stored products never matched: ${JSON.stringify(records)}`);
    await page.waitForTimeout(50);
  }
}

// Sets the page's price unit through the settings dialog; its save alert is waited for.
export async function chooseUnit(page, dialogs, unit) {
  await page.click('button[data-action="openSettingsModal"]');
  await page.waitForSelector('#settingsModal.show');
  await page.selectOption('#sPriceUnit', unit);
  const seen = dialogs.length;
  await page.click('button[data-action="saveSettings"]');
  await waitForDialogs(dialogs, seen + 1);
}

// Runs in the page: fills the origin's space with incompressible chunks in a database of its own,
// smaller and smaller, until even a 10 KB write is refused. Resolves with the bytes written.
export async function fillStorage() {
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open('quota-filler');
    open.onupgradeneeded = () => open.result.createObjectStore('chunks', { autoIncrement: true });
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const noise = (size) => {
    const bytes = new Uint8Array(size);
    for (let at = 0; at < size; at += 65536) crypto.getRandomValues(bytes.subarray(at, at + 65536));
    return bytes;
  };
  const put = (size) =>
    new Promise((resolve) => {
      const tx = db.transaction('chunks', 'readwrite');
      tx.objectStore('chunks').add(noise(size));
      tx.oncomplete = () => resolve(true);
      tx.onabort = () => resolve(false);
    });
  let written = 0;
  for (const size of [200000, 50000, 10000]) while (await put(size)) written += size;
  db.close();
  return written;
}
