// The XML parts of a workbook read into plain data: the workbook's first sheet, relationships,
// shared strings and the worksheet's rows and hyperlinks. Pure: text in, data out.
//
// The parts are read by a strict streaming XML parser (saxes) rather than the browser's DOM
// parser: a worksheet of ten thousand rows builds several hundred thousand DOM nodes, which takes
// several times longer than the whole import may. saxes checks well-formedness as strictly: the
// first fault stops the reading (MalformedXml), so a damaged part is never imported in part.
// Elements and attributes are found by local name, whatever prefix a writer chose.
import { SaxesParser } from 'saxes';

const REL_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

export class MalformedXml extends Error {}

// Streams `xml` through the handlers: open(tag) and close(tag) with saxes' namespaced tags,
// text(t) for character data and CDATA sections alike.
function parse(xml, { open, close, text }) {
  const parser = new SaxesParser({ xmlns: true });
  parser.on('error', (e) => {
    throw new MalformedXml(e.message);
  });
  if (open) parser.on('opentag', open);
  if (close) parser.on('closetag', close);
  if (text) {
    parser.on('text', text);
    parser.on('cdata', text);
  }
  parser.write(xml).close();
}

const attr = (tag, name) => tag.attributes[name]?.value;

// The relationship id of an element: `r:id`, or `id` in the relationships namespace under
// another prefix; null without one.
function relationshipId(tag) {
  const written = attr(tag, 'r:id');
  if (written !== undefined) return written;
  const other = Object.values(tag.attributes).find((a) => a.local === 'id' && a.uri === REL_NS);
  return other ? other.value : null;
}

// The first `sheet` element of the workbook part: { found, id }.
export function firstSheet(xml) {
  let sheet = { found: false, id: null };
  parse(xml, {
    open(tag) {
      if (tag.local === 'sheet' && !sheet.found) sheet = { found: true, id: relationshipId(tag) };
    },
  });
  return sheet;
}

// The `Relationship` elements of a relationships part, in document order: { id, type, target }.
export function relationships(xml) {
  const list = [];
  parse(xml, {
    open(tag) {
      if (tag.local === 'Relationship') {
        list.push({ id: attr(tag, 'Id') ?? null, type: attr(tag, 'Type') ?? '', target: attr(tag, 'Target') ?? null });
      }
    },
  });
  return list;
}

// One text per `si` item: the texts of all its `t` elements joined, rich-text and phonetic runs
// alike.
export function sharedStrings(xml) {
  const items = [];
  let item = null;
  let inText = false;
  parse(xml, {
    open(tag) {
      if (tag.local === 'si') item = '';
      else if (tag.local === 't' && item !== null) inText = true;
    },
    close(tag) {
      if (tag.local === 't') inText = false;
      else if (tag.local === 'si') {
        items.push(item);
        item = null;
      }
    },
    text(t) {
      if (inText) item += t;
    },
  });
  return items;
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

// A cell's text by its type: an inline string's runs, a shared string by index, else the stored
// value as it stands.
function typedText(type, value, inline, strings) {
  if (type === 'inlineStr') return inline;
  if (type !== 's') return value === null ? '' : value;
  const item = strings[value === null || value === '' ? 0 : Number(value)];
  return item === undefined ? '' : item;
}

// The worksheet as { rows, rowNumbers, hyperlinks }: `rows` in the order the row elements stand,
// each a sparse array of cell texts by column (a later cell of a column replaces an earlier one);
// `rowNumbers` the number each row has in the sheet (its `r`, else one more than the row before);
// `hyperlinks` the sheet's { ref, id, location }.
export function worksheet(xml, strings) {
  const rows = [];
  const rowNumbers = [];
  const hyperlinks = [];
  let depth = 0;
  let dataDepth = -1; // depth of the first sheetData while inside it
  let dataSeen = false;
  let row = null;
  let cell = null; // { col, type, value, inline }
  let capture = ''; // 'v' or 't' while their text is being read
  let inlineDepth = -1;

  parse(xml, {
    open(tag) {
      depth++;
      const name = tag.local;
      if (dataDepth < 0) {
        if (name === 'sheetData' && !dataSeen) {
          dataSeen = true;
          dataDepth = depth;
        } else if (name === 'hyperlink') {
          hyperlinks.push({ ref: attr(tag, 'ref'), id: relationshipId(tag), location: attr(tag, 'location') });
        }
      } else if (depth === dataDepth + 1) {
        if (name === 'row') {
          row = [];
          const number = Number(attr(tag, 'r'));
          rowNumbers.push(number > 0 ? number : (rowNumbers[rowNumbers.length - 1] || 0) + 1);
        }
      } else if (depth === dataDepth + 2) {
        if (name === 'c' && row)
          cell = { col: columnIndex(attr(tag, 'r')), type: attr(tag, 't'), value: null, inline: '' };
      } else if (cell) {
        if (depth === dataDepth + 3 && name === 'v' && cell.value === null) {
          cell.value = '';
          capture = 'v';
        } else if (depth === dataDepth + 3 && name === 'is') {
          inlineDepth = depth;
        } else if (name === 't' && inlineDepth > 0) {
          capture = 't';
        }
      }
    },
    close() {
      if (depth === dataDepth) {
        dataDepth = -1;
      } else if (depth === dataDepth + 1 && row) {
        rows.push(row);
        row = null;
      } else if (depth === dataDepth + 2 && cell) {
        row[cell.col] = typedText(cell.type, cell.value, cell.inline, strings);
        cell = null;
      } else if (depth === inlineDepth) {
        inlineDepth = -1;
      }
      capture = '';
      depth--;
    },
    text(t) {
      if (capture === 'v') cell.value += t;
      else if (capture === 't') cell.inline += t;
    },
  });
  return { rows, rowNumbers, hyperlinks };
}

// A1-style reference or range as column and row bounds; null when it is none.
function parseRange(ref) {
  const m = /^\$?([A-Z]+)\$?(\d+)(?::\$?([A-Z]+)\$?(\d+))?$/.exec(String(ref ?? '').toUpperCase());
  if (!m) return null;
  const [c1, r1] = [columnIndex(m[1]), Number(m[2])];
  const [c2, r2] = m[3] ? [columnIndex(m[3]), Number(m[4])] : [c1, r1];
  return { c1, r1, c2, r2 };
}

// The addresses that the sheet's hyperlinks attach to the cells of column `col`, by row index
// (the first hyperlink of a cell counts). `targets` maps the hyperlinks' relationship ids to
// addresses; a fragment that the sheet keeps apart in `location` is put back on.
export function columnLinks({ rowNumbers, hyperlinks, targets }, col) {
  const links = new Map();
  if (col < 0 || hyperlinks.length === 0) return links;
  const rowIndex = new Map();
  rowNumbers.forEach((number, i) => {
    if (!rowIndex.has(number)) rowIndex.set(number, i);
  });
  for (const { ref, id, location } of hyperlinks) {
    const range = parseRange(ref);
    let target = id ? targets.get(id) : undefined;
    if (!range || !target || col < range.c1 || col > range.c2) continue;
    if (location) target += '#' + location;
    const hit = (i) => {
      if (i !== undefined && !links.has(i)) links.set(i, target);
    };
    if (range.r1 === range.r2) hit(rowIndex.get(range.r1));
    else rowNumbers.forEach((number, i) => number >= range.r1 && number <= range.r2 && hit(i));
  }
  return links;
}
