// Reading a workbook file: the XML parts into data, and the archive's parts found through the
// workbook's relationships. Workbooks here are assembled from hand-written parts; the browser
// tests read those of real writers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import JSZip from 'jszip';
import {
  MalformedXml,
  firstSheet,
  sharedStrings,
  worksheet,
  columnIndex,
  columnLinks,
} from '../../web/src/excel/xlsx-parts.js';
import { readWorkbookTable } from '../../web/src/excel/xlsx-read.js';
import { IMPORT } from '../../web/src/interface-texts.js';

const MAIN_NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const REL_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const sheetXml = (data, after = '') =>
  `<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="${MAIN_NS}" xmlns:r="${REL_NS}">` +
  `<sheetData>${data}</sheetData>${after}</worksheet>`;
const rowsOf = (data, strings = []) => worksheet(sheetXml(data), strings).rows;
// A row holding only the given columns.
const sparse = (cells) => Object.assign([], cells);

test('column letters', () => {
  const cases = [
    ['A1', 0],
    ['Z9', 25],
    ['AA10', 26],
    ['AB1', 27],
    ['XFD1', 16383],
    ['$C$3', 2],
    ['b2', 0],
    ['', 0],
    [undefined, 0],
    ['12', 0],
  ];
  for (const [ref, col] of cases) assert.equal(columnIndex(ref), col, String(ref));
});

test('cell texts by type', () => {
  const strings = ['zero', 'one'];
  const cases = [
    ['<c r="A1" t="inlineStr"><is><t>a</t></is></c>', 'a'],
    ['<c r="A1" t="inlineStr"><is><r><t>x</t></r><r><rPr><b/></rPr><t xml:space="preserve"> y</t></r></is></c>', 'x y'],
    ['<c r="A1" t="inlineStr"><is><t><![CDATA[<&>]]></t></is></c>', '<&>'],
    ['<c r="A1" t="inlineStr"/>', ''],
    ['<c r="A1" t="s"><v>1</v></c>', 'one'],
    ['<c r="A1" t="s"><v></v></c>', 'zero'],
    ['<c r="A1" t="s"/>', 'zero'],
    ['<c r="A1" t="s"><v>7</v></c>', ''],
    ['<c r="A1" t="s"><v>x</v></c>', ''],
    ['<c r="A1"><v>1500.5</v></c>', '1500.5'],
    ['<c r="A1" t="b"><v>0</v></c>', '0'],
    ['<c r="A1" t="str"><f>B1</f><v>a &amp; b</v></c>', 'a & b'],
    ['<c r="A1"><f>1+1</f></c>', ''],
    ['<c r="A1"><v>1</v><v>2</v></c>', '1'],
    ['<c r="A1" t="e"><v>#N/A</v></c>', '#N/A'],
    ['<c r="A1"><v>&#1777;&#x6F2;</v></c>', '۱۲'],
  ];
  for (const [xml, text] of cases) assert.deepEqual(rowsOf(`<row r="1">${xml}</row>`, strings), [[text]], xml);
});

test('rows stand in file order, each cell under its column', () => {
  const { rows, rowNumbers } = worksheet(
    sheetXml(
      '<row r="3"><c r="C3"><v>c</v></c><c r="AA3"><v>aa</v></c></row>' +
        '<row r="7"/>' +
        '<row><c><v>first</v></c><c><v>second</v></c><c r="B9"><v>b</v></c></row>',
    ),
    [],
  );
  assert.deepEqual(rows, [sparse({ 2: 'c', 26: 'aa' }), [], ['second', 'b']]);
  assert.deepEqual(rowNumbers, [3, 7, 8]);
});

test('elements under any prefix; only the first sheetData', () => {
  const xml =
    `<x:worksheet xmlns:x="${MAIN_NS}"><x:sheetData><x:row r="1"><x:c r="B1" t="inlineStr">` +
    '<x:is><x:t>b</x:t></x:is></x:c></x:row></x:sheetData><x:sheetData><x:row r="2"/></x:sheetData></x:worksheet>';
  assert.deepEqual(worksheet(xml, []).rows, [sparse({ 1: 'b' })]);
});

test('shared strings join every t of an item, runs and phonetic runs alike', () => {
  const xml =
    `<sst xmlns="${MAIN_NS}"><si><t>plain</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si>` +
    '<si><t>base</t><rPh sb="0" eb="1"><t>ph</t></rPh><phoneticPr fontId="1"/></si><si/></sst>';
  assert.deepEqual(sharedStrings(xml), ['plain', 'rich', 'baseph', '']);
});

test('the first sheet and its relationship id', () => {
  const workbook = (sheets, ns = `xmlns:r="${REL_NS}"`) =>
    `<workbook xmlns="${MAIN_NS}" ${ns}><sheets>${sheets}</sheets></workbook>`;
  assert.deepEqual(firstSheet(workbook('<sheet name="a" r:id="rId3"/><sheet name="b" r:id="rId1"/>')), {
    found: true,
    id: 'rId3',
  });
  assert.deepEqual(firstSheet(workbook('<sheet name="a" o:id="rId5"/>', `xmlns:o="${REL_NS}"`)), {
    found: true,
    id: 'rId5',
  });
  assert.deepEqual(firstSheet(workbook('<sheet name="a"/>')), { found: true, id: null });
  assert.deepEqual(firstSheet(workbook('')), { found: false, id: null });
});

