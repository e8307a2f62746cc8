// Bringing products in from a workbook or CSV file, in two stages that run as one user action: the import
// itself (read, merge, save, summary) and the change report against a snapshot taken before it.
//
// Both stages write only the records they changed rather than rewriting the whole store: the
// store held the list before, so putting the changed records leaves it holding the list after,
// without rewriting every picture twice and without dropping records that another open page added
// meanwhile.
import { errorMessage } from '../helpers.js';
import { IMPORT } from '../interface-texts.js';
import { allProducts, putSome } from '../products.js';
import { readWorkbookTable } from './xlsx-read.js';
import { readCsvTable } from './csv-read.js';
import { columnLinks } from './xlsx-parts.js';
import { readLayout } from './xlsx-layout.js';
import { mergeRows, isFlood } from './xlsx-merge.js';
import { takeSnapshot, changeReport } from './xlsx-report.js';
import { importAccount } from './import-account.js';
import { rememberImport } from './import-report.js';
import { recordChange } from '../history/history.js';

const ZIP_SIGNATURE = [0x50, 0x4B, 0x03, 0x04];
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

// Takes the merge back when the import stops before writing: the records it changed as they were,
// the products it added gone from `merged`, which held `count` before.
function putBack({ before }, merged, count) {
  for (const [record, copy] of before) {
    for (const key of Object.keys(record)) if (!(key in copy)) delete record[key];
    Object.assign(record, copy);
  }
  merged.length = count;
}

// Whether to go on with an import that adds `added` products to `stored`: asked when it floods.
const goesOn = (added, stored) => !isFlood(added, stored) || confirm(IMPORT.floodQuestion(added, stored));

// The import stage, merging into `merged` (the set's products, to which new ones are added).
// Returns the records that the merge changed but storage did not take, so that the report's save
// writes them too.
async function importFile(file, merged) {
  const count = merged.length;
  let table;
  let result;
  try {
    table = await readTable(file);
    const layout = readLayout(table.rows);
    // Nothing is changed before the whole file has been read and its layout recognised.
    result = mergeRows(merged, table.rows, layout, columnLinks(table, layout.columns.link));
  } catch (error) {
    alert(IMPORT.importFailed(errorMessage(error)));
    return [];
  }
  if (!goesOn(result.counts.added, count)) {
    putBack(result, merged, count);
    return [];
  }
  const account = importAccount(result, table.rowNumbers, { fileName: file.name, at: new Date().toISOString() });
  // Recorded before anything is written: the records as they were and the ids added, with the
  // account, so that the import can be undone and its report read again after a reload.
  const added = result.written.filter((p) => !result.before.has(p)).map((p) => p.id);
  const recorded = await recordChange({
    kind: 'import', detail: file.name, before: [...result.before.values()], added, attachment: account,
  });
  if (!recorded) {
    putBack(result, merged, count);
    return [];
  }
  rememberImport(account, typeof recorded === 'number' ? recorded : null);
  try {
    await putSome(result.written, { labelMoves: true });
  } catch (error) {
    alert(IMPORT.importFailed(errorMessage(error)));
    return result.written;
  }
  alert(IMPORT.importSummary(result.counts));
  return [];
}

async function reportChanges(merged, snapshot, unsaved) {
  const { counts, marked } = changeReport(merged, snapshot, new Date().toISOString());
  try {
    await putSome([...new Set([...unsaved, ...marked])]);
  } catch (error) {
    alert(IMPORT.reportSaveFailed(errorMessage(error)));
    return;
  }
  alert(IMPORT.changeSummary(counts));
}

// The change handler of the workbook file chooser.
export async function importExcel(event) {
  const merged = [...allProducts()];
  const snapshot = takeSnapshot(merged);
  const input = event && event.target;
  const file = input && input.files && input.files[0];
  let unsaved = [];
  if (file) {
    try {
      unsaved = await importFile(file, merged);
    } finally {
      // Emptied whatever the outcome, so that choosing the same file again starts a new import.
      input.value = '';
    }
  }
  await reportChanges(merged, snapshot, unsaved);
}
