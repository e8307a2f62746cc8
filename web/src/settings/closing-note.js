// The closing note: the text of the box under the list, stored exactly as typed on every change.
// Its readers take the box's current text, not the stored one.

import { element } from '../dom.js';

const AD_TEXT_KEY = 'tarnelo_ad_text_v1';

const noteBox = () => element('adText');

// The closing note as it stands in its box now, not trimmed.
export function closingNote() {
  return noteBox().value;
}

// Start-up: the stored note (none stored reads as empty) into the box, which then stores itself.
export function restoreClosingNote() {
  const box = noteBox();
  box.value = localStorage.getItem(AD_TEXT_KEY) ?? '';
  box.addEventListener('input', () => {
    try {
      localStorage.setItem(AD_TEXT_KEY, box.value);
    } catch {
      // Storage refused: the box keeps the text and the last accepted note stays stored.
    }
  });
}

// Puts `text` in the box and in storage; a refused write throws to the caller.
export function setClosingNote(text) {
  noteBox().value = text;
  localStorage.setItem(AD_TEXT_KEY, text);
}

export function clearClosingNote() {
  setClosingNote('');
}
