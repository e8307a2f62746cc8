// The history dialog's download of the price change report, for the span chosen beside it.
import { errorMessage } from '../helpers.js';
import { element as $, downloadBlob } from '../dom.js';
import { makeZip } from '../output/zip.js';
import { XLSX_TYPE } from '../excel/xlsx-sheet.js';
import { unitOf } from '../price-unit.js';
import { allHistories } from './price-history.js';
import { reportRows, priceReportParts, priceReportFileName } from './price-change-report.js';
import { setupSpanChoice, chosenSpanStart } from './span-choice.js';
import { CHANGE_FILTER, PRICE_HISTORY } from '../interface-texts.js';

export function setupPriceReport() {
  setupSpanChoice($('reportSpan'), $('reportFrom'), () => chosenSpanStart($('reportSpan'), $('reportFrom')));
}

// `products` is the whole set, `settings` the settings in effect (the unit).
export async function downloadPriceReport(products, settings) {
  const now = new Date();
  const since = chosenSpanStart($('reportSpan'), $('reportFrom'), now);
  if (since === null && $('reportSpan').value === 'from') {
    alert(CHANGE_FILTER.badDate);
    return;
  }
  try {
    const rows = reportRows(await allHistories(), products, since);
    downloadBlob(makeZip(priceReportParts(rows, unitOf(settings)), XLSX_TYPE), priceReportFileName(now), XLSX_TYPE);
  } catch (error) {
    alert(PRICE_HISTORY.reportFailed(errorMessage(error)));
  }
}
