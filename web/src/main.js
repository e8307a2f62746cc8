// Start-up and the page's wiring: the one place that binds the controls to the operations and
// subscribes the views to changes of the product set and of the settings.
import { closeOnBackdrop, closeOnEscape } from './dialogs.js';
import {
  onProductsChange,
  loadProducts,
  applyOtherPageChange,
  whenLoaded,
  productsLoadState,
  allProducts,
} from './products.js';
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
import { setupChoosing, cancelChoice, chosenProducts, forgetLeftProducts } from './list/choosing.js';
import { removeChosen, openMoveModal, closeMoveModal, applyMove } from './list/chosen-changes.js';
import { setupScanner } from './list/scan.js';
import { onQueueChange } from './reprint-queue.js';
import { showReprintCount } from './labels/reprint-count.js';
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
  setupCategoryDialog,
} from './editor/categories.js';
import { loadSettings, announceSettings, onSettingsChange, currentSettings } from './settings.js';
import {
  openSettingsModal,
  closeSettingsModal,
  saveSettings,
  wireLogoChooser,
  showAccent,
} from './settings/settings-dialog.js';
import { unitOf } from './price-unit.js';
import { showClosingNote } from './settings/closing-note.js';
import { exportBackup, importBackup, clearAllData } from './output/backup.js';
import { exportInteractiveHtml, preparePrint, outProducts } from './output/catalog.js';
import { exportAllPackage, exportSourceBackup } from './output/package.js';
import { downloadExcelTemplate } from './excel/import-template.js';
import { exportXlsx } from './excel/xlsx-export.js';
import { importExcel } from './excel/xlsx-import.js';
import {
  openImportReport,
  closeImportReport,
  downloadImportReport,
  undoImport,
  setupImportReport,
  enableImportReport,
  actOnMissing,
  showReportPriceUnit,
} from './excel/import-report.js';
import { markMissingUnavailable, removeMissing } from './excel/not-in-file-writes.js';
import { openHistoryModal, closeHistoryModal, undoHistoryEntry, askAndUndo } from './history/history-dialog.js';
import { settleUnfinishedChanges } from './history/unfinished.js';
import { showBackupAge, closeBackupReminder } from './safety/backup-reminder.js';
import { setupPriceDialog, openPriceModal, closePriceModal, applyBulkPrice } from './pricing/bulk-price.js';
import { setupRatesDialog, openRatesModal, closeRatesModal, addRate, applyRates } from './pricing/rates-dialog.js';
import { loadRateBook, followOtherPagesRates } from './pricing/rate-book.js';
import { showStorageStatus } from './safety/storage-status.js';
import {
  setupLabelsDialog,
  openLabelsModal,
  closeLabelsModal,
  printLabels,
  markQueuePrinted,
} from './labels/labels-dialog.js';
import { warnIfStoreVanished } from './safety/vanished-store.js';
import { setupPriceReport, downloadPriceReport } from './price-history/price-report.js';

// The operations of the page's controls, by the control's data-action: buttons call theirs on a
// click (with the button), file choosers on a change (with the change event).
//
// An operation that reads or writes the product set may not run until the stored products are
// read (a backup would hold nothing, a new id would be taken on an empty list, a restore or an
// import would replace what is not yet known): its controls stay disabled until then, and for
// good after a failed read.
const withProducts = (run) => ({ run, needsProducts: true });
const anytime = (run) => ({ run, needsProducts: false });

const ACTIONS = {
  openProductModal: withProducts(() => openProductModal()),
  openCategoryModal: withProducts(openCategoryModal),
  openSettingsModal: anytime(() => {
    openSettingsModal();
    showStorageStatus();
  }),
  exportXlsx: withProducts(() => exportXlsx(outProducts(shownProducts()), currentSettings())),
  exportInteractiveHtml: withProducts((button) => exportInteractiveHtml(shownProducts(), button)),
  preparePrint: withProducts((button) => preparePrint(shownProducts(), button)),
  exportBackup: withProducts(takeBackup),
  backupNow: withProducts(takeBackup),
  closeBackupReminder: anytime(closeBackupReminder),
  exportSourceBackup: withProducts((button) => exportSourceBackup(wholeListMarkup, button)),
  clearAllData: withProducts(clearAllData),
  downloadExcelTemplate: anytime(downloadExcelTemplate),
  exportAllPackage: withProducts(() => exportAllPackage(shownProducts()).then(showBackupAge)),
  saveEdit: withProducts(saveEdit),
  closeModal: anytime(closeModal),
  saveSettings: anytime(saveSettings),
  closeSettingsModal: anytime(closeSettingsModal),
  addCategory: withProducts(addCategory),
  renameCategory: withProducts(renameCategory),
  deleteCategory: withProducts(deleteCategory),
  closeCategoryModal: anytime(closeCategoryModal),
  openHistoryModal: anytime(openHistoryModal),
  closeHistoryModal: anytime(closeHistoryModal),
  undoHistoryEntry: withProducts(undoHistoryEntry),
  downloadPriceReport: withProducts(() => downloadPriceReport(allProducts(), currentSettings())),
  openImportReport: anytime(openImportReport),
  closeImportReport: anytime(closeImportReport),
  downloadImportReport: anytime(downloadImportReport),
  undoImport: withProducts((button) => undoImport(button, askAndUndo)),
  markMissingUnavailable: withProducts((button) => actOnMissing(button, markMissingUnavailable)),
  removeMissing: withProducts((button) => actOnMissing(button, removeMissing)),
  openPriceModal: withProducts(() => openPriceModal(shownProducts(), chosenProducts())),
  openChosenPrice: withProducts(() => openPriceModal(shownProducts(), chosenProducts(), 'chosen')),
  closePriceModal: anytime(closePriceModal),
  applyBulkPrice: withProducts(applyBulkPrice),
  openRatesModal: withProducts(openRatesModal),
  closeRatesModal: anytime(closeRatesModal),
  addRate: anytime(addRate),
  applyRates: withProducts(applyRates),
  openLabelsModal: withProducts(() => openLabelsModal(shownProducts(), chosenProducts())),
  openChosenLabels: withProducts(() => openLabelsModal(shownProducts(), chosenProducts(), 'chosen')),
  openQueueLabels: withProducts(() => openLabelsModal(shownProducts(), chosenProducts(), 'queue')),
  markQueuePrinted: withProducts(markQueuePrinted),
  openMoveModal: withProducts(openMoveModal),
  closeMoveModal: anytime(closeMoveModal),
  applyMove: withProducts(applyMove),
  removeChosen: withProducts(removeChosen),
  cancelChoice: anytime(cancelChoice),
  closeLabelsModal: anytime(closeLabelsModal),
  printLabels: withProducts(printLabels),
};
const FILE_ACTIONS = { importBackup: withProducts(importBackup), importExcel: withProducts(importExcel) };

