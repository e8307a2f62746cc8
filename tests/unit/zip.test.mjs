import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import zlib from 'node:zlib';
import JSZip from 'jszip';
import { crc32, u16, u32, concat, makeZip, makeZipInSlices } from '../../web/src/output/zip.js';
import { runInSlices, runToEnd, counted } from '../../web/src/output/parts.js';

const utf8 = new TextEncoder();
const bytesOf = async (blob) => new Uint8Array(await blob.arrayBuffer());

// Walks an archive the way a reader does, from the end record back to the central directory and
// from there to each local header, asserting every field that has one fixed value.
function readArchive(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const endAt = bytes.length - 22;
  assert.equal(view.getUint32(endAt, true), 0x06054b50, 'end record signature');
  const end = {
    disk: view.getUint16(endAt + 4, true),
    directoryDisk: view.getUint16(endAt + 6, true),
    entriesOnDisk: view.getUint16(endAt + 8, true),
    entries: view.getUint16(endAt + 10, true),
    directorySize: view.getUint32(endAt + 12, true),
    directoryOffset: view.getUint32(endAt + 16, true),
    commentLength: view.getUint16(endAt + 20, true),
  };
  assert.deepEqual([end.disk, end.directoryDisk, end.commentLength], [0, 0, 0]);
  assert.equal(end.entriesOnDisk, end.entries);
  assert.equal(end.directoryOffset + end.directorySize, endAt, 'directory ends where the end record starts');
  const entries = [];
  let at = end.directoryOffset;
  let expectedOffset = 0;
  for (let i = 0; i < end.entries; i++) {
    assert.equal(view.getUint32(at, true), 0x02014b50, 'central header signature');
    const central = {
      madeBy: view.getUint16(at + 4, true),
      needed: view.getUint16(at + 6, true),
      flags: view.getUint16(at + 8, true),
      method: view.getUint16(at + 10, true),
      time: view.getUint16(at + 12, true),
      date: view.getUint16(at + 14, true),
      crc: view.getUint32(at + 16, true),
      compressed: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      nameLength: view.getUint16(at + 28, true),
      rest: [30, 32, 34, 36].map((o) => view.getUint16(at + o, true)).concat(view.getUint32(at + 38, true)),
      offset: view.getUint32(at + 42, true),
    };
    const name = bytes.subarray(at + 46, at + 46 + central.nameLength);
    at += 46 + central.nameLength;
    assert.deepEqual(
      [central.madeBy, central.needed, central.method, central.time, central.date, central.rest],
      [20, 20, 0, 0, 0, [0, 0, 0, 0, 0]],
    );
    assert.equal(central.compressed, central.size);
    assert.equal(central.offset, expectedOffset, 'each local part follows the one before');

    const lo = central.offset;
    assert.equal(view.getUint32(lo, true), 0x04034b50, 'local header signature');
    const local = {
      needed: view.getUint16(lo + 4, true),
      flags: view.getUint16(lo + 6, true),
      method: view.getUint16(lo + 8, true),
      time: view.getUint16(lo + 10, true),
      date: view.getUint16(lo + 12, true),
      crc: view.getUint32(lo + 14, true),
      compressed: view.getUint32(lo + 18, true),
      size: view.getUint32(lo + 22, true),
      nameLength: view.getUint16(lo + 26, true),
      extraLength: view.getUint16(lo + 28, true),
    };
    assert.deepEqual(local, {
      needed: 20,
      flags: central.flags,
      method: 0,
      time: 0,
      date: 0,
      crc: central.crc,
      compressed: central.size,
      size: central.size,
      nameLength: central.nameLength,
      extraLength: 0,
    });
    assert.deepEqual(bytes.subarray(lo + 30, lo + 30 + local.nameLength), name, 'same name in both headers');
    const dataAt = lo + 30 + local.nameLength;
    const data = bytes.subarray(dataAt, dataAt + local.size);
    entries.push({
      name: new TextDecoder().decode(name),
      flags: central.flags,
      crc: central.crc,
      size: central.size,
      nameLength: central.nameLength,
      offset: central.offset,
      data,
    });
    expectedOffset = dataAt + local.size;
  }
  assert.equal(expectedOffset, end.directoryOffset, 'the body is the local parts and nothing else');
  assert.equal(at, endAt, 'the directory is the central headers and nothing else');
  return { end, entries };
}

