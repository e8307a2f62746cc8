// The toolbar's count of the labels waiting to be printed again, shown while there are any.
import { element as $ } from '../dom.js';
import { queuedIds } from '../reprint-queue.js';
import { LIST } from '../interface-texts.js';

export function showReprintCount() {
  const count = queuedIds().length;
  const button = $('reprintCount');
  button.hidden = !count;
  if (count) button.textContent = LIST.unprintedLabels(count);
}
