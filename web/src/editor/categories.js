// The category dialog. Categories have no records of their own: creating one makes a placeholder
// product in it, renaming rewrites the category of its products, and deleting is refused while
// products still carry it.
import { esc, errorMessage } from '../helpers.js';
import { element as $ } from '../dom.js';
import { categoryKey, nextId, UNAVAILABLE } from '../product.js';
import { foldedKey } from '../persian-text.js';
import { allProducts, putSome } from '../products.js';
import { categoryList } from '../product-set-rules.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { recordChange } from '../history/history.js';
import { withSetLock } from '../set-lock.js';
import { CATEGORIES, COMMON } from '../interface-texts.js';

const categories = () => categoryList(allProducts());

function productsOf(name) {
  return allProducts().filter((p) => categoryKey(p) === name);
}

function reportWriteFailure(e) {
  alert(CATEGORIES.saveFailed(errorMessage(e)));
}

export function closeCategoryModal() {
  closeDialog('categoryModal');
}

export function openCategoryModal() {
  renderCategoryList();
  openDialog('categoryModal');
  $('newCategoryName').focus();
}

// The names the dialog lists, by row: a row's buttons act on its name, kept here rather than in
// the markup so that any name comes back exactly.
let listedNames = [];

function renderCategoryList() {
  const names = (listedNames = categories());
  $('categoryList').innerHTML = names.length
    ? names
        .map(
          (name, i) =>
            `<div class="category-item" data-index="${i}"><input id="catname-${i}" value="${esc(name)}">` +
            `<button data-action="renameCategory">${CATEGORIES.rename}</button>` +
            `<button class="danger" data-action="deleteCategory">${COMMON.remove}</button></div>`,
        )
        .join('')
    : `<div class="category-empty">${CATEGORIES.none}</div>`;
}

export async function addCategory() {
  const box = $('newCategoryName');
  const name = box.value.trim();
  if (!name) return;
  // A name that reads the same as one there is (Arabic letters, digits, half-spaces) is that one.
  const key = foldedKey(name);
  if (categories().some((existing) => foldedKey(existing) === key)) return alert(CATEGORIES.alreadyExists);
  const placeholder = {
    id: nextId(allProducts()),
    sku: '',
    name: CATEGORIES.sampleProductName,
    category: name,
    price: 0,
    status: UNAVAILABLE,
    stock: 0,
    url: '',
    imageName: '',
    imageData: '',
    _placeholder: true,
  };
  try {
    await putSome([placeholder]);
  } catch (e) {
    return reportWriteFailure(e);
  }
  box.value = '';
  renderCategoryList();
  alert(CATEGORIES.created);
}

// `button` is the row's rename button; the new name is what its row's box holds now. The products
// renamed are those of the set as stored once the set's lock is held.
export async function renameCategory(button) {
  const row = button.closest('.category-item');
  const oldName = listedNames[row.dataset.index];
  const newName = row.querySelector('input').value.trim();
  if (!newName || newName === oldName) return;
  await withSetLock(button, async () => {
    if (categories().includes(newName)) return alert(CATEGORIES.duplicateName);
    const renamed = productsOf(oldName);
    if (!renamed.length) return;
    const detail = CATEGORIES.renameDetail(oldName, newName);
    // Only the renamed products are written: another page's products stay as that page left them.
    try {
      await recordChange({ kind: 'rename', detail, before: renamed }, () =>
        putSome(renamed.map((p) => ({ ...p, category: newName }))),
      );
    } catch (e) {
      reportWriteFailure(e);
    }
  });
  renderCategoryList();
}

export function deleteCategory(button) {
  const name = listedNames[button.closest('.category-item').dataset.index];
  const count = productsOf(name).length;
  if (count) return alert(CATEGORIES.deleteRefused(count));
  if (confirm(CATEGORIES.deleteQuestion(name))) renderCategoryList();
}
