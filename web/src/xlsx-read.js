// Reading the first worksheet of a workbook file into a table of cell texts, with the hyperlink
// targets of its cells. Uses the page's JSZip (global) for the container and the browser's
// DOMParser for the XML parts; elements are found by local name, whatever prefix a writer chose.

const REL_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const XHTML_NS = 'http://www.w3.org/1999/xhtml';

const utf8 = new TextDecoder('utf-8');

export const NO_SHEET = 'شیت اکسل پیدا نشد.';

const notWorkbook = (detail) => `فایل انتخاب شده یک فایل xlsx سالم نیست (${detail})`;
const missingPart = (name) => `فایل Excel ناقص است: بخش «${name}» در آن پیدا نشد.`;
const unreadablePart = (name, detail) => `بخش «${name}» فایل Excel خوانده نشد (${detail})`;
const malformedPart = (name) => `بخش «${name}» فایل Excel خراب است (XML نامعتبر) و چیزی وارد نشد.`;

async function openArchive(bytes) {
  try {
    return await JSZip.loadAsync(bytes);
  } catch (e) {
    throw new Error(notWorkbook(e.message));
  }
}

// Parses one part of the archive; undefined when it is absent and optional. The browser's parser
// does not throw on broken XML but keeps what came before the fault next to a parsererror
// element: a partial part must never be imported as if it were whole.
async function readXml(zip, name, { optional = false } = {}) {
  const entry = zip.file(name);
  if (!entry) {
    if (optional) return undefined;
    throw new Error(missingPart(name));
  }
  let bytes;
  try {
    bytes = await entry.async('uint8array');
  } catch (e) {
    throw new Error(unreadablePart(name, e.message));
  }
  // The browser's decoder: several times faster than the archive reader's own for Persian text.
  const doc = new DOMParser().parseFromString(utf8.decode(bytes), 'application/xml');
  if (doc.getElementsByTagNameNS(XHTML_NS, 'parsererror').length > 0) throw new Error(malformedPart(name));
  return doc;
}

const byName = (doc, localName) => doc.getElementsByTagNameNS('*', localName);

// The relationship id of an element: `r:id`, or `id` in the relationships namespace under
// another prefix.
function relationshipId(el) {
  const id = el.getAttribute('r:id');
  return id !== null ? id : el.getAttributeNS(REL_NS, 'id');
}

function childNamed(el, localName) {
  for (let child = el.firstElementChild; child; child = child.nextElementSibling) {
    if (child.localName === localName) return child;
  }
  return null;
}

// The texts of every `t` element inside `el`, in document order: rich-text and phonetic runs alike.
function joinedTexts(el) {
  let text = '';
  for (let child = el.firstElementChild; child; child = child.nextElementSibling) {
    text += child.localName === 't' ? child.textContent : joinedTexts(child);
  }
  return text;
}

