// Shared reading of a product record: the default category, availability and the id rule.
// Pure: no DOM, no storage.

export const DEFAULT_CATEGORY = 'بدون دستهبندی';
export const AVAILABLE = 'موجود';
export const UNAVAILABLE = 'ناموجود';

// The category a product is shown, grouped and exported under (not trimmed).
export function categoryLabel(product) {
  return product.category ? String(product.category) : DEFAULT_CATEGORY;
}

export function isAvailable(product) {
  return product.status === AVAILABLE;
}

// Writes the availability and its numeric mirror together, as every writer of status must.
export function setStatus(product, status) {
  product.status = status === AVAILABLE ? AVAILABLE : UNAVAILABLE;
  product.stock = product.status === AVAILABLE ? 1 : 0;
}

// A new product's id: 1 more than the largest numeric id (a non-numeric id counts as 0).
export function nextId(products) {
  let largest = 0;
  for (const p of products) {
    const id = Number(p.id);
    if (Number.isFinite(id) && id > largest) largest = id;
  }
  return largest + 1;
}
