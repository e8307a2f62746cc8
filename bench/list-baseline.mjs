// The straightforward way of drawing the list, for comparison: the whole table built as one piece
// of markup and put into the table body at once, on every change. The list benchmark builds a
// variant of the page whose render() is this one.
import { state } from '../web/src/state.js';
import { fmt } from '../web/src/helpers.js';
import { isAvailable } from '../web/src/product.js';
import { groupByCategory } from '../web/src/list-rules.js';
import { rowMarkup, headingMarkup, emptyMarkup } from '../web/src/list-markup.js';

export function fullRebuild() {
  const groups = groupByCategory(state.filtered);
  let html = '';
  let number = 0;
  for (const group of groups) {
    html += headingMarkup(group.label, group.items.length);
    for (const p of group.items) html += rowMarkup(p, ++number);
  }
  document.getElementById('tbody').innerHTML = html || emptyMarkup();
  const available = state.filtered.filter(isAvailable).length;
  document.getElementById('count').textContent = fmt(state.filtered.length);
  document.getElementById('categoryCount').textContent = fmt(groups.length);
  document.getElementById('available').textContent = fmt(available);
  document.getElementById('unavailable').textContent = fmt(state.filtered.length - available);
}