test('damaged XML is refused, whatever came before the fault', () => {
  const broken = [
    sheetXml('<row r="1"><c r="A1"><v>1</v></c></row>').slice(0, -20),
    sheetXml('<row r="1"><c r="A1"><v>1</c></v></row>'),
    sheetXml('<row r="1"><c r="A1"><v>&nbsp;</v></c></row>'),
    sheetXml('<row r="1"><c r="A1" t="s"><v>1 < 2</v></c></row>'),
    sheetXml('<row r="1"><c r="A1" r="B1"/></row>'),
    '',
  ];
  for (const xml of broken) assert.throws(() => worksheet(xml, []), MalformedXml, xml);
  assert.throws(() => sharedStrings('<sst><si><t>a</si></sst>'), MalformedXml);
});

test('hyperlinks of the link column, by row', () => {
  const table = worksheet(
    sheetXml(
      '<row r="2"><c r="B2"><v>1</v></c></row><row r="3"/><row r="5"/><row r="6"/>',
      '<hyperlinks><hyperlink ref="B2" r:id="rId1"/><hyperlink ref="B2" r:id="rId2"/>' +
        '<hyperlink ref="C3" r:id="rId1"/><hyperlink ref="A5:B6" r:id="rId2" location="top"/>' +
        '<hyperlink ref="B3" location="Sheet2!A1"/><hyperlink ref="B4" r:id="rId9"/></hyperlinks>',
    ),
    [],
  );
  table.targets = new Map([
    ['rId1', 'https://a.example/x'],
    ['rId2', 'b.example'],
  ]);
  assert.deepEqual(
    [...columnLinks(table, 1)],
    [
      [0, 'https://a.example/x'],
      [2, 'b.example#top'],
      [3, 'b.example#top'],
    ],
  );
  assert.deepEqual([...columnLinks(table, 2)], [[1, 'https://a.example/x']]);
  assert.deepEqual([...columnLinks(table, -1)], []);
});

// ---- The archive ------------------------------------------------------------------------------

const WORKSHEET = sheetXml('<row r="1"><c r="A1" t="inlineStr"><is><t>found</t></is></c></row>');
const workbookPart = (sheets = '<sheet name="S" sheetId="1" r:id="rId1"/>') =>
  `<workbook xmlns="${MAIN_NS}" xmlns:r="${REL_NS}"><sheets>${sheets}</sheets></workbook>`;
const relsPart = (rels) =>
  `<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">${rels}</Relationships>`;

async function archive(parts) {
  const all = {
    'xl/workbook.xml': workbookPart(),
    'xl/_rels/workbook.xml.rels': relsPart('<Relationship Id="rId1" Target="worksheets/sheet1.xml"/>'),
    ...parts,
  };
  const zip = new JSZip();
  for (const [name, text] of Object.entries(all)) if (text !== null) zip.file(name, text);
  return zip.generateAsync({ type: 'uint8array' });
}

const read = async (parts) => readWorkbookTable(await archive(parts), JSZip);

test("the worksheet is found through the first sheet's relationship", async () => {
  const cases = [
    ['<Relationship Id="rId1" Target="/xl/worksheets/data.xml"/>', 'xl/worksheets/data.xml'],
    ['<Relationship Id="rId1" Target="xl/worksheets/data.xml"/>', 'xl/worksheets/data.xml'],
    ['<Relationship Id="rId1" Target="worksheets/data.xml"/>', 'xl/worksheets/data.xml'],
    ['<Relationship Id="rId1" Target="a.xml"/><Relationship Id="rId1" Type="x" Target="b.xml"/>', 'xl/b.xml'],
    ['<Relationship Id="rId2" Target="a.xml"/>', 'xl/worksheets/sheet1.xml'],
  ];
  for (const [rels, path] of cases) {
    const table = await read({ 'xl/_rels/workbook.xml.rels': relsPart(rels), [path]: WORKSHEET });
    assert.deepEqual(table.rows, [['found']], rels);
  }
});

