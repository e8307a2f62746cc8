// A barcode scanner types its code and Enter into whatever has the focus. In the search box, an
// Enter after the code of exactly one product opens that product; typing that starts with no field
// focused goes into the search box.
import { element as $ } from '../dom.js';
import { allProducts } from '../products.js';
import { scannedProduct } from './scan-rules.js';

// Fields that take typing; a focused check box or button does not.
const TYPING_FIELDS =
  'textarea, select, [contenteditable], input:not([type="checkbox"], [type="radio"], [type="button"], [type="file"])';

// `open(id)` opens a product in the editor.
export function setupScanner(open) {
  const search = $('q');
  search.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    const product = scannedProduct(allProducts(), search.value);
    if (!product) return;
    event.preventDefault();
    open(product.id);
  });
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key.length !== 1 || event.key === ' ') return;
    if (event.target.closest?.(TYPING_FIELDS) || document.querySelector('.modal.show')) return;
    // The first key starts a new search; the keys after it reach the box by themselves.
    event.preventDefault();
    search.value = event.key;
    search.focus();
    search.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
