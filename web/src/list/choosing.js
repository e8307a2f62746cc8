// Choosing products in the list: each row's box, the heading's box over every product the list
// shows (drawn or not), and the bar above the list while any are chosen. Choosing all of a long
// list changes the set of ids and only the boxes of the rows drawn.
import { element as $ } from '../dom.js';
import { allProducts } from '../products.js';
import { LIST } from '../interface-texts.js';
import { setChosen, clearChosen, chosenCount, chosenShare, forgetChosen, chosenAmong } from './chosen.js';
import { recordOfRow, showChosenInRows } from './rows.js';

// The products the list showed when last drawn.
let shown = [];

export function setupChoosing() {
  $('tbody').addEventListener('change', (event) => {
    const box = event.target;
    if (!box.matches('input.row-choice')) return;
    const record = recordOfRow(box.closest('tr'));
    if (record) setChosen([record.id], box.checked);
    showChoice(shown);
  });
  $('chooseAll').addEventListener('change', () => {
    setChosen(
      shown.map((p) => p.id),
      $('chooseAll').checked,
    );
    showChosenInRows($('tbody'));
    showChoice(shown);
  });
}

// The heading's box and the bar for the list now showing `products`.
export function showChoice(products) {
  shown = products;
  const share = chosenShare(products);
  const all = $('chooseAll');
  all.checked = share > 0 && share === products.length;
  all.indeterminate = share > 0 && share < products.length;
  const count = chosenCount();
  $('selectionBar').hidden = !count;
  if (count) $('selectionCount').textContent = LIST.chosenCount(count);
}

export function cancelChoice() {
  clearChosen();
  showChosenInRows($('tbody'));
  showChoice(shown);
}

// The chosen products as the set holds them now, in its order.
export function chosenProducts() {
  return chosenAmong(allProducts());
}

// A change of the set (as products.js tells it): the products it removed leave the choice.
export function forgetLeftProducts({ replaced, removed = [] }) {
  if (!chosenCount()) return;
  if (replaced) {
    const held = new Set(allProducts().map((p) => p.id));
    forgetChosen((id) => held.has(id));
  } else if (removed.length) {
    const gone = new Set(removed);
    forgetChosen((id) => !gone.has(id));
  }
}
