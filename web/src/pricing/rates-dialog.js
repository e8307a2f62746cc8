// The rates dialog: the named rates with their values, when each was set and its earlier values;
// a new value typed in the page's unit; the rounding of marked-up prices; a preview of the
// repricing that follows every field; and applying it, with the rates, as one write recorded in
// the history.
import { esc, fmt, fmtMoment, errorMessage, percentText } from '../helpers.js';
import { element as $, whileBusy, showMarkup } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { RIAL, UNIT_NAMES, unitOf, fromUnit, toUnit, formatInUnit } from '../price-unit.js';
import { currentSettings } from '../settings.js';
import { allProducts, putSome } from '../products.js';
import { recordChange } from '../history/history.js';
import { withSetLock } from '../set-lock.js';
import { tarneloPriceRaw, unitFieldAmount, unitFieldText } from '../editor/price-text.js';
import { followPriceTyping } from '../price-box.js';
import { changedRecord } from './bulk-price-rules.js';
import { previewTable } from './price-preview.js';
import { rateRefusal, withRate, withNewRate, repricePlan, changedPart, MARKUP_FIELDS } from './rate-rules.js';
import { currentRateBook, loadRateBook, replaceRateBook } from './rate-book.js';
import { RATES, PRICING } from '../interface-texts.js';

// The prices a repricing may change, in the order the preview shows them.
const REPRICED_FIELDS = ['purchasePrice', ...MARKUP_FIELDS];
const ROUND_STEPS = [1000, 10000, 100000];

// The unit rates are typed and shown in, and the names of the rates the table lists, by row.
let unit = RIAL;
let listedNames = [];

const valueBox = (i) => $(`rtValue${i}`);

// What each row's box holds, by the rate's name.
function typedTexts() {
  return new Map(listedNames.map((name, i) => [name, valueBox(i).value]));
}

function rateRow(rate, i) {
  const earlier = rate.earlier.map((e) => RATES.earlier(formatInUnit(e.value, unit), fmtMoment(new Date(e.setAt))));
  return (
    `<tr><td>${esc(rate.name)}</td>` +
    `<td><input id="rtValue${i}" class="rate-value" type="text" inputmode="decimal" autocomplete="off"></td>` +
    `<td>${rate.setAt ? esc(fmtMoment(new Date(rate.setAt))) : RATES.notSet}</td>` +
    `<td class="rate-earlier">${esc(earlier.join('، '))}</td></tr>`
  );
}

// The table of the stored rates; a box keeps what was typed into it (`typed`, by name), else shows
// its rate's value.
function showRates(book, typed = new Map()) {
  listedNames = book.rates.map((r) => r.name);
  const head = RATES.headings(UNIT_NAMES[unit])
    .map((h) => `<th>${esc(h)}</th>`)
    .join('');
  $('rtRates').innerHTML =
    `<table class="bp-table rates-table"><thead><tr>${head}</tr></thead>` +
    `<tbody>${book.rates.map(rateRow).join('')}</tbody></table>`;
  book.rates.forEach((rate, i) => {
    const box = valueBox(i);
    box.value = typed.get(rate.name) ?? (rate.value > 0 ? unitFieldText(rate.value, unit) : '');
    followPriceTyping(box, () => unit);
    // Entering a box may empty its "0", which is no input.
    for (const type of ['input', 'focus']) box.addEventListener(type, showPreview);
  });
}

// The book as the dialog's fields would make it from `book` (the stored one): each rate whose box
// holds another value set at `now`, and the chosen rounding; with the refusal a typed value meets
// and the rates changed. A box without digits changes nothing.
function draftOf(book, now) {
  let draft = { ...book, rounding: { step: fromUnit(Number($('rtRound').value), unit), mode: $('rtRoundMode').value } };
  let refusal = null;
  const changed = [];
  for (const [name, text] of typedTexts()) {
    const rate = book.rates.find((r) => r.name === name);
    if (!rate || !tarneloPriceRaw(text)) continue;
    const value = unitFieldAmount(text, unit);
    if (value === rate.value) continue;
    refusal ||= rateRefusal(name, value);
    draft = withRate(draft, name, value, now);
    changed.push({ name, value });
  }
  return { draft, refusal, changed };
}

function countsMarkup(plan) {
  const counts = RATES.previewCounts(
    `<span id="rtProductCount">${fmt(plan.changed.length)}</span>`,
    `<span id="rtPriceCount">${fmt(plan.prices)}</span>`,
  );
  const total = plan.percent === null ? '' : `<div id="rtTotal">${esc(RATES.totalChange(plan.percent))}</div>`;
  const missing = [...plan.missing].map(
    ([name, count]) => `<div class="hint">${esc(RATES.missingRate(name, count))}</div>`,
  );
  return `<div class="bp-counts">${counts}</div>${total}${missing.join('')}`;
}

