// The report of the last import: its dialog (file, moment, counts, sections, the products the file
// left out, search), its workbook download, its undo and the actions over the products left out.
// The account comes from the import just run in this page, or else from the newest import kept in
// the history, so that it survives a reload.
import { esc, fmtMoment, errorMessage } from '../helpers.js';
import { IMPORT } from '../interface-texts.js';
import { element as $, downloadBlob } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { makeZip } from '../output/zip.js';
import { historyEntries, newestEntryOf } from '../history/history.js';
import { isUndone } from '../history/history-rules.js';
import { notInFileMarkup } from './not-in-file.js';
import { XLSX_TYPE } from './xlsx-sheet.js';
import { RIAL } from '../price-unit.js';
import {
  sectionsMarkup,
  countsMarkup,
  rowSearchText,
  reportWorkbookParts,
  reportFileName,
} from './import-report-rules.js';

const IMPORT_KIND = 'import';

// The account shown, the id of its history entry (null when it was not recorded), whether that
// entry is undone, and its rows' search texts (made when first shown).
let last = null;

// The unit the page shows prices in: the report shows its amounts in it too.
let priceUnit = RIAL;

export function showReportPriceUnit(unit) {
  priceUnit = unit;
  if (last) last.searchTexts = undefined;
}

function setButton(enabled) {
  $('importReportButton').disabled = !enabled;
}

// Called by the import once its rows are merged.
export function rememberImport(account, entryId) {
  last = { account, entryId, undone: false };
  setButton(true);
}

// Start-up: the search box filters as the user types.
export function setupImportReport() {
  $('importReportSearch').addEventListener('input', filterImportReport);
}

// Start-up, once changes left unfinished are settled: the button works when the history keeps an
// import.
export async function enableImportReport() {
  try {
    if ((await historyEntries()).some((e) => e.kind === IMPORT_KIND)) setButton(true);
  } catch {
    // Without a readable history there is no report to show.
  }
}

async function keptImport() {
  const kept = await newestEntryOf(IMPORT_KIND);
  if (!kept?.attachment) throw new Error(IMPORT.reportNotFound);
  return { account: kept.attachment, entryId: kept.entry.id };
}

// The import's entry as the history holds it now (undone or done again in the history dialog,
// maybe in another page); null when it is not there.
async function importEntry() {
  return (await historyEntries()).find((e) => e.id === last.entryId) || null;
}

function drawRows(query) {
  const { account } = last;
  last.searchTexts ??= account.rows.map((row) => rowSearchText(row, priceUnit));
  const all = account.rows.keys();
  const indexes = query === '' ? all : [...all].filter((i) => last.searchTexts[i].includes(query));
  $('importReportSections').innerHTML =
    sectionsMarkup(account, indexes, query !== '', priceUnit) + notInFileMarkup(account.missing, query);
}

function drawReport() {
  const { account, undone } = last;
  $('importReportFile').innerHTML =
    `<b>${esc(account.fileName)}</b> <span>${esc(fmtMoment(new Date(account.at)))}</span>`;
  $('importReportCounts').innerHTML = countsMarkup(account.counts);
  $('importReportSearch').value = '';
  drawRows('');
  $('importReportUndone').textContent = undone ? IMPORT.undone : '';
  $('importReportUndo').disabled = undone || last.entryId === null;
}

export async function openImportReport() {
  try {
    if (!last) last = await keptImport();
    const entry = last.entryId === null ? null : await importEntry();
    last.undone = Boolean(entry && isUndone(entry));
  } catch (e) {
    alert(errorMessage(e));
    return;
  }
  drawReport();
  openDialog('importReportModal');
}

export function closeImportReport() {
  closeDialog('importReportModal');
}

// Shows the rows whose text holds what the search box holds.
function filterImportReport() {
  drawRows($('importReportSearch').value.trim().toLowerCase());
}

export function downloadImportReport() {
  const { account } = last;
  downloadBlob(makeZip(reportWorkbookParts(account, priceUnit), XLSX_TYPE), reportFileName(account), XLSX_TYPE);
}

// The history's undo of the import's entry, through `askAndUndo(entry, button)` (the history
// dialog's: it asks, shows the progress and resolves with true once undone).
export async function undoImport(button, askAndUndo) {
  const entry = await importEntry();
  if (!entry) {
    alert(IMPORT.undoGone);
    return;
  }
  if (await askAndUndo(entry, button)) {
    last.undone = true;
    drawReport();
  }
}

// An action over the products the file left out: `operation(missing, fileName, button)`, one of
// the report's (not-in-file-writes.js).
export function actOnMissing(button, operation) {
  return operation(last.account.missing, last.account.fileName, button);
}
