// The category dialog. Categories have no records of their own: creating one makes a placeholder
// product in it, renaming rewrites the category of its products, and deleting is refused while
// products still carry it. A category's markups (percents over the purchase price) are kept in the
// rate book, stored as soon as one is typed.
import { esc, errorMessage } from '../helpers.js';
import { element as $ } from '../dom.js';
import { categoryKey, nextId, UNAVAILABLE } from '../product.js';
import { foldedKey } from '../persian-text.js';
import { allProducts, putSome } from '../products.js';
import { categoryList } from '../product-set-rules.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { recordChange } from '../history/history.js';
import { withSetLock } from '../set-lock.js';
import { categoryMarkup, withMarkup } from '../pricing/rate-rules.js';
import { markupBoxes, showMarkup, typedMarkup } from './markup-boxes.js';
import { loadRateBook, replaceRateBook } from '../pricing/rate-book.js';
import { CATEGORIES, COMMON, RATES } from '../interface-texts.js';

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

const markupLine = (markup) =>
  `<div class="category-markup"><span class="bp-caption">${RATES.markupCaption}</span>${markupBoxes(markup)}</div>`;

function renderCategoryList() {
  const names = (listedNames = categories());
  const book = loadRateBook();
  $('categoryList').innerHTML = names.length
    ? names
        .map(
          (name, i) =>
            `<div class="category-item" data-index="${i}"><input id="catname-${i}" value="${esc(name)}">` +
            `<button data-action="renameCategory">${CATEGORIES.rename}</button>` +
            `<button class="danger" data-action="deleteCategory">${COMMON.remove}</button>` +
            `${markupLine(categoryMarkup(book, name))}</div>`,
        )
        .join('')
    : `<div class="category-empty">${CATEGORIES.none}</div>`;
}

// A markup box left after a change: the row's markups stored, or the boxes put back when one holds
// no percent (an empty box removes that price's markup).
function saveMarkup(box) {
  const row = box.closest('.category-item');
  const name = listedNames[row.dataset.index];
  const book = loadRateBook();
  const markup = typedMarkup(row);
  if (!markup) {
    alert(RATES.markupRefused);
    showMarkup(row, categoryMarkup(book, name));
    return;
  }
  try {
    replaceRateBook(withMarkup(book, name, markup));
  } catch (e) {
    alert(RATES.markupSaveFailed(errorMessage(e)));
  }
}

// Start-up: the markup boxes store what is typed into them once it is left.
export function setupCategoryDialog() {
  $('categoryList').addEventListener('change', (event) => {
    if (event.target.matches('.markup-box')) saveMarkup(event.target);
  });
}

// A renamed category keeps its markups.
function moveMarkup(oldName, newName) {
  const book = loadRateBook();
  const markup = categoryMarkup(book, oldName);
  if (Object.keys(markup).length) replaceRateBook(withMarkup(withMarkup(book, newName, markup), oldName, {}));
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
      const done = await recordChange({ kind: 'rename', detail, before: renamed }, () =>
        putSome(renamed.map((p) => ({ ...p, category: newName }))),
      );
      if (done) moveMarkup(oldName, newName);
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
