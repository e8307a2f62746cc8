// Shared reading of a product record: the default category, availability and the id rule.
// Pure: no DOM, no storage.

export const DEFAULT_CATEGORY = 'بدون دستهبندی';
export const AVAILABLE = 'موجود';
export const UNAVAILABLE = 'ناموجود';

// A field read as text whatever a restored record holds in it: absent as "", anything else as
// its text form (never throws, not even for an object without a usable toString).
export function asText(value) {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  try {
    return String(value);
  } catch {
    return '';
  }
}

// A field that holds nothing: absent or null (an empty text is a value).
export const isAbsent = (v) => v === undefined || v === null;

// An amount read as a number: absent, non-numeric or non-finite reads as 0.
export function amount(value) {
  const n = Number(value || 0);
  return Number.isFinite(n) ? n : 0;
}

// The category a product is shown, grouped and exported under (not trimmed).
export function categoryLabel(product) {
  return asText(product.category) || DEFAULT_CATEGORY;
}

// The category a product belongs to for the category list, the filter, rename and delete.
export function categoryKey(product) {
  return categoryLabel(product).trim();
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

// Where a record belongs in a list kept in id order: before the first record with a larger id, at
// the end when there is none.
export function placeById(products, id) {
  const at = products.findIndex((p) => amount(p.id) > amount(id));
  return at < 0 ? products.length : at;
}

// Whether two records hold the same fields with the same values (a value that is itself an object
// compared by its JSON text); the field `apart`, where named, is held by both or neither, its values
// not compared.
export function sameRecord(a, b, apart = null) {
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => {
    if (!Object.hasOwn(b, key)) return false;
    if (key === apart) return true;
    const [x, y] = [a[key], b[key]];
    if (Object.is(x, y)) return true;
    return (
      typeof x === 'object' &&
      x !== null &&
      typeof y === 'object' &&
      y !== null &&
      JSON.stringify(x) === JSON.stringify(y)
    );
  });
}

// A new record: `stored` with the changes that turned `from` into `to` (fields set, changed or
// removed), so that a change worked out on an earlier copy of a product undoes nothing written to
// it since.
export function withChanges(stored, from, to) {
  const record = { ...stored };
  for (const key of new Set([...Object.keys(from), ...Object.keys(to)])) {
    if (Object.is(from[key], to[key])) continue;
    if (Object.hasOwn(to, key)) record[key] = to[key];
    else delete record[key];
  }
  return record;
}