test('crc32 is the standard CRC-32', () => {
  assert.equal(crc32(new Uint8Array(0)), 0);
  assert.equal(crc32(utf8.encode('123456789')), 0xcbf43926);
  const random = new Uint8Array(4099).map((_, i) => (i * 2654435761) >>> 24);
  for (const sample of [random, utf8.encode('لیست قیمت'), new Uint8Array([0xff, 0xff, 0xff, 0xff])]) {
    assert.equal(crc32(sample), zlib.crc32(sample));
  }
});

test('u16 and u32 write the low bits little-endian; concat joins in order', () => {
  assert.deepEqual([...u16(0x1234)], [0x34, 0x12]);
  assert.deepEqual([...u16(0x12345)], [0x45, 0x23]);
  assert.deepEqual([...u32(0x12345678)], [0x78, 0x56, 0x34, 0x12]);
  assert.deepEqual([...u32(0xffffffff)], [0xff, 0xff, 0xff, 0xff]);
  assert.deepEqual([...u32(2 ** 32 + 5)], [5, 0, 0, 0]);
  const joined = concat([u16(1), new Uint8Array(0), u32(2)]);
  assert.deepEqual([...joined], [1, 0, 2, 0, 0, 0]);
  assert.deepEqual([...concat([])], []);
});

test('an empty map is the 22-byte end record alone, typed as the caller says', async () => {
  const workbookType = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
  assert.equal(makeZip({}).type, 'application/zip');
  const blob = makeZip({}, workbookType);
  assert.equal(blob.type, workbookType);
  assert.deepEqual([...(await bytesOf(blob))], [0x50, 0x4b, 0x05, 0x06, ...new Array(18).fill(0)]);
});

test('an entry with empty content has CRC 0, sizes 0 and a local part of header and name', async () => {
  const bytes = await bytesOf(makeZip({ 'empty.txt': '', 'next.txt': 'x' }));
  const { entries, end } = readArchive(bytes);
  assert.deepEqual(
    entries.map(({ crc, size, offset }) => ({ crc, size, offset })),
    [
      { crc: 0, size: 0, offset: 0 },
      { crc: crc32(utf8.encode('x')), size: 1, offset: 30 + 'empty.txt'.length },
    ],
  );
  assert.equal(end.directoryOffset, 30 + 9 + 30 + 8 + 1);
});

test('names and sizes count UTF-8 bytes; only non-ASCII names carry the UTF-8 flag', async () => {
  const files = new Map([
    ['راهنما.txt', 'متن راهنما'],
    ['plain.html', '<p>a & b</p>'],
    ['پوشه/صفحه.html', '<html lang="fa">سلام</html>'],
  ]);
  const bytes = await bytesOf(makeZip(files));
  const { end, entries } = readArchive(bytes);
  const expected = [...files].map(([name, content]) => ({
    name,
    nameLength: utf8.encode(name).length,
    size: utf8.encode(content).length,
    crc: zlib.crc32(utf8.encode(content)),
    // eslint-disable-next-line no-control-regex -- plain ASCII, control characters included
    flags: /^[\x00-\x7f]*$/.test(name) ? 0 : 0x0800,
  }));
  assert.equal(expected[0].nameLength, 6 * 2 + 4, 'a Persian letter counts 2 bytes');
  assert.deepEqual(
    entries.map(({ name, nameLength, size, crc, flags }) => ({ name, nameLength, size, crc, flags })),
    expected,
  );
  let offset = 0;
  expected.forEach((e, i) => {
    assert.equal(entries[i].offset, offset);
    assert.equal(new TextDecoder().decode(entries[i].data), files.get(e.name));
    offset += 30 + e.nameLength + e.size;
  });
  assert.deepEqual([end.entries, end.directoryOffset], [3, offset]);
  assert.equal(
    end.directorySize,
    expected.reduce((sum, e) => sum + 46 + e.nameLength, 0),
  );
  assert.equal(bytes.length, offset + end.directorySize + 22);
});

