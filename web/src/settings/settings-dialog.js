// The settings dialog, which edits the settings the owner (settings.js) holds, and the page's
// accent colour, which follows them.
import { element as field, compressImage, showChosenFileName, clearFileChoice } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { DEFAULT_COLOR, DEFAULT_SETTINGS, settingsFromFields, changeMarkDays } from './settings-record.js';
import { currentSettings, replaceSettings } from '../settings.js';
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

// Counts openings of the dialog and logo choices: a picture still being compressed when the user
// chooses again, or cancels and reopens, must not land in the preview afterwards.
let logoTurn = 0;

// The page's accent, from the settings in effect.
export function showAccent(settings) {
  document.documentElement.style.setProperty('--p', settings.color || DEFAULT_COLOR);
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
  const s = currentSettings();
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
  clearFileChoice(field('sLogo'));
  openDialog('settingsModal');
}

// Start-up: a chosen logo is scaled down into the preview; only saving the dialog stores it.
export function wireLogoChooser() {
  field('sLogo').addEventListener('change', async (event) => {
    showChosenFileName(event.target);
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
  replaceSettings(settingsFromFields(fields, currentSettings()));
  closeSettingsModal();
  alert(SETTINGS.saved);
}
