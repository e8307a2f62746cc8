// Store settings: kept in localStorage, edited in the settings dialog, shown as the page's accent.
import { element as field, compressImage } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import {
  SETTINGS_KEY,
  DEFAULT_COLOR,
  DEFAULT_SETTINGS,
  settingsFromStored,
  settingsFromFields,
  changeMarkDays,
} from './settings-record.js';
import { unitOf } from '../price-unit.js';
import { SETTINGS } from '../interface-texts.js';

const LOGO_MAX_SIDE = 500;
const LOGO_QUALITY = 0.85;

// The dialog's plain text fields, by the setting each one edits.
const TEXT_FIELDS = {
  storeName: 'sStoreName',
  phone: 'sPhone',
  website: 'sWebsite',
  whatsapp: 'sWhatsapp',
  instagram: 'sInstagram',
  channel: 'sChannel',
};

// The settings in effect, read at start-up.
let appSettings = { ...DEFAULT_SETTINGS };

export function currentSettings() {
  return appSettings;
}

// Counts openings of the dialog and logo choices: a picture still being compressed when the user
// chooses again, or cancels and reopens, must not land in the preview afterwards.
let logoTurn = 0;

// Start-up: the stored record over the defaults (stored back later by saveSettingsLocal).
export function loadSettings() {
  appSettings = settingsFromStored(localStorage.getItem(SETTINGS_KEY));
}

// Told the settings in effect whenever they are stored (start-up included): the views that show
// prices follow the unit.
const settingsListeners = [];

export function onSettingsChange(listener) {
  settingsListeners.push(listener);
}

// Stores the settings and applies their accent; a refused write throws before the accent changes.
export function saveSettingsLocal() {
  localStorage.setItem(SETTINGS_KEY, JSON.stringify(appSettings));
  document.documentElement.style.setProperty('--p', appSettings.color || DEFAULT_COLOR);
  for (const listener of settingsListeners) listener(appSettings);
}

// These settings in place of the current ones (an undo brings recorded settings back), stored and
// applied.
export function replaceSettings(settings) {
  appSettings = { ...settings };
  saveSettingsLocal();
}

// Back to a first start's settings, stored and applied.
export function resetSettings() {
  replaceSettings(DEFAULT_SETTINGS);
}

export function closeSettingsModal() {
  closeDialog('settingsModal');
}

function showLogo(src) {
  const preview = field('sLogoPreview');
  if (src) preview.src = src;
  else preview.removeAttribute('src');
}

export function openSettingsModal() {
  const s = appSettings;
  for (const [key, id] of Object.entries(TEXT_FIELDS)) field(id).value = s[key] ?? '';
  field('sListNumber').value = s.listNumber || 1;
  field('sColor').value = s.color || DEFAULT_COLOR;
  field('sPriceMode').value = s.priceMode || DEFAULT_SETTINGS.priceMode;
  field('sTheme').value = s.theme || DEFAULT_SETTINGS.theme;
  field('sShowChanges').checked = Boolean(s.showChanges);
  field('sValidDays').value = s.validDays ?? '';
  field('sChangeMarkDays').value = changeMarkDays(s);
  field('sShowQr').checked = Boolean(s.showQr);
  field('sCatalogImages').value = s.catalogImages === 'light' ? 'light' : 'full';
  field('sExportPrices').value = s.exportPrices === 'all' ? 'all' : DEFAULT_SETTINGS.exportPrices;
  field('sPriceUnit').value = unitOf(s);
  logoTurn++;
  showLogo(s.logoData || '');
  openDialog('settingsModal');
}

// Start-up: a chosen logo is scaled down into the preview; only saving the dialog stores it.
export function wireLogoChooser() {
  field('sLogo').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    const turn = ++logoTurn;
    let picture = null;
    try {
      picture = await compressImage(file, LOGO_MAX_SIDE, LOGO_QUALITY);
    } catch {
      // An unreadable file leaves the preview as it was, like one that is not a picture.
    }
    if (picture && turn === logoTurn) showLogo(picture);
  });
}

export function saveSettings() {
  const fields = {
    listNumber: field('sListNumber').value,
    color: field('sColor').value,
    logoSrc: field('sLogoPreview').getAttribute('src') || '',
    priceMode: field('sPriceMode').value,
    theme: field('sTheme').value,
    showChanges: field('sShowChanges').checked,
    validDays: field('sValidDays').value,
    changeMarkDays: field('sChangeMarkDays').value,
    showQr: field('sShowQr').checked,
    catalogImages: field('sCatalogImages').value,
    exportPrices: field('sExportPrices').value,
    priceUnit: field('sPriceUnit').value,
  };
  for (const [key, id] of Object.entries(TEXT_FIELDS)) fields[key] = field(id).value;
  appSettings = settingsFromFields(fields, appSettings);
  saveSettingsLocal();
  closeSettingsModal();
  alert(SETTINGS.saved);
}
