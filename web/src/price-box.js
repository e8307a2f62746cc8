// A box an amount is typed into: its digits regrouped as they are typed, the caret kept after the
// same digit, a separator deleted together with the digit beside it, and a lone "0" emptied when
// the box is entered. The editor's price boxes and the rates' boxes type alike.
import { regroupAtCaret, deleteAcrossSeparator } from './editor/price-text.js';

function showPrice(box, { text, caret }) {
  if (box.value !== text) box.value = text;
  box.setSelectionRange(caret, caret);
}

// `unit()` gives the unit the box is typed in now; `typed()` hears each edit.
export function followPriceTyping(box, unit, typed = () => {}) {
  box.addEventListener('beforeinput', (event) => {
    const backward = event.inputType === 'deleteContentBackward';
    if (!backward && event.inputType !== 'deleteContentForward') return;
    if (box.selectionStart !== box.selectionEnd) return;
    const edited = deleteAcrossSeparator(box.value, box.selectionStart, backward, unit());
    if (!edited) return;
    event.preventDefault();
    typed();
    showPrice(box, edited);
  });
  box.addEventListener('input', () => {
    typed();
    showPrice(box, regroupAtCaret(box.value, box.selectionStart, unit()));
  });
  box.addEventListener('focus', () => {
    if (box.value === '0') box.value = '';
  });
}
