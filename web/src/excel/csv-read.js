// Reading a CSV file into the table of cell texts that a workbook's first sheet gives, so that its
// rows take the same path through layout, merge and report. Pure: bytes in, rows out.
//
// Spreadsheet programs save CSV in several forms: UTF-8 with or without a byte-order mark,
// UTF-16 with a mark ("Unicode text", tab-separated), or the Windows Arabic code page of older
// Persian systems; with a comma, a semicolon (where the comma is the decimal sign) or a tab.
import { IMPORT } from '../interface-texts.js';
import Papa from 'papaparse';

// Candidates in the order that breaks a tie.
const SEPARATORS = [',', ';', '\t'];

function decodeAs(encoding, bytes, failure) {
  try {
    return new TextDecoder(encoding, { fatal: true }).decode(bytes);
  } catch {
    throw new Error(failure);
  }
}

// The file's text: UTF-16 after its byte-order mark, else UTF-8 (a mark dropped), else, when the
// bytes are no valid UTF-8, Windows-1256.
function decodeCsv(buffer) {
  const bytes = new Uint8Array(buffer);
  let text;
  if (bytes[0] === 0xff && bytes[1] === 0xfe) text = decodeAs('utf-16le', bytes, IMPORT.brokenUtf16);
  else if (bytes[0] === 0xfe && bytes[1] === 0xff) text = decodeAs('utf-16be', bytes, IMPORT.brokenUtf16);
  else {
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch {
      text = new TextDecoder('windows-1256').decode(bytes);
    }
  }
  // No text file holds NUL characters; a picture, a binary workbook or UTF-16 without its mark do.
  if (text.includes('\u0000')) throw new Error(IMPORT.notText);
  return text;
}

// The separator that splits the first line holding any of them into the most fields (comma on a
// tie, and when no line holds one). Lines before it hold none: an accounting program's export may
// open with a title and a date above its header. Separators inside quotes do not count, and a
// line ends at a line break outside them.
export function separatorOf(text) {
  const counts = SEPARATORS.map(() => 0);
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '"') quoted = !quoted;
    else if (!quoted && (c === '\n' || c === '\r')) {
      if (counts.some((n) => n > 0)) break;
    } else if (!quoted) {
      const at = SEPARATORS.indexOf(c);
      if (at >= 0) counts[at]++;
    }
  }
  let best = 0;
  for (let i = 1; i < SEPARATORS.length; i++) if (counts[i] > counts[best]) best = i;
  return SEPARATORS[best];
}

// The file as { rows, rowNumbers, hyperlinks, targets }, like a worksheet: each record a row of
// field texts, numbered by its place among the file's records; records whose fields are all empty
// are left out, as a spreadsheet writes no empty rows. Throws, with the message the user sees,
// when the file is no text or a quote is never closed.
export function readCsvTable(buffer) {
  const text = decodeCsv(buffer);
  const parsed = Papa.parse(text, { delimiter: separatorOf(text), quoteChar: '"', escapeChar: '"' });
  const unclosed = parsed.errors.find((e) => e.code === 'MissingQuotes');
  if (unclosed) throw new Error(IMPORT.openQuote((unclosed.row ?? 0) + 1));
  const rows = [];
  const rowNumbers = [];
  parsed.data.forEach((fields, i) => {
    if (fields.every((f) => f === '')) return;
    rows.push(fields);
    rowNumbers.push(i + 1);
  });
  return { rows, rowNumbers, hyperlinks: [], targets: new Map() };
}
