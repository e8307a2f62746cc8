// The dialogs are overlays that show while they carry the class "show".
import { element } from './dom.js';

export function openDialog(id) {
  element(id).classList.add('show');
}

export function closeDialog(id) {
  element(id).classList.remove('show');
}

// A click on the dark margin around the card closes the dialog through its closer; clicks that
// start inside the card reach the overlay only by bubbling, so their target is never the overlay.
export function closeOnBackdrop(id, close) {
  const overlay = element(id);
  overlay.addEventListener('click', (event) => {
    if (event.target === overlay) close();
  });
}

// Escape closes the dialog through its closer while it shows.
export function closeOnEscape(id, close) {
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && element(id).classList.contains('show')) close();
  });
}
