// A long list kept short in the document: the table body holds only the rows near the visible
// part of the list box, between two spacer rows whose heights stand in for the rest, so that a
// drawing costs about the same at any length. Rows get their real heights once drawn; the item
// at the top of the view stays where it is on screen while rows above it change height, so the
// list never jumps while scrolling.
import { reconcile } from '../dom.js';
import { stackOffsets, itemAt, windowOf, itemHeights } from './list-window.js';
import { itemRows, knownRowHeight, knownHeadingHeight } from './rows.js';

// Rows kept in the document beyond each edge of the visible part, in pixels: enough that the
// rows moved to by the keyboard or a quick turn of the wheel are already there.
const MARGIN = 1000;
// Heights assumed for lines never drawn, until one of their kind has been measured.
const FALLBACK = { row: 84, heading: 42 };

let state = null;

function spacerRow() {
  const tr = document.createElement('tr');
  tr.className = 'list-spacer';
  tr.setAttribute('aria-hidden', 'true');
  const td = tr.insertCell();
  td.colSpan = 8;
  return tr;
}

function setHeight(spacer, px) {
  spacer.hidden = px <= 0;
  spacer.firstChild.style.height = `${px}px`;
}

function measuredHeight(item) {
  return item.kind === 'row' ? knownRowHeight(item.record) : knownHeadingHeight(item.label);
}

// The part of the table body that shows between the sticky heading row and the box's bottom edge,
// in the body's own coordinates (0 is the top of the whole list).
function view() {
  const { box, tbody, head } = state;
  const bodyTop = tbody.getBoundingClientRect().top;
  const boxTop = box.getBoundingClientRect().top + box.clientTop;
  const headHeight = head.getBoundingClientRect().height;
  return { top: boxTop + headHeight - bodyTop, height: Math.max(0, box.clientHeight - headHeight) };
}

// Puts the lines a view from `top` needs into the body. Says whether anything changed.
function placeWindow(top, height) {
  const w = windowOf(state.offsets, top, height, MARGIN);
  if (w.start === state.start && w.end === state.end) return false;
  state.entries = itemRows(state.items.slice(w.start, w.end));
  state.start = w.start;
  state.end = w.end;
  setHeight(state.above, w.above);
  setHeight(state.below, w.below);
  reconcile(state.tbody, [state.above, ...state.entries.map((e) => e.tr), state.below]);
  return true;
}

// Takes the drawn lines' heights from their positions (so that they add up exactly as the table
// lays them out). Says whether any differed from what was assumed.
function measure() {
  const { entries, heights } = state;
  if (!entries.length) return false;
  const tops = entries.map((e) => e.tr.getBoundingClientRect().top);
  const last = entries[entries.length - 1].tr.getBoundingClientRect();
  tops.push(last.bottom);
  let changed = false;
  entries.forEach((entry, i) => {
    const h = tops[i + 1] - tops[i];
    entry.height = h;
    if (Math.abs(h - heights[state.start + i]) > 0.25) {
      heights[state.start + i] = h;
      changed = true;
    }
  });
  if (changed) state.offsets = stackOffsets(heights);
  return changed;
}

// Brings the window up to the view; `anchor` (an item's index) and `into` (how far the view's top
// is past that item's top) say what must stay in place on screen.
function settle(anchor, into) {
  for (let pass = 0; pass < 4; pass++) {
    const { top, height } = view();
    const wanted = anchor === undefined ? top : state.offsets[anchor] + into;
    const moved = placeWindow(wanted, height);
    const remeasured = measure();
    if (anchor !== undefined) {
      const shift = state.offsets[anchor] + into - view().top;
      if (Math.abs(shift) >= 1) state.box.scrollTop += shift;
    }
    if (!moved && !remeasured) return;
    if (anchor === undefined) {
      // From here on, keep what the view now shows in place.
      const now = view().top;
      anchor = itemAt(state.offsets, now);
      into = now - state.offsets[anchor];
    }
  }
}

function onViewChange() {
  if (!state?.items.length) return;
  const { top } = view();
  const anchor = itemAt(state.offsets, top);
  settle(anchor, top - state.offsets[anchor]);
}

function follow(box, tbody) {
  box.addEventListener('scroll', onViewChange, { passive: true });
  // A resized window, or a description box resized by the user, changes what the view needs.
  new ResizeObserver(onViewChange).observe(box);
  new ResizeObserver(onViewChange).observe(tbody);
}

// Shows `items` (the list's headings and numbered products) in `tbody`, windowed. The view keeps
// its scroll position, as it does when a whole list is drawn anew.
export function showWindowed(tbody, items) {
  if (!state) {
    const box = tbody.closest('.table-box');
    state = { box, tbody, head: box.querySelector('thead'), above: spacerRow(), below: spacerRow(), items: [] };
    follow(box, tbody);
  }
  state.items = items;
  state.heights = itemHeights(items, measuredHeight, FALLBACK);
  state.offsets = stackOffsets(state.heights);
  state.start = state.end = -1;
  state.entries = [];
  settle();
}

// The list is drawn whole from now on: the window lets go of the body.
export function stopWindowing() {
  if (state) {
    state.items = [];
    state.entries = [];
  }
}
