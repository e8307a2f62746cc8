// What every output template draws for the catalogue's own script, which searches, filters and
// collapses whatever the template made of the rows: each product is an element of class `item`
// carrying its search text, category and status; each category heading an element of class
// `heading` carrying its category and holding the arrow, which turns while the heading is
// `collapsed`. The script is handed these same names, and the class of the runs it gathers the rows
// in (laid out only near the view on screen).
import { esc } from '../helpers.js';

export const CATALOG_CONTRACT = {
  item: 'item',
  heading: 'cat',
  arrow: 'cat-arrow',
  collapsed: 'collapsed',
  search: 'data-search',
  category: 'data-cat',
  status: 'data-status',
  run: 'run',
};

const { item, heading, arrow, search, category, status } = CATALOG_CONTRACT;

// The opening of a product's element: `tag`, with `extraClass` beside the item class.
export function itemOpening(tag, row, extraClass = '') {
  const classes = extraClass ? `${item} ${extraClass}` : item;
  return (
    `<${tag} class="${classes}" ${search}="${esc(row.search)}" ${category}="${esc(row.category)}" ` +
    `${status}="${esc(row.status)}">`
  );
}

// The opening of a category heading's element.
export function headingOpening(tag, label) {
  return `<${tag} class="${heading}" ${category}="${esc(label)}">`;
}

// A heading's text after its arrow.
export function headingText(label) {
  return `<span class="${arrow}">▼</span> ${esc(label)}`;
}
