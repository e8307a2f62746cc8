// The list's rules on plain records: the category list, filtering, the five sort orders and the
// grouping under headings. Pure: no DOM, no storage. Every field is read through asText/amount so
// that records of unexpected types (restored from a backup) never throw.
import { asText, amount, categoryKey, categoryLabel } from '../product.js';
import { foldForSearch } from '../persian-text.js';

// Made once: the "fa" comparison is hot in every sort.
const faCollator = new Intl.Collator('fa');
const compareFa = faCollator.compare;

// What the list box says instead of rows, if anything: while the stored products are read, after
// reading them failed, on an empty store (a first start: how to begin), or when the search and
// filters match nothing. `loadState` is the product set's.
export function listNotice(loadState, total, shown) {
  if (loadState !== 'loaded') return loadState;
  if (shown > 0) return null;
  return total === 0 ? 'firstStart' : 'noMatch';
}

// The distinct categories of the products, trimmed, the default label for none, sorted for "fa".
export function categoryList(products) {
  const names = new Set();
  for (const p of products) {
    const name = categoryKey(p);
    if (name) names.add(name);
  }
  return [...names].sort(compareFa);
}

// The text a search looks in: name, code, category and description joined by single blanks, in
// the folded form a search compares. Kept per record while those four fields stay the same: it is
// read for every product on every keystroke.
const searchTexts = new WeakMap();

export function searchText(p) {
  const known = searchTexts.get(p);
  if (known && known.name === p.name && known.sku === p.sku && known.category === p.category &&
      known.description === p.description) {
    return known.text;
  }
  const fields = [p.name, p.sku, p.category, p.description];
  const text = foldForSearch(fields.map(asText).join(' '));
  searchTexts.set(p, { name: p.name, sku: p.sku, category: p.category, description: p.description, text });
  return text;
}

// The products that pass the search text and the filters, in the order of `products`.
// `q` is taken as typed: blanks around it are removed and it is folded here. With `since` (ms),
// only products whose prices changed since then pass: `changedAt(p)` gives the moment of a
// product's newest price change (-Infinity for none).
export function filterProducts(products, { q = '', cat = '', st = '', since = null, changedAt } = {}) {
  const needle = foldForSearch(asText(q).trim());
  return products.filter(
    (p) =>
      (!needle || searchText(p).includes(needle)) &&
      (!cat || categoryKey(p) === cat) &&
      (!st || p.status === st) &&
      (since === null || changedAt(p) >= since),
  );
}

function byCategoryThenName(a, b) {
  const ca = asText(a.category);
  const cb = asText(b.category);
  // A product without a category comes before every other.
  if (!ca !== !cb) return ca ? 1 : -1;
  return compareFa(ca, cb) || compareFa(asText(a.name), asText(b.name));
}

function byLatestChange(a, b) {
  const ua = asText(a.updatedAt);
  const ub = asText(b.updatedAt);
  if (!ua || !ub) return (ua ? 0 : 1) - (ub ? 0 : 1);
  return ua < ub ? 1 : ua > ub ? -1 : 0;
}

const COMPARATORS = {
  category: byCategoryThenName,
  name: (a, b) => compareFa(asText(a.name), asText(b.name)),
  priceAsc: (a, b) => amount(a.price) - amount(b.price),
  priceDesc: (a, b) => amount(b.price) - amount(a.price),
  updated: byLatestChange,
};

// A sorted copy; the sort is stable, so equal products keep their order. Unknown orders sort
// as "category".
export function sortProducts(list, sortBy) {
  return [...list].sort(Object.hasOwn(COMPARATORS, sortBy) ? COMPARATORS[sortBy] : byCategoryThenName);
}

// The list's groups: one per category label (untrimmed), in the order of each group's first
// product, each holding its products in list order.
export function groupByCategory(list) {
  const groups = new Map();
  for (const p of list) {
    const label = categoryLabel(p);
    let group = groups.get(label);
    if (!group) groups.set(label, (group = { label, items: [] }));
    group.items.push(p);
  }
  return [...groups.values()];
}

// The list's lines in order: a heading before each group, then its products, numbered over the
// whole list from 1.
export function listItems(groups) {
  const items = [];
  let number = 0;
  for (const { label, items: records } of groups) {
    items.push({ kind: 'heading', label, count: records.length });
    for (const record of records) items.push({ kind: 'row', record, number: ++number });
  }
  return items;
}
