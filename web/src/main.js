// Start-up, and the one list of operations that the markup calls by name (onclick="saveEdit()").
import { state } from './state.js';
import { esc, fmt, normalizedUrl, linkWrap, downloadBlob, compressImage } from './helpers.js';
import { closeModal, closeCategoryModal, closeSettingsModal, closeOnBackdrop } from './dialogs.js';
import { loadSettings, saveSettingsLocal, openSettingsModal, saveSettings, wireLogoChooser } from './settings.js';
import { restoreClosingNote } from './closing-note.js';
import { exportBackup, importBackup, clearAllData } from './backup.js';
import { catalogHtml, exportInteractiveHtml, preparePrint } from './catalog.js';
import { exportAllPackage, downloadExcelTemplate, exportSourceBackup } from './package.js';
import { exportXlsx } from './xlsx-export.js';
import { importExcel } from './xlsx-import.js';
import { load, keepStoragePersistent } from './store.js';
import { listenForChanges } from './sync.js';
import { fillCats, apply, setupList } from './list.js';
import { openProductModal, edit, saveEdit, removeProduct, setupEditor } from './editor.js';
import { tarneloPriceRaw, tarneloPriceFormat } from './price-text.js';
import { openCategoryModal, addCategory, renameCategory, deleteCategory } from './categories.js';

Object.assign(window, {
  esc,
  fmt,
  normalizedUrl,
  linkWrap,
  downloadBlob,
  compressImage,
  closeModal,
  closeCategoryModal,
  closeSettingsModal,
  openSettingsModal,
  saveSettings,
  exportBackup,
  importBackup,
  clearAllData,
  catalogHtml,
  exportInteractiveHtml,
  preparePrint,
  exportXlsx,
  importExcel,
  exportAllPackage,
  downloadExcelTemplate,
  exportSourceBackup,
  openProductModal,
  edit,
  saveEdit,
  removeProduct,
  tarneloPriceRaw,
  tarneloPriceFormat,
  fillCats,
  apply,
  openCategoryModal,
  addCategory,
  renameCategory,
  deleteCategory,
});

// The script runs at the end of the body, so every element of the frame exists by now.

// First: the empty working set, the list's controls, the closing note, the backdrops of the
// editor and the category dialog, then the products start loading in the background.
state.products = [];
state.filtered = [];
state.editId = null;
restoreClosingNote();
closeOnBackdrop('modal', closeModal);
closeOnBackdrop('categoryModal', closeCategoryModal);
setupList();
listenForChanges();
keepStoragePersistent();
load();

// Second, while the products load: the store settings, the picture choosers, the sort order,
// the accent colour, the settings dialog's backdrop and the editor's price boxes.
loadSettings();
wireLogoChooser();
saveSettingsLocal();
closeOnBackdrop('settingsModal', closeSettingsModal);
setupEditor();