test('entries keep the order in which they were added, for a plain object as for a Map', async () => {
  const names = ['z.xml', '[Content_Types].xml', 'a/b.xml'];
  const asObject = Object.fromEntries(names.map((n) => [n, n]));
  const asMap = new Map(names.map((n) => [n, n]));
  for (const files of [asObject, asMap]) {
    assert.deepEqual(
      readArchive(await bytesOf(makeZip(files))).entries.map((e) => e.name),
      names,
    );
  }
});

test('input past the 16-bit counters is refused instead of written wrong', () => {
  const tooMany = new Map(Array.from({ length: 65536 }, (_, i) => [`f${i}`, '']));
  assert.throws(() => makeZip(tooMany), RangeError);
  assert.throws(() => makeZip({ ['ن'.repeat(32768)]: '' }), RangeError);
});

const SAMPLE = {
  '[Content_Types].xml': '<?xml version="1.0" encoding="UTF-8"?><Types/>',
  'empty.txt': '',
  'راهنما.txt': 'برای باز کردن، فایل را در Chrome باز کنید.\n'.repeat(50),
  'big.bin.txt': Array.from({ length: 70000 }, (_, i) => String.fromCharCode(32 + (i % 90))).join(''),
};

test('JSZip, checking the CRCs of the central directory, reads every entry back', async () => {
  const zip = await JSZip.loadAsync(await bytesOf(makeZip(SAMPLE)), { checkCRC32: true });
  assert.deepEqual(Object.keys(zip.files), Object.keys(SAMPLE));
  for (const [name, content] of Object.entries(SAMPLE)) assert.equal(await zip.file(name).async('string'), content);
});

test('unzip, checking the CRCs of the local headers, finds no error', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'tarnelo-zip-'));
  try {
    const file = join(dir, 'sample.zip');
    writeFileSync(file, await bytesOf(makeZip(SAMPLE)));
    const report = execFileSync('unzip', ['-t', file], { encoding: 'utf8' });
    assert.match(report, /No errors detected/);
    assert.equal((report.match(/ OK$/gm) || []).length, Object.keys(SAMPLE).length);
    assert.equal(execFileSync('unzip', ['-p', file, 'big.bin.txt'], { encoding: 'utf8' }), SAMPLE['big.bin.txt']);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('made in slices, an archive of contents in parts is byte for byte the one made at once', async () => {
  const rows = Array.from({ length: 300 }, (_, i) => `<tr><td>${i}</td><td>ردیف ${i}</td></tr>`);
  const files = new Map([
    ['index.html', rows],
    ['راهنما.txt', 'متن'],
  ]);
  const atOnce = await bytesOf(
    makeZip(
      new Map([
        ['index.html', rows],
        ['راهنما.txt', 'متن'],
      ]),
    ),
  );
  assert.deepEqual(await bytesOf(await makeZipInSlices(files)), atOnce);
});

test('work run in slices gives the thread back between slices and hands on its result', async () => {
  const busy = (ms) => {
    const until = performance.now() + ms;
    while (performance.now() < until);
  };
  function* steps() {
    for (let i = 0; i < 10; i++) {
      busy(4);
      yield;
    }
    return 'done';
  }
  let timerRan = false;
  setTimeout(() => (timerRan = true), 0);
  const running = runInSlices(steps(), 10);
  assert.equal(timerRan, false, 'the first slice runs at once');
  assert.equal(await running, 'done');
  assert.equal(timerRan, true, 'a timer due meanwhile ran before the work ended');
  assert.equal(runToEnd(steps()), 'done');
});

test('counted parts report the share handed on, never past the whole', () => {
  const shares = [];
  const parts = [...counted(['a', 'b', 'c', 'd'], 2, (share) => shares.push(share))];
  assert.deepEqual(parts, ['a', 'b', 'c', 'd']);
  assert.deepEqual(shares, [0.5, 1, 1, 1]);
});
