// The closing note's box under the list: it shows the note and hands every keystroke's text to
// the settings owner, which keeps it.
import { element } from '../dom.js';
import { closingNote, keepTypedNote, onClosingNoteChange } from '../settings.js';

// Start-up, once the settings are loaded.
export function showClosingNote() {
  const box = element('adText');
  box.value = closingNote();
  box.addEventListener('input', () => keepTypedNote(box.value));
  onClosingNoteChange((text) => (box.value = text));
}
