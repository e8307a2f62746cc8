// Start-up and the page's wiring: the one place that binds the controls to the operations and
// subscribes the views to changes of the product set.
import { closeOnBackdrop, closeOnEscape } from './dialogs.js';
import { onProductsChange, loadProducts, applyOtherPageChange, whenLoaded, productsLoadState, allProducts } from './products.js';
import { keepStoragePersistent } from './store.js';
import { listenForChanges } from './sync.js';
import { showLastChangeNow } from './last-change.js';
import { BACKUP_AGE_REFRESH } from './timing.js';
import { START } from './interface-texts.js';
import {
  fillCategoryFilter,
  apply,
  setupList,
  shownProducts,
  wholeListMarkup,
  showListPriceUnit,
  showListMarks,
} from './list/list.js';
import { flushDescriptionSaves, writeNotedDescriptions } from './list/descriptions.js';
import {
  openProductModal,
  edit,
  saveEdit,
  removeProduct,
  closeModal,
  setupEditor,
  fillCategoryChoice,
  showEditorPriceUnit,
} from './editor/editor.js';
import {
  openCategoryModal,
  closeCategoryModal,
  addCategory,
  renameCategory,
  deleteCategory,
} from './editor/categories.js';
import {
  loadSettings,
  saveSettingsLocal,
  openSettingsModal,
  closeSettingsModal,
  saveSettings,
  wireLogoChooser,
  onSettingsChange,
  currentSettings,
} from './settings/settings.js';
import { unitOf } from './price-unit.js';
import { restoreClosingNote } from './settings/closing-note.js';
import { exportBackup, importBackup, clearAllData } from './output/backup.js';
import { exportInteractiveHtml, preparePrint, outProducts } from './output/catalog.js';
import { exportAllPackage, exportSourceBackup } from './output/package.js';
import { downloadExcelTemplate } from './excel/import-template.js';
import { exportXlsx } from './excel/xlsx-export.js';
import { importExcel } from './excel/xlsx-import.js';
import {
  openImportReport, closeImportReport, downloadImportReport, undoImport, setupImportReport,
} from './excel/import-report.js';
import { openHistoryModal, closeHistoryModal, undoHistoryEntry } from './history/history-dialog.js';
import { showBackupAge, closeBackupReminder } from './safety/backup-reminder.js';
import { setupPriceDialog, openPriceModal, closePriceModal, applyBulkPrice } from './pricing/bulk-price.js';
import { showStorageStatus } from './safety/storage-status.js';
import { setupPriceReport, downloadPriceReport } from './price-history/price-report.js';
import { warnIfStoreVanished } from './safety/vanished-store.js';

// The operations of the page's controls, by the control's data-action: buttons call theirs on a
// click (with the button), file choosers on a change (with the change event).
const ACTIONS = {
  openProductModal: () => openProductModal(),
  openCategoryModal,
  openSettingsModal: () => {
    openSettingsModal();
    showStorageStatus();
  },
  exportXlsx: () => exportXlsx(outProducts(shownProducts()), currentSettings()),
  exportInteractiveHtml: (button) => exportInteractiveHtml(shownProducts(), button),
  preparePrint: (button) => preparePrint(shownProducts(), button),
  exportBackup: takeBackup,
  backupNow: takeBackup,
  closeBackupReminder,
  exportSourceBackup: (button) => exportSourceBackup(wholeListMarkup, button),
  clearAllData,
  downloadExcelTemplate,
  exportAllPackage: () => exportAllPackage(shownProducts()).then(showBackupAge),
  saveEdit,
  closeModal,
  saveSettings,
  closeSettingsModal,
  addCategory,
  renameCategory,
  deleteCategory,
  closeCategoryModal,
  openHistoryModal,
  closeHistoryModal,
  undoHistoryEntry,
  downloadPriceReport: () => downloadPriceReport(allProducts(), currentSettings()),
  openImportReport,
  closeImportReport,
  downloadImportReport,
  undoImport,
  openPriceModal: () => openPriceModal(shownProducts()),
  closePriceModal,
  applyBulkPrice,
};
const FILE_ACTIONS = { importBackup, importExcel };

async function takeBackup(button) {
  await exportBackup(button);
  showBackupAge();
}

