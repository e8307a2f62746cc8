// The list's own rules on plain records: the notice shown instead of rows, and the list's lines
// (headings and numbered rows) from its groups. Pure: no DOM, no storage. The rules over the
// whole set (categories, search, sorting, grouping) are every feature's: product-set-rules.js.

// What the list box says instead of rows, if anything: while the stored products are read, after
// reading them failed, on an empty store (a first start: how to begin), or when the search and
// filters match nothing. `loadState` is the product set's.
export function listNotice(loadState, total, shown) {
  if (!showsProducts(loadState)) return loadState;
  if (shown > 0) return null;
  return total === 0 ? 'firstStart' : 'noMatch';
}

// Whether the set holds products to show: once read, and while the list's light copy stands in
// for them (its rows' controls are held then: they act on the products as read).
export const showsProducts = (loadState) => loadState === 'loaded' || loadState === 'preview';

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