test('parts named with backslashes, in the archive or in the relationships, are read as if named with "/"', async () => {
  const B = '\\';
  const strings = '<sst xmlns="' + MAIN_NS + '"><si><t>shared</t></si></sst>';
  const sharedSheet = sheetXml('<row r="1"><c r="A1" t="s"><v>0</v></c></row>');
  const cases = [
    // [relationship target, the archive's names of the workbook, its relationships, the sheet, the strings]
    [
      'worksheets/sheet1.xml',
      `xl${B}workbook.xml`,
      `xl${B}_rels${B}workbook.xml.rels`,
      `xl${B}worksheets${B}sheet1.xml`,
      `xl${B}sharedStrings.xml`,
    ],
    [
      `worksheets${B}sheet1.xml`,
      'xl/workbook.xml',
      'xl/_rels/workbook.xml.rels',
      'xl/worksheets/sheet1.xml',
      'xl/sharedStrings.xml',
    ],
    [
      `${B}xl${B}worksheets${B}sheet1.xml`,
      `xl${B}workbook.xml`,
      `xl${B}_rels${B}workbook.xml.rels`,
      `xl${B}worksheets${B}sheet1.xml`,
      'xl/sharedStrings.xml',
    ],
  ];
  for (const [target, workbook, rels, sheet, shared] of cases) {
    const table = await read({
      'xl/workbook.xml': null,
      'xl/_rels/workbook.xml.rels': null,
      [workbook]: workbookPart(),
      [rels]: relsPart(`<Relationship Id="rId1" Target="${target}"/>`),
      [sheet]: sharedSheet,
      [shared]: strings,
    });
    assert.deepEqual(table.rows, [['shared']], `${target} ${sheet}`);
  }
  // A part named both ways: the one named with "/" counts.
  const both = await read({ 'xl/worksheets/sheet1.xml': WORKSHEET, [`xl${B}worksheets${B}sheet1.xml`]: sharedSheet });
  assert.deepEqual(both.rows, [['found']]);
});

test('shared strings are found through their relationship; part names match in any case', async () => {
  const SHARED = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings';
  const strings = `<sst xmlns="${MAIN_NS}"><si><t>shared</t></si></sst>`;
  const sharedSheet = sheetXml('<row r="1"><c r="A1" t="s"><v>0</v></c></row>');
  const sheetRel = '<Relationship Id="rId1" Target="worksheets/sheet1.xml"/>';
  const cases = [
    // [the workbook's relationships, the archive's names of the sheet and of the strings]
    [`${sheetRel}<Relationship Id="rId9" Type="${SHARED}" Target="strings/texts.xml"/>`, 'xl/strings/texts.xml'],
    [`${sheetRel}<Relationship Id="rId9" Type="${SHARED}" Target="/xl/sharedStrings2.xml"/>`, 'xl/sharedStrings2.xml'],
    [sheetRel, 'xl/sharedStrings.xml'],
    [sheetRel, 'xl/SharedStrings.xml'],
    ['<Relationship Id="rId1" Target="Worksheets/Sheet1.XML"/>', 'xl/sharedStrings.xml'],
  ];
  for (const [rels, stringsName] of cases) {
    const table = await read({
      'xl/_rels/workbook.xml.rels': relsPart(rels),
      'xl/worksheets/sheet1.xml': sharedSheet,
      [stringsName]: strings,
    });
    assert.deepEqual(table.rows, [['shared']], `${rels} ${stringsName}`);
  }
});

test("the hyperlink targets come from the worksheet's own relationships", async () => {
  const table = await read({
    'xl/worksheets/sheet1.xml': sheetXml('<row r="1"/>', '<hyperlinks><hyperlink ref="A1" r:id="rId7"/></hyperlinks>'),
    'xl/worksheets/_rels/sheet1.xml.rels': relsPart(
      '<Relationship Id="rId7" Target="https://x.example/?a=1&amp;b=2"/>',
    ),
  });
  assert.deepEqual([...columnLinks(table, 0)], [[0, 'https://x.example/?a=1&b=2']]);
});

test('files that cannot be read fail with a message naming what is wrong', async () => {
  const named = (entry) => (e) => e.message.includes(`«${entry}»`);
  // Not an archive at all, or an archive cut short: a Persian reason, no reader's detail.
  await assert.rejects(readWorkbookTable(new TextEncoder().encode('name,price'), JSZip), {
    message: IMPORT.notAWorkbook,
  });
  await assert.rejects(readWorkbookTable(new ArrayBuffer(0), JSZip), { message: IMPORT.notAWorkbook });
  const whole = await archive({});
  await assert.rejects(readWorkbookTable(whole.subarray(0, 40), JSZip), { message: IMPORT.damagedWorkbook });
  await assert.rejects(read({ 'xl/workbook.xml': null }), named('xl/workbook.xml'));
  await assert.rejects(read({ 'xl/_rels/workbook.xml.rels': null }), named('xl/_rels/workbook.xml.rels'));
  await assert.rejects(read({ 'xl/workbook.xml': workbookPart('') }), { message: IMPORT.noSheet });
  await assert.rejects(read({}), named('xl/worksheets/sheet1.xml'));
  await assert.rejects(read({ 'xl/workbook.xml': '<workbook>' }), named('xl/workbook.xml'));
  await assert.rejects(
    read({ 'xl/worksheets/sheet1.xml': WORKSHEET, 'xl/sharedStrings.xml': '<sst><si>' }),
    named('xl/sharedStrings.xml'),
  );
  await assert.rejects(
    read({ 'xl/worksheets/sheet1.xml': WORKSHEET.replace('</sheetData>', '') }),
    named('xl/worksheets/sheet1.xml'),
  );
});
