// Files assembled from parts: a browser cannot hold one text longer than about 2^29 characters,
// which a list with pictures passes near 12,000 products, so no output builds its whole file as
// one text. Builders hand out a file as a sequence of texts (a product, a row each), and these
// turn the sequence into bytes, or write it into a window, without ever joining it. Pure apart
// from Blob and that window.
import { nextTurn, WORK_SLICE } from '../timing.js';

// The longest text this engine holds.
export const TEXT_LIMIT = 2 ** 29 - 24;

// `part` as it may go into a file: refused, as the engine would refuse it, when it is longer than
// `limit` (tests lower the limit to prove that no part holds a whole file).
export function checkedPart(part, limit = TEXT_LIMIT) {
  if (part.length > limit) throw new RangeError(`Invalid string length (${part.length} > ${limit})`);
  return part;
}

// Texts gathered up to this many characters become one piece of the blob, so that the texts
// already handed over can be let go while the rest is made.
const PIECE = 1 << 22;

function blobAssembler(limit) {
  const pieces = [];
  let pending = [];
  let size = 0;
  return {
    add(part) {
      pending.push(checkedPart(part, limit));
      size += part.length;
      if (size >= PIECE) {
        pieces.push(new Blob(pending));
        pending = [];
        size = 0;
      }
    },
    blob(type) {
      pieces.push(new Blob(pending));
      return new Blob(pieces, { type });
    },
  };
}

// The parts, in order, as one Blob of type `type`.
export function blobFromParts(parts, { type = '', limit = TEXT_LIMIT } = {}) {
  return runToEnd(assembling(parts, type, limit));
}

// Runs `steps`, an iterator that pauses between short pieces of work, to its end at once;
// returns what it returns.
export function runToEnd(steps) {
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

// The same as runToEnd, giving the page's thread back after every `slice` ms of work; resolves
// with what it returns. A large file made this way never keeps the page from answering for long.
export async function runInSlices(steps, slice = WORK_SLICE) {
  let since = performance.now();
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
    if (performance.now() - since > slice) {
      await nextTurn();
      since = performance.now();
    }
  }
}

// Adds the parts to a blob one at a time, pausing after each.
function* assembling(parts, type, limit) {
  const assembler = blobAssembler(limit);
  for (const part of parts) {
    assembler.add(part);
    yield;
  }
  return assembler.blob(type);
}

// The same, made in slices from lazily built parts.
export function blobFromPartsInSlices(parts, { type = '', limit = TEXT_LIMIT } = {}) {
  return runInSlices(assembling(parts, type, limit));
}

// Writes the parts into the view's document one at a time (run in slices, so that the page keeps
// answering while a long document is written).
export function* writing(view, parts) {
  view.document.open();
  for (const part of parts) {
    view.document.write(part);
    yield;
  }
  view.document.close();
}

// `parts` as they are, telling `report(fraction)` how many of about `expected` have been handed on.
export function* counted(parts, expected, report) {
  let handed = 0;
  for (const part of parts) {
    yield part;
    report(Math.min(1, ++handed / expected));
  }
}

// JSON of `value` as JSON.stringify(value, null, 2) writes it, as parts: `value` is a plain object
// whose member `spread` (or each member a list of names `spread` holds) is an array, and each of
// that array's elements is a part of its own.
export function* prettyJsonParts(value, spread) {
  const spreads = [spread].flat();
  const members = Object.keys(value).filter((key) => isWritten(value[key]));
  if (!members.length) {
    yield '{}';
    return;
  }
  for (const [i, key] of members.entries()) {
    const lead = `${i ? ',' : '{'}\n  ${JSON.stringify(key)}: `;
    const list = value[key];
    if (spreads.includes(key) && Array.isArray(list) && list.length) {
      yield `${lead}[`;
      for (const [k, element] of list.entries()) {
        // An element JSON has no text for (undefined, a function) is written as null.
        yield `${k ? ',' : ''}\n    ${indented(JSON.stringify(element, null, 2) ?? 'null', '    ')}`;
      }
      yield '\n  ]';
    } else {
      yield lead + indented(JSON.stringify(list, null, 2), '  ');
    }
  }
  yield '\n}';
}

// Members JSON leaves out of an object.
function isWritten(v) {
  return v !== undefined && typeof v !== 'function' && typeof v !== 'symbol';
}

// JSON moved in by `indent`: its line breaks occur only between tokens.
function indented(json, indent) {
  return json.replace(/\n/g, `\n${indent}`);
}
