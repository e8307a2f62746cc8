// Reading the first worksheet of a workbook file: the archive opened with JSZip (the page's
// global, or the one given), its parts found through the workbook's relationships and read into
// a table of cell texts with the worksheet's hyperlinks.
import { MalformedXml, firstSheet, relationships, sharedStrings, worksheet } from './xlsx-parts.js';
import { errorMessage } from '../helpers.js';
import { IMPORT } from '../interface-texts.js';

const WORKBOOK = 'xl/workbook.xml';
const WORKBOOK_RELS = 'xl/_rels/workbook.xml.rels';
const SHARED_STRINGS = 'xl/sharedStrings.xml';

const utf8 = new TextDecoder('utf-8');

// Backslashes where a part's name has its slashes, as some older programs write them.
const BACKSLASHES = /\\/g;
const slashed = (name) => name.replace(BACKSLASHES, '/');

// A part's name as parts are told apart: with slashes, in lower case (a package's part names are
// the same whatever their case, and writers differ in it).
const partKey = (name) => slashed(name).toLowerCase();

// The archive's files by partKey (a name written with slashes wins when both are there).
function partsByName(zip) {
  const parts = new Map();
  zip.forEach((name, entry) => {
    if (entry.dir) return;
    const key = partKey(name);
    if (slashed(name) === name || !parts.has(key)) parts.set(key, entry);
  });
  return parts;
}

// The text of one part; undefined when it is absent and optional.
async function partText(parts, name, { optional = false } = {}) {
  const entry = parts.get(partKey(name));
  if (!entry) {
    if (optional) return undefined;
    throw new Error(IMPORT.missingPart(name));
  }
  try {
    // The browser's decoder: several times faster than the archive reader's own for Persian text.
    return utf8.decode(await entry.async('uint8array'));
  } catch (e) {
    throw new Error(IMPORT.unreadablePart(name, errorMessage(e)), { cause: e });
  }
}

// `read(text)` of a part, with a damaged part named in the message.
function parsePart(name, text, read) {
  try {
    return read(text);
  } catch (e) {
    if (e instanceof MalformedXml) throw new Error(IMPORT.malformedPart(name), { cause: e });
    throw e;
  }
}

// A workbook relationship's target as a path inside the archive: always under "xl/".
const underXl = (target) => 'xl/' + slashed(target).replace(/^\//, '').replace(/^xl\//, '');

// The worksheet's path inside the archive: the target of the last workbook relationship with the
// first sheet's id, else the usual place.
function worksheetPath(sheet, workbookRels) {
  let path = 'worksheets/sheet1.xml';
  if (sheet.id !== null) {
    for (const rel of workbookRels) if (rel.id === sheet.id) path = rel.target ?? '';
  }
  return underXl(path);
}

// The shared strings' path: where the workbook's relationship of that type points (writers name the
// part as they like), else the usual place.
function sharedStringsPath(workbookRels) {
  const rel = workbookRels.find((r) => r.type.endsWith('/sharedStrings') && r.target);
  return rel ? underXl(rel.target) : SHARED_STRINGS;
}

// The relationships part that belongs to a part: "xl/worksheets/_rels/sheet1.xml.rels".
function relsPathOf(path) {
  const slash = path.lastIndexOf('/');
  return `${path.slice(0, slash + 1)}_rels/${path.slice(slash + 1)}.rels`;
}

function startsLikeZip(bytes) {
  const view = ArrayBuffer.isView(bytes) ? bytes : new Uint8Array(bytes);
  return view.byteLength >= 2 && view[0] === 0x50 && view[1] === 0x4b;
}

// The first worksheet of the workbook file `bytes` as { rows, rowNumbers, hyperlinks, targets }
// (see worksheet() in xlsx-parts.js; `targets` maps the hyperlinks' relationship ids to their
// addresses). Throws, with the message the user sees, when the file is no workbook, misses a part
// or holds a damaged one.
export async function readWorkbookTable(bytes, Zip = globalThis.JSZip) {
  // A workbook is a ZIP archive, which begins with "PK": anything else was chosen by mistake. The
  // archive reader's own messages are English and technical, so neither case repeats them.
  if (!startsLikeZip(bytes)) throw new Error(IMPORT.notAWorkbook);
  let zip;
  try {
    zip = await Zip.loadAsync(bytes);
  } catch {
    throw new Error(IMPORT.damagedWorkbook);
  }
  const parts = partsByName(zip);
  const sheet = parsePart(WORKBOOK, await partText(parts, WORKBOOK), firstSheet);
  const workbookRels = parsePart(WORKBOOK_RELS, await partText(parts, WORKBOOK_RELS), relationships);
  if (!sheet.found) throw new Error(IMPORT.noSheet);
  const path = worksheetPath(sheet, workbookRels);
  const sheetText = await partText(parts, path);
  const stringsPath = sharedStringsPath(workbookRels);
  const stringsText = await partText(parts, stringsPath, { optional: true });
  const strings = stringsText === undefined ? [] : parsePart(stringsPath, stringsText, sharedStrings);
  const table = parsePart(path, sheetText, (text) => worksheet(text, strings));
  const targets = new Map();
  if (table.hyperlinks.length > 0) {
    const relsPath = relsPathOf(path);
    const relsText = await partText(parts, relsPath, { optional: true });
    const sheetRels = relsText === undefined ? [] : parsePart(relsPath, relsText, relationships);
    for (const rel of sheetRels) targets.set(rel.id, rel.target);
  }
  return { ...table, targets };
}
