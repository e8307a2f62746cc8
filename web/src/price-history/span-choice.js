// A choice of span for price changes (none, the last 7 or 30 days, from a date typed in the
// Persian calendar): the list's filter and the history dialog's report each have one, a select
// with a date box beside it that shows only for "from a date".
import { esc } from '../helpers.js';
import { SPANS, spanStart } from './change-marks.js';
import { CHANGE_FILTER } from '../interface-texts.js';

const label = (span) => (span ? CHANGE_FILTER.spans[span] : CHANGE_FILTER.all);

// Fills the select and calls `onChange` whenever the span or its date changes.
export function setupSpanChoice(select, dateBox, onChange) {
  select.innerHTML = SPANS.map((span) => `<option value="${span}">${esc(label(span))}</option>`).join('');
  select.addEventListener('change', () => {
    dateBox.hidden = select.value !== 'from';
    if (!dateBox.hidden) dateBox.focus();
    onChange();
  });
  dateBox.addEventListener('input', onChange);
}

// The moment (ms) the chosen span starts at `now`: null for none, and for a date box that holds no
// date yet (it is marked as such).
export function chosenSpanStart(select, dateBox, now = new Date()) {
  const since = spanStart(select.value, now, dateBox.value);
  const unreadable = Number.isNaN(since);
  dateBox.toggleAttribute('aria-invalid', unreadable && dateBox.value.trim() !== '');
  return unreadable ? null : since;
}
