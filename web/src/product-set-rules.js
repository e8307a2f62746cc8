// Rules over the whole product set that every feature may use: the category list, the search
// text and filters, the sort orders and the grouping under category labels. Pure: no DOM, no
// storage. Every field is read through asText/amount so that records of unexpected types
// (restored from a backup) never throw.
import { asText, amount, categoryKey, categoryLabel } from './product.js';
import { foldForSearch } from './persian-text.js';

// Made once: the "fa" comparison is hot in every sort.
const faCollator = new Intl.Collator('fa');
const compareFa = faCollator.compare;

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
  if (
    known &&
    known.name === p.name &&
    known.sku === p.sku &&
    known.category === p.category &&
    known.description === p.description
  ) {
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

// The groups under category labels: one per label (untrimmed), in the order of each group's first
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
