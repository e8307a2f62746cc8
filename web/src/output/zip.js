// A small ZIP writer for archives of text entries: every entry is stored uncompressed, and the
// whole archive is built in one pass into one blob. An entry too large for one text is given as
// its parts, which are encoded one at a time and never joined.
import { checkedPart, runToEnd, runInSlices } from './parts.js';

const utf8 = new TextEncoder();

const LOCAL_HEADER = 0x04034b50;
const CENTRAL_HEADER = 0x02014b50;
const END_RECORD = 0x06054b50;
const VERSION = 20; // 2.0: enough for stored entries
const UTF8_NAME = 0x0800; // flag bit 11: the entry name is UTF-8
// The fields this writer always writes as zero.
const STORED = 0; // compression method: none
const NO_TIME = 0; // last modification time and date: none recorded
const NO_DATE = 0;
const NO_EXTRA = 0; // length of the extra field
const NO_COMMENT = 0; // length of an entry's or the archive's comment
const FIRST_DISK = 0; // an archive of one disk: every disk number
const NO_ATTRIBUTES = 0; // internal and external file attributes

// The CRC-32 of ZIP, gzip and PNG (reflected polynomial 0xEDB88320), bit by bit; `previous` is
// the CRC of the bytes before these, when a content is taken in pieces.
export function crc32(bytes, previous = 0) {
  let crc = (previous ^ 0xffffffff) >>> 0;
  for (let i = 0; i < bytes.length; i++) {
    crc ^= bytes[i];
    for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

// Little-endian integers of the headers.
export function u16(n) {
  return new Uint8Array([n & 0xff, (n >>> 8) & 0xff]);
}

export function u32(n) {
  return new Uint8Array([n & 0xff, (n >>> 8) & 0xff, (n >>> 16) & 0xff, (n >>> 24) & 0xff]);
}

export function concat(arr) {
  let length = 0;
  for (const part of arr) length += part.length;
  const out = new Uint8Array(length);
  let at = 0;
  for (const part of arr) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

// No ZIP64 form is written, so input past the 16-bit counters is refused rather than written as
// an archive that no reader can open. (Sizes past 4 GB cannot be built from texts in a page.)
function checkLimit(value, what) {
  if (value > 0xffff) throw new RangeError(`ZIP archive: ${what} (${value}) beyond 65535`);
}

// A content's UTF-8 bytes in pieces, with their CRC and length; pauses after each part.
function* encoded(content, limit) {
  const pieces = [];
  let crc = 0;
  let length = 0;
  for (const part of typeof content === 'string' ? [content] : content) {
    const bytes = utf8.encode(checkedPart(part, limit));
    crc = crc32(bytes, crc);
    length += bytes.length;
    pieces.push(bytes);
    yield;
  }
  return { pieces, crc, length };
}

// The archive of `files`, an ordered map (a Map or a plain object) from entry name to content, a
// text or a sequence of texts; the entries keep that order in the body and in the central
// directory. The blob carries `type`, the content type of what the archive is (a workbook, a
// plain archive). `limit` is the longest text a part may be.
export function makeZip(files, type = 'application/zip', { limit } = {}) {
  return runToEnd(zipping(files, type, limit));
}

// The same archive, made in slices: the CRC of a large page backup takes seconds, during which the
// page keeps answering.
export function makeZipInSlices(files, type = 'application/zip', { limit } = {}) {
  return runInSlices(zipping(files, type, limit));
}

// Builds the archive in one pass, pausing after each part of a content it encodes.
function* zipping(files, type, limit) {
  const entries = files instanceof Map ? [...files] : Object.entries(files);
  checkLimit(entries.length, 'number of entries');
  // The body and the directory are handed to the Blob piece by piece: it joins them in one copy.
  const body = [];
  const directory = [];
  let offset = 0;
  let directorySize = 0;
  for (const [name, content] of entries) {
    const nameBytes = utf8.encode(name);
    const data = yield* encoded(content, limit);
    checkLimit(nameBytes.length, 'bytes of an entry name');
    const flags = /[^\0-\x7f]/.test(name) ? UTF8_NAME : 0;
    // The fields from "version needed" to "file name length" read the same in both headers.
    const common = concat([
      u16(VERSION),
      u16(flags),
      u16(STORED),
      u16(NO_TIME),
      u16(NO_DATE),
      u32(data.crc),
      u32(data.length),
      u32(data.length),
      u16(nameBytes.length),
    ]);
    const localHeader = concat([u32(LOCAL_HEADER), common, u16(NO_EXTRA)]);
    const centralHeader = concat([
      u32(CENTRAL_HEADER),
      u16(VERSION),
      common,
      u16(NO_EXTRA),
      u16(NO_COMMENT),
      u16(FIRST_DISK),
      u16(NO_ATTRIBUTES),
      u32(NO_ATTRIBUTES),
      u32(offset),
    ]);
    body.push(localHeader, nameBytes);
    for (const piece of data.pieces) body.push(piece);
    directory.push(centralHeader, nameBytes);
    offset += localHeader.length + nameBytes.length + data.length;
    directorySize += centralHeader.length + nameBytes.length;
  }
  const end = concat([
    u32(END_RECORD),
    u16(FIRST_DISK),
    u16(FIRST_DISK),
    u16(entries.length),
    u16(entries.length),
    u32(directorySize),
    u32(offset),
    u16(NO_COMMENT),
  ]);
  return new Blob([...body, ...directory, end], { type });
}