// The operations that read or write the product set. Until the stored products are read none of
// them may run (a backup would hold nothing, a new id would be taken on an empty list, a restore
// or an import would replace what is not yet known): their controls stay disabled until then,
// and for good after a failed read.
const NEEDS_PRODUCTS = new Set([
  'openProductModal',
  'openCategoryModal',
  'exportXlsx',
  'exportInteractiveHtml',
  'preparePrint',
  'exportBackup',
  'backupNow',
  'exportSourceBackup',
  'clearAllData',
  'exportAllPackage',
  'saveEdit',
  'addCategory',
  'renameCategory',
  'deleteCategory',
  'importBackup',
  'importExcel',
  'undoHistoryEntry',
  'downloadPriceReport',
  'undoImport',
  'openPriceModal',
  'applyBulkPrice',
]);

const runsNow = (name) => !NEEDS_PRODUCTS.has(name) || productsLoadState() === 'loaded';

function holdProductControls() {
  const held = [...document.querySelectorAll('[data-action]')].filter((c) => NEEDS_PRODUCTS.has(c.dataset.action));
  for (const control of held) control.disabled = true;
  whenLoaded().then(
    () => held.forEach((control) => (control.disabled = false)),
    () => {},
  );
}

function bindActions() {
  document.addEventListener('click', (event) => {
    const control = event.target.closest('button[data-action]');
    const name = control?.dataset.action;
    const action = name && ACTIONS[name];
    if (action && runsNow(name)) action(control);
  });
  document.addEventListener('change', (event) => {
    const name = event.target.dataset?.action;
    const action = name && FILE_ACTIONS[name];
    if (!action) return;
    if (runsNow(name)) action(event);
    // A file that reached a held chooser is let go: choosing the same file once the products are
    // read must be a change again.
    else event.target.value = '';
  });
}

// Every view that shows the set follows every change, whoever made it.
function followProductChanges() {
  onProductsChange(({ redraw, labelMoves }) => {
    if (labelMoves) showLastChangeNow();
    showBackupAge();
    if (!redraw) return;
    fillCategoryFilter();
    fillCategoryChoice();
    apply();
  });
}

// The list and the editor show prices in the unit of the settings in effect, the list with the
// change marks they ask for.
function followPriceUnit() {
  onSettingsChange((settings) => {
    const unit = unitOf(settings);
    showListPriceUnit(unit);
    showEditorPriceUnit(unit);
    showListMarks(settings);
  });
}

// The script runs at the end of the body, so every element of the frame exists by now.

// First: the list's controls, the closing note, the backdrops of the editor and the category
// dialog, the list drawn as loading, then the products start loading in the background.
restoreClosingNote();
closeOnBackdrop('modal', closeModal);
closeOnBackdrop('categoryModal', closeCategoryModal);
// The dialogs of the added features also close on Escape.
for (const [id, close] of [
  ['historyModal', closeHistoryModal],
  ['importReportModal', closeImportReport],
  ['priceModal', closePriceModal],
]) {
  closeOnBackdrop(id, close);
  closeOnEscape(id, close);
}
setupImportReport();
setupPriceReport();
holdProductControls();
bindActions();
followProductChanges();
setupList({ edit, remove: removeProduct });
// A description typed just before the page is hidden or left (a reload, the tab closed) is
// written then rather than after its delay, which the page would not live to see.
addEventListener('pagehide', flushDescriptionSaves);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') flushDescriptionSaves();
});
apply();
listenForChanges(applyOtherPageChange);
keepStoragePersistent();
showBackupAge();
// The backup's age moves on with the calendar while the page stays open.
setInterval(showBackupAge, BACKUP_AGE_REFRESH);
loadProducts().then(warnIfStoreVanished, (e) => alert(START.startFailed(String(e))));
whenLoaded().then(writeNotedDescriptions, () => {});

// Second, while the products load: the store settings, the picture choosers, the sort order,
// the accent colour, the settings dialog's backdrop and the editor's price boxes.
followPriceUnit();
loadSettings();
wireLogoChooser();
saveSettingsLocal();
closeOnBackdrop('settingsModal', closeSettingsModal);
setupEditor();
setupPriceDialog();
