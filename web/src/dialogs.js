// The three dialogs are overlays that show while they carry the class "show".

export function openDialog(id) {
  document.getElementById(id).classList.add('show');
}

export function closeDialog(id) {
  document.getElementById(id).classList.remove('show');
}

// Plain closers: hiding a dialog changes nothing else, whatever was typed stays in its fields.
export function closeModal() {
  closeDialog('modal');
}

export function closeCategoryModal() {
  closeDialog('categoryModal');
}

export function closeSettingsModal() {
  closeDialog('settingsModal');
}

// A click on the dark margin around the card closes the dialog through its closer; clicks that
// start inside the card reach the overlay only by bubbling, so their target is never the overlay.
export function closeOnBackdrop(id, close) {
  const overlay = document.getElementById(id);
  overlay.addEventListener('click', (event) => {
    if (event.target === overlay) close();
  });
}