// What applying would do to the set as this page holds it, as the preview shows it.
function workOut(book) {
  const { draft, refusal, changed } = draftOf(book, new Date());
  if (refusal) return { refusal, markup: `<div class="bp-refusal">${esc(refusal)}</div>` };
  const plan = repricePlan(allProducts(), draft);
  const fields = REPRICED_FIELDS.filter((field) => plan.changed.some((c) => c.changes[field]));
  const table = plan.changed.length
    ? previewTable(fields, plan.changed, unit)
    : `<div class="bp-refusal">${esc(RATES.refusals.nothing)}</div>`;
  return { draft, changed, plan, markup: countsMarkup(plan) + table };
}

// The preview markup shown last: applying compares it with the preview of the set as stored.
let shownPreview = '';

function showPreview() {
  shownPreview = workOut(currentRateBook()).markup;
  showMarkup($('rtPreview'), shownPreview);
}

// The rounding steps named in the unit.
function showUnit() {
  [...$('rtRound').options].slice(1).forEach((option, i) => {
    option.textContent = PRICING.roundingStep(ROUND_STEPS[i], UNIT_NAMES[unit]);
  });
}

// Start-up: the preview follows the rounding (the rates' boxes are bound as they are drawn).
export function setupRatesDialog() {
  for (const id of ['rtRound', 'rtRoundMode']) $(id).addEventListener('change', showPreview);
}

export function openRatesModal() {
  unit = unitOf(currentSettings());
  const book = loadRateBook();
  showUnit();
  $('rtRound').value = String(toUnit(book.rounding.step, unit));
  if ($('rtRound').selectedIndex < 0) $('rtRound').value = '0';
  $('rtRoundMode').value = book.rounding.mode === 'up' ? 'up' : 'nearest';
  $('rtNewName').value = '';
  showRates(book);
  showPreview();
  openDialog('ratesModal');
}

export function closeRatesModal() {
  closeDialog('ratesModal');
}

// A new rate, stored at once with no value; the boxes keep what was typed into them.
export function addRate() {
  const typed = typedTexts();
  const next = withNewRate(loadRateBook(), $('rtNewName').value);
  if (!next) return alert(RATES.rateExists);
  try {
    replaceRateBook(next);
  } catch (e) {
    return alert(RATES.failed(errorMessage(e)));
  }
  $('rtNewName').value = '';
  showRates(next, typed);
  showPreview();
}

// How the history names the change: the rates it set, else nothing beyond its kind.
const changeDetail = (changed) =>
  changed.map(({ name, value }) => RATES.rateDetail(name, formatInUnit(value, unit), UNIT_NAMES[unit])).join('، ');

// `button` is the apply button: it shows the progress of recording and writing. Holding the set's
// lock, the rates and the products are read again; when they would preview differently from what
// the dialog shows, the preview is made again and nothing is applied. The products' new prices are
// written in one write recorded in the history, then the new rates are stored; the entry keeps the
// rates and rounding as they were, which its undo puts back with the prices.
export async function applyRates(button) {
  let applied = null;
  try {
    applied = await withSetLock(button, async () => {
      const stored = loadRateBook();
      const worked = workOut(stored);
      if (worked.markup !== shownPreview) {
        showPreview();
        return null;
      }
      if (worked.refusal) {
        alert(worked.refusal);
        return null;
      }
      const { draft, changed, plan } = worked;
      if (!plan.changed.length && !changed.length) {
        alert(RATES.refusals.nothing);
        return null;
      }
      const now = new Date();
      const records = plan.changed.map((c) => changedRecord(c, now));
      return whileBusy(button, async (show) => {
        const progress = (half) => (fraction) => show(percentText((half + fraction) * 50));
        if (records.length) {
          const before = plan.changed.map((c) => c.product);
          const write = () =>
            putSome(records, { labelMoves: true, onProgress: progress(1), source: { kind: 'rates' } });
          const change = { kind: 'reprice', detail: changeDetail(changed), before, rates: changedPart(stored, draft) };
          const done = await recordChange(change, write, { onProgress: progress(0) });
          if (!done) return null;
        }
        replaceRateBook(draft);
        return records;
      });
    });
  } catch (e) {
    alert(RATES.failed(errorMessage(e)));
  }
  if (!applied) return;
  closeRatesModal();
  alert(RATES.applied(applied.length));
}
