// Bringing products in from a workbook or CSV file: the file is read, then, holding the set's
// lock, merged into copies of the products as stored, marked against the list before it (the
// change report), recorded in the history with its account (and the products the file left out),
// and written in one transaction, then summed up.
//
// Only the records the import changed are written (and recorded as they were), onto the records as
// they are stored at that moment: another page's changes made meanwhile stay, a product it removed
// meanwhile is not brought back (its row is reported as skipped), and a product the file left as
// it was is neither read nor written again.
import { errorMessage } from '../helpers.js';
import { IMPORT } from '../interface-texts.js';
import { allProducts, updateStored } from '../products.js';
import { sameRecord, withChanges } from '../product.js';
import { withSetLock } from '../set-lock.js';
import { readWorkbookTable } from './xlsx-read.js';
import { readCsvTable } from './csv-read.js';
import { columnLinks } from './xlsx-parts.js';
import { readLayout } from './xlsx-layout.js';
import { mergeRows, isFlood } from './xlsx-merge.js';
import { takeSnapshot, changeReport } from './xlsx-report.js';
import { importAccount } from './import-account.js';
import { notInFile } from './not-in-file.js';
import { rememberImport } from './import-report.js';
import { recordChange } from '../history/history.js';

const ZIP_SIGNATURE = [0x50, 0x4b, 0x03, 0x04];
const CSV_NAME = /\.(csv|tsv|txt)$/i;

// The file's first sheet, or its CSV records, as a table. A workbook is known by its archive
// signature whatever its name; a file named as text is read as CSV; anything else goes to the
// workbook reader, which says why it is no workbook.
async function readTable(file) {
  const bytes = await file.arrayBuffer();
  const head = new Uint8Array(bytes, 0, Math.min(4, bytes.byteLength));
  const zipped = ZIP_SIGNATURE.every((b, i) => head[i] === b);
  return !zipped && CSV_NAME.test(file.name) ? readCsvTable(bytes) : readWorkbookTable(bytes);
}

// Whether to go on with an import that adds `added` products to `stored`: asked when it floods.
const goesOn = (added, stored) => !isFlood(added, stored) || confirm(IMPORT.floodQuestion(added, stored));

const NOTHING = {
  counts: { added: 0, updated: 0, skipped: 0 },
  changes: { added: 0, priceChanged: 0, statusChanged: 0 },
};

// The file as a table and its recognised layout; nothing is merged before both are known.
async function readImport(file) {
  const table = await readTable(file);
  return { table, layout: readLayout(table.rows) };
}

// Writes the merged records that changed onto the records as stored now, in one transaction with
// the change report's marks. A record of a product that was in the set when merged but is no longer
// stored is left out. Resolves with the records left out. The price history names the file.
async function writeImport(records, originals, fileName) {
  const ids = records.map((r) => r.id);
  const { removed } = await updateStored(
    ids,
    (stored) => {
      const put = [];
      const removedMeanwhile = [];
      records.forEach((record, i) => {
        const original = originals.get(record.id);
        if (!original) put.push(record);
        else if (stored[i]) put.push(withChanges(stored[i], original, record));
        else removedMeanwhile.push(record);
      });
      return { put, removed: removedMeanwhile };
    },
    // The set's lock read the set again: the price history is planned from it.
    { labelMoves: true, source: { kind: 'import', file: fileName }, setIsCurrent: true },
  );
  return removed;
}

// Merges, records and writes, holding the set's lock. Resolves with the counts of the two alerts,
// or null when the user stopped: at a flood of new products, or at a history that could not be
// recorded.
async function importRead(file, { table, layout }) {
  const originals = new Map(allProducts().map((p) => [p.id, p]));
  // The merge and the report mark copies: the set's own records change only once stored.
  const merged = allProducts().map((p) => ({ ...p }));
  const snapshot = takeSnapshot(merged);
  const result = mergeRows(merged, table.rows, layout, columnLinks(table, layout.columns.link));
  if (!goesOn(result.counts.added, originals.size)) return null;
  const meta = { fileName: file.name, at: new Date().toISOString() };
  // Recorded before anything is written: the records as they were and the ids added, with the
  // account, so that the import can be undone and its report read again after a reload.
  const added = result.written.filter((p) => !result.before.has(p)).map((p) => p.id);
  const missing = notInFile(originals, result.outcomes);
  const { counts: changes, marked } = changeReport(merged, snapshot, new Date().toISOString());
  const changed = (record) => !originals.has(record.id) || !sameRecord(originals.get(record.id), record);
  const recorded = await recordChange(
    {
      kind: 'import',
      detail: file.name,
      before: [...result.before].filter(([record]) => changed(record)).map(([, was]) => was),
      added,
      attachment: { ...importAccount(result, table.rowNumbers, meta), missing },
    },
    () => writeImport([...new Set([...result.written, ...marked])].filter(changed), originals, file.name),
  );
  if (!recorded) return null;
  const removed = new Set(recorded.result);
  const account = { ...importAccount(result, table.rowNumbers, meta, removed), missing };
  rememberImport(account, recorded.entryId);
  const lost = result.outcomes.filter((o) => removed.has(o.product)).length;
  const counts = { ...result.counts, updated: result.counts.updated - lost, skipped: result.counts.skipped + lost };
  return { counts, changes };
}

// The change handler of the workbook file chooser.
export async function importExcel(event) {
  const input = event && event.target;
  const file = input && input.files && input.files[0];
  let outcome = NOTHING;
  try {
    if (file) {
      const read = await readImport(file);
      const imported = await withSetLock(input, () => importRead(file, read));
      if (imported) alert(IMPORT.importSummary(imported.counts));
      outcome = imported || NOTHING;
    }
  } catch (error) {
    alert(IMPORT.importFailed(errorMessage(error)));
  } finally {
    // Emptied whatever the outcome, so that choosing the same file again starts a new import.
    if (input) input.value = '';
  }
  alert(IMPORT.changeSummary(outcome.changes));
}
