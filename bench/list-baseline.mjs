// The straightforward way of drawing the list, for comparison: the whole table built as one piece
// of markup and put into the table body at once, on every change, the thumbnails being the stored
// data URLs themselves. The list benchmark builds variants of the page whose render() is this one:
// plain, and with the page's lazy thumbnails.
import { fmt } from '../web/src/helpers.js';
import { isAvailable } from '../web/src/product.js';
import { groupByCategory } from '../web/src/product-set-rules.js';
import { rowMarkup, headingMarkup, noticeMarkup } from '../web/src/list/list-markup.js';

const LAZY = ' loading="lazy" decoding="async"';

// `shown` is the list's records in its order.
export function fullRebuild(shown, lazyPictures) {
  const groups = groupByCategory(shown);
  let html = '';
  let number = 0;
  for (const group of groups) {
    html += headingMarkup(group.label, group.items.length);
    for (const p of group.items) {
      const row = rowMarkup(p, ++number);
      html += lazyPictures ? row : row.replace(LAZY, '');
    }
  }
  document.getElementById('tbody').innerHTML = html || noticeMarkup('noMatch');
  const available = shown.filter(isAvailable).length;
  document.getElementById('count').textContent = fmt(shown.length);
  document.getElementById('categoryCount').textContent = fmt(groups.length);
  document.getElementById('available').textContent = fmt(available);
  document.getElementById('unavailable').textContent = fmt(shown.length - available);
}