// The worksheet's path inside the archive, from the workbook's first sheet and its relationship.
function worksheetPath(workbook, workbookRels) {
  const sheet = byName(workbook, 'sheet')[0];
  if (!sheet) throw new Error(NO_SHEET);
  const id = relationshipId(sheet);
  let path = 'worksheets/sheet1.xml';
  if (id !== null) {
    for (const rel of byName(workbookRels, 'Relationship')) {
      if (rel.getAttribute('Id') === id) path = rel.getAttribute('Target') || '';
    }
  }
  return 'xl/' + path.replace(/^\//, '').replace(/^xl\//, '');
}

// Zero-based column of a cell reference: its first run of capital letters read in base 26
// (A = 0, Z = 25, AA = 26); column A without one.
export function columnIndex(ref) {
  if (!ref) return 0;
  let i = 0;
  while (i < ref.length && !(ref.charCodeAt(i) >= 65 && ref.charCodeAt(i) <= 90)) i++;
  if (i === ref.length) return 0;
  let n = 0;
  for (let code = ref.charCodeAt(i); code >= 65 && code <= 90; code = ref.charCodeAt(++i)) n = n * 26 + code - 64;
  return n - 1;
}

function cellValue(c, strings) {
  const type = c.getAttribute('t');
  if (type === 'inlineStr') {
    const inline = childNamed(c, 'is');
    return inline ? joinedTexts(inline) : '';
  }
  const v = childNamed(c, 'v');
  const stored = v ? v.textContent : '';
  if (type !== 's') return stored;
  const item = strings[stored === '' ? 0 : Number(stored)];
  return item === undefined ? '' : item;
}

function sharedStrings(doc) {
  return doc ? Array.from(byName(doc, 'si'), joinedTexts) : [];
}

// A1-style reference or range as [column, row] corners; null when it is none.
function parseRange(ref) {
  const m = /^\$?([A-Z]+)\$?(\d+)(?::\$?([A-Z]+)\$?(\d+))?$/.exec(String(ref).toUpperCase());
  if (!m) return null;
  const from = [columnIndex(m[1]), Number(m[2])];
  const to = m[3] ? [columnIndex(m[3]), Number(m[4])] : from;
  return { from, to };
}

// The worksheet's hyperlinks with an address outside the workbook, as a lookup by cell reference.
async function readHyperlinks(zip, sheet, sheetPath) {
  const elements = [...byName(sheet, 'hyperlink')].filter((h) => relationshipId(h));
  if (elements.length === 0) return null;
  const slash = sheetPath.lastIndexOf('/');
  const relsPath = `${sheetPath.slice(0, slash + 1)}_rels/${sheetPath.slice(slash + 1)}.rels`;
  const rels = await readXml(zip, relsPath, { optional: true });
  if (!rels) return null;
  const targets = new Map();
  for (const rel of byName(rels, 'Relationship')) targets.set(rel.getAttribute('Id'), rel.getAttribute('Target'));
  const cells = new Map();
  const ranges = [];
  for (const h of elements) {
    let target = targets.get(relationshipId(h));
    const range = parseRange(h.getAttribute('ref'));
    if (!target || !range) continue;
    // A fragment of the address is kept apart in `location`.
    const location = h.getAttribute('location');
    if (location) target += '#' + location;
    if (range.from === range.to) cells.set(`${range.from[0]},${range.from[1]}`, target);
    else ranges.push({ ...range, target });
  }
  return {
    // The target of the link on the cell at (col, row), first link first; undefined when none.
    at(col, row) {
      const single = cells.get(`${col},${row}`);
      if (single !== undefined) return single;
      const hit = ranges.find(({ from, to }) => col >= from[0] && col <= to[0] && row >= from[1] && row <= to[1]);
      return hit && hit.target;
    },
  };
}

const rowNumber = (ref) => Number(/\d+$/.exec(ref)?.[0] ?? NaN);

// The sheet's rows in the order they stand, each as a sparse array of cell texts by column; a
// later cell of the same column replaces an earlier one. `links` maps a row's index to the
// hyperlink targets of its cells by column.
function readRows(sheet, strings, hyperlinks) {
  const rows = [];
  const links = new Map();
  const sheetData = byName(sheet, 'sheetData')[0];
  if (!sheetData) return { rows, links };
  for (let rowEl = sheetData.firstElementChild; rowEl; rowEl = rowEl.nextElementSibling) {
    if (rowEl.localName !== 'row') continue;
    const cells = [];
    for (let c = rowEl.firstElementChild; c; c = c.nextElementSibling) {
      if (c.localName !== 'c') continue;
      const ref = c.getAttribute('r');
      const col = columnIndex(ref);
      cells[col] = cellValue(c, strings);
      const target = hyperlinks && ref ? hyperlinks.at(col, rowNumber(ref)) : undefined;
      if (target !== undefined) {
        if (!links.has(rows.length)) links.set(rows.length, []);
        links.get(rows.length)[col] = target;
      }
    }
    rows.push(cells);
  }
  return { rows, links };
}

// The first worksheet of the workbook file `bytes` as { rows, links }. Throws, with the message
// the user sees, when the file is no workbook, misses a part or holds a broken part.
export async function readWorkbookTable(bytes) {
  const zip = await openArchive(bytes);
  const workbook = await readXml(zip, 'xl/workbook.xml');
  const workbookRels = await readXml(zip, 'xl/_rels/workbook.xml.rels');
  const sheetPath = worksheetPath(workbook, workbookRels);
  const sheet = await readXml(zip, sheetPath);
  const strings = sharedStrings(await readXml(zip, 'xl/sharedStrings.xml', { optional: true }));
  const hyperlinks = await readHyperlinks(zip, sheet, sheetPath);
  return readRows(sheet, strings, hyperlinks);
}