async function takeBackup(button) {
  await exportBackup(button);
  showBackupAge();
}

// The table entry of a control: file choosers are found among the file actions, buttons among
// the others.
function actionOf(control) {
  const table = control.matches('input[type="file"]') ? FILE_ACTIONS : ACTIONS;
  const name = control.dataset.action;
  return Object.hasOwn(table, name) ? table[name] : null;
}

const runsNow = (action) => !action.needsProducts || productsLoadState() === 'loaded';

function holdProductControls() {
  const held = [...document.querySelectorAll('[data-action]')].filter((c) => actionOf(c)?.needsProducts);
  for (const control of held) control.disabled = true;
  whenLoaded().then(
    () => held.forEach((control) => (control.disabled = false)),
    () => {},
  );
}

// The list's rows dispatch their own controls (setupList): their clicks never reach this.
function bindActions() {
  document.addEventListener('click', (event) => {
    const control = event.target.closest('button[data-action]');
    const action = control && actionOf(control);
    if (action && runsNow(action)) action.run(control);
  });
  document.addEventListener('change', (event) => {
    const control = event.target;
    const action = control.matches?.('input[type="file"]') && actionOf(control);
    if (!action) return;
    if (runsNow(action)) action.run(event);
    // A file that reached a held chooser is let go: choosing the same file once the products are
    // read must be a change again.
    else control.value = '';
  });
}

// Every view that shows the set follows every change, whoever made it.
function followProductChanges() {
  onProductsChange((detail) => {
    const { redraw, labelMoves } = detail;
    forgetLeftProducts(detail);
    showReprintCount();
    if (labelMoves) showLastChangeNow();
    showBackupAge();
    if (!redraw) return;
    fillCategoryFilter();
    fillCategoryChoice();
    apply();
  });
}

// The settings' views: the page's accent, and the prices of the list, the editor and the import report
// in the unit of the settings in effect, the list with the change marks they ask for.
function followSettings() {
  onSettingsChange((settings) => {
    showAccent(settings);
    const unit = unitOf(settings);
    showListPriceUnit(unit);
    showEditorPriceUnit(unit);
    showReportPriceUnit(unit);
    showListMarks(settings);
  });
}

// The script runs at the end of the body, so every element of the frame exists by now.

// First: the settings, the rate book and the closing note read (at once; the settings announced
// further down), the note's box showing the note just read, the list's controls, the backdrops of
// the editor and the category dialog, the list drawn as loading, then the products start loading
// in the background.
loadSettings();
loadRateBook();
followOtherPagesRates();
showClosingNote();
closeOnBackdrop('modal', closeModal);
closeOnBackdrop('categoryModal', closeCategoryModal);
// The dialogs of the added features also close on Escape.
for (const [id, close] of [
  ['historyModal', closeHistoryModal],
  ['importReportModal', closeImportReport],
  ['priceModal', closePriceModal],
  ['ratesModal', closeRatesModal],
  ['labelsModal', closeLabelsModal],
  ['moveModal', closeMoveModal],
]) {
  closeOnBackdrop(id, close);
  closeOnEscape(id, close);
}
setupImportReport();
setupPriceReport();
// Controls are held before anything can load the products, and the views follow the set before
// its first change (the load) is told.
holdProductControls();
bindActions();
followProductChanges();
setupList({ edit, remove: removeProduct });
setupChoosing();
setupScanner(edit);
onQueueChange(showReprintCount);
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
// Only after the load: a noted description is written onto the record as stored.
whenLoaded().then(writeNotedDescriptions, () => {});
// After the load too: a change whose page closed while writing is settled from the set as stored,
// before the report's button looks for an import in the history.
whenLoaded()
  .then(settleUnfinishedChanges, () => {})
  .then(enableImportReport);

// Second, while the products load: the settings announced (their accent and price unit shown),
// the logo chooser, the settings dialog's backdrop, the editor's price boxes and the bulk price
// dialog. The views that follow the settings listen before the first announcement, or the list
// and the editor would show Rial under stored Toman settings until the next save.
followSettings();
announceSettings();
wireLogoChooser();
closeOnBackdrop('settingsModal', closeSettingsModal);
setupEditor();
setupPriceDialog();
setupRatesDialog();
setupCategoryDialog();
setupLabelsDialog();
