// The store settings and the closing note, and the one place that changes them. As with the
// product set, a change is stored first, then held, then told to the listeners: a refused write
// throws before anything changes, so the page never shows settings that are not stored. The
// settings dialog and the note's box only edit them; the outputs and the history read them here.
import { SETTINGS_KEY, DEFAULT_SETTINGS, settingsFromStored } from './settings/settings-record.js';

const NOTE_KEY = 'tarnelo_ad_text_v1';

let settings = DEFAULT_SETTINGS;
let note = '';
const settingsListeners = [];
const noteListeners = [];

// The settings in effect. Frozen: a change goes through replaceSettings.
export function currentSettings() {
  return settings;
}

// The closing note as last typed or set, not trimmed.
export function closingNote() {
  return note;
}

// Told the settings in effect whenever they are stored (their first announcement included).
export function onSettingsChange(listener) {
  settingsListeners.push(listener);
}

// Told the note whenever it is set from elsewhere than its box (a restore, an undo, clearing).
export function onClosingNoteChange(listener) {
  noteListeners.push(listener);
}

// Start-up: the stored settings over the defaults, and the stored note (none reads as empty).
// Nothing is told yet: see announceSettings.
export function loadSettings() {
  settings = Object.freeze(settingsFromStored(localStorage.getItem(SETTINGS_KEY)));
  note = localStorage.getItem(NOTE_KEY) ?? '';
}

// Start-up, once the views that follow the settings listen: the settings stored back (a record of
// an older page gains the fields added since) and told.
export function announceSettings() {
  replaceSettings(settings);
}

// These settings in place of the current ones, stored and told.
export function replaceSettings(record) {
  const next = Object.freeze({ ...record });
  localStorage.setItem(SETTINGS_KEY, JSON.stringify(next));
  settings = next;
  for (const listener of settingsListeners) listener(settings);
}

// Back to a first start's settings, stored and told.
export function resetSettings() {
  replaceSettings(DEFAULT_SETTINGS);
}

// The note as typed into its box, which shows it already: held at once, and stored when storage
// takes it (when it does not, the last accepted note stays stored).
export function keepTypedNote(text) {
  note = text;
  try {
    localStorage.setItem(NOTE_KEY, text);
  } catch {
    // Refused: the box and the outputs keep the typed text.
  }
}

// `text` as the note, stored and told; a refused write throws to the caller.
export function setClosingNote(text) {
  localStorage.setItem(NOTE_KEY, text);
  note = text;
  for (const listener of noteListeners) listener(note);
}

export function clearClosingNote() {
  setClosingNote('');
}
