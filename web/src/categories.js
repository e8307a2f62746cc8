// The category dialog. Categories have no records of their own: creating one makes a placeholder
// product in it, renaming rewrites the category of its products, and deleting is refused while
// products still carry it.
import { state } from './state.js';
import { esc, errorMessage } from './helpers.js';
import { categoryKey, nextId, UNAVAILABLE } from './product.js';
import { saveOne, saveMany } from './store.js';
import { categories, fillCats, apply } from './list.js';
import { openDialog } from './dialogs.js';

const $ = (id) => document.getElementById(id);

// The rows pass names percent-encoded (the apostrophe too), so that any name survives the trip
// through a single-quoted string inside an attribute.
function encodeName(name) {
  return encodeURIComponent(name).replace(/'/g, '%27');
}

function productsOf(name) {
  return state.products.filter((p) => categoryKey(p) === name);
}

function reportWriteFailure(e) {
  alert('خطا در ذخیره دستهبندی: ' + errorMessage(e));
}

export function openCategoryModal() {
  renderCategoryList();
  openDialog('categoryModal');
  $('newCategoryName').focus();
}

export function renderCategoryList() {
  const names = categories();
  $('categoryList').innerHTML = names.length
    ? names
        .map(
          (name, i) =>
            `<div class="category-item"><input id="catname-${i}" value="${esc(name)}">` +
            `<button onclick="renameCategory(${i}, '${encodeName(name)}')">تغییر نام</button>` +
            `<button class="danger" onclick="deleteCategory('${encodeName(name)}')">حذف</button></div>`,
        )
        .join('')
    : '<div class="category-empty">دستهبندیای وجود ندارد.</div>';
}

export async function addCategory() {
  const box = $('newCategoryName');
  const name = box.value.trim();
  if (!name) return;
  if (categories().includes(name)) return alert('این دستهبندی از قبل وجود دارد.');
  const placeholder = {
    id: nextId(state.products),
    sku: '',
    name: 'محصول جدید',
    category: name,
    price: 0,
    status: UNAVAILABLE,
    stock: 0,
    url: '',
    imageName: '',
    imageData: '',
    _placeholder: true,
  };
  state.products.push(placeholder);
  try {
    await saveOne(placeholder);
  } catch (e) {
    return reportWriteFailure(e);
  }
  box.value = '';
  fillCats();
  apply();
  renderCategoryList();
  alert('دستهبندی ایجاد شد. یک محصول نمونه داخل آن ساخته شد؛ میتوانید آن را ویرایش یا حذف کنید.');
}

export async function renameCategory(i, encodedName) {
  const oldName = decodeURIComponent(encodedName);
  const newName = $('catname-' + i).value.trim();
  if (!newName || newName === oldName) return;
  if (categories().includes(newName)) return alert('نام دستهبندی تکراری است.');
  const renamed = productsOf(oldName);
  for (const p of renamed) p.category = newName;
  // Only the renamed products are written: another page's products stay as that page left them.
  try {
    await saveMany(renamed);
  } catch (e) {
    return reportWriteFailure(e);
  }
  fillCats();
  apply();
  renderCategoryList();
}

export function deleteCategory(encodedName) {
  const name = decodeURIComponent(encodedName);
  const count = productsOf(name).length;
  if (count) {
    return alert('این دستهبندی ' + count + ' کالا دارد. ابتدا کالاها را حذف یا به دسته دیگری منتقل کنید.');
  }
  if (confirm('دستهبندی «' + name + '» حذف شود؟')) renderCategoryList();
}
