// The bulk price change dialog: which products and prices, the kind of change and its rounding, a
// preview that follows every field, and applying it as one write recorded in the history.
import { esc, fmt, errorMessage, percentText } from '../helpers.js';
import { element as $, fillSelect, whileBusy } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { categoryKey } from '../product.js';
import { RIAL, UNIT_NAMES, unitOf, fromUnit, withUnit } from '../price-unit.js';
import { currentSettings } from '../settings.js';
import { allProducts, putSome } from '../products.js';
import { categoryList } from '../product-set-rules.js';
import { recordChange } from '../history/history.js';
import { withSetLock } from '../set-lock.js';
import { changeValue, priceChanges, refusalOf, changedRecord, changeDetail } from './bulk-price-rules.js';
import { previewTable } from './price-preview.js';
import { PRICING, COMMON } from '../interface-texts.js';
import { PRICE_FIELDS, SALE_PRICE } from '../price-fields.js';

// The products the list showed and had chosen when the dialog was opened (the "current list" and
// the "chosen" scopes), and the unit the page shows prices in: amounts and steps are typed and
// shown in it.
let listed = { filtered: [], chosen: [] };
let unit = RIAL;

// A price's name with the unit it is shown in, as its box and the preview's heading name it.
const priceLabel = (field) => withUnit(COMMON.priceNames[field], unit);
const ROUND_STEPS = [1000, 10000, 100000];

// The products of a scope as the set holds them now, in the list's order for the current list.
function scopeProducts(scope) {
  const products = allProducts();
  if (scope === 'all') return products;
  if (Object.hasOwn(listed, scope)) {
    const current = new Map(products.map((p) => [p.id, p]));
    return listed[scope].map((p) => current.get(p.id)).filter(Boolean);
  }
  return products.filter((p) => categoryKey(p) === scope);
}

// The change as the fields say it now: `value` and `step` in Rial for the rules, `shown` as typed
// and chosen, in the page's unit.
function chosenChange() {
  const checked = PRICE_FIELDS.filter(({ bulkBox }) => $(bulkBox).checked);
  const kind = $('bpKind').value;
  const typed = changeValue($('bpValue').value);
  const shown = { value: typed, step: Number($('bpRound').value) || 0 };
  const isAmount = kind.startsWith('amount');
  return {
    scope: $('bpScope').value,
    fields: checked.map(({ field }) => field),
    kind,
    value: typed === null || !isAmount ? typed : fromUnit(typed, unit),
    step: fromUnit(shown.step, unit),
    mode: $('bpRoundMode').value,
    shown,
  };
}

// The labels that name the unit: the prices, the value box and the rounding steps.
function showUnit() {
  const name = UNIT_NAMES[unit];
  for (const { field, bulkBox } of PRICE_FIELDS) $(bulkBox).nextSibling.textContent = priceLabel(field);
  document.querySelector('label[for="bpValue"]').textContent = PRICING.valueLabel(name);
  [...$('bpRound').options].slice(1).forEach((option, i) => {
    option.textContent = PRICING.roundingStep(ROUND_STEPS[i], name);
  });
}

// What the change would do, or the refusal it meets.
function workOut(change) {
  const products = scopeProducts(change.scope);
  const refusal = refusalOf(change);
  if (refusal) return { products, refusal };
  const result = priceChanges(products, change.fields, change);
  return { products, ...result, refusal: result.changed.length ? null : PRICING.refusals.nothing };
}

function previewMarkup() {
  const change = chosenChange();
  const { products, changed = [], prices = 0, refusal } = workOut(change);
  const counts = PRICING.previewCounts(
    `<span id="bpScopeCount">${fmt(products.length)}</span>`,
    `<span id="bpPriceCount">${fmt(prices)}</span>`,
    `<span id="bpProductCount">${fmt(changed.length)}</span>`,
  );
  return (
    `<div class="bp-counts">${counts}</div>` +
    (refusal ? `<div class="bp-refusal">${esc(refusal)}</div>` : previewTable(change.fields, changed, unit))
  );
}

// The preview markup shown last: applying compares it with the preview of the set as stored.
let shownPreview = '';

function showPreview() {
  shownPreview = previewMarkup();
  $('bpPreview').innerHTML = shownPreview;
}

// Start-up: the preview follows every change of a field at once.
export function setupPriceDialog() {
  const fields = ['bpScope', 'bpKind', 'bpValue', 'bpRound', 'bpRoundMode', ...PRICE_FIELDS.map((p) => p.bulkBox)];
  for (const id of fields) $(id).addEventListener(id === 'bpValue' ? 'input' : 'change', showPreview);
}

// `shown` is the list as shown now: the "current list" scope; `chosen` the products chosen in it,
// offered as a scope while there are any. `scope` is the scope offered first.
export function openPriceModal(shown, chosen, scope = 'filtered') {
  listed = { filtered: [...shown], chosen: [...chosen] };
  unit = unitOf(currentSettings());
  showUnit();
  const offered = Object.entries(PRICING.scopes).filter(([value]) => value !== 'chosen' || chosen.length);
  fillSelect(
    $('bpScope'),
    categoryList(allProducts()),
    offered.map(([value, label]) => `<option value="${value}">${label}</option>`).join(''),
  );
  $('bpScope').value = chosen.length ? scope : 'filtered';
  for (const { field, bulkBox } of PRICE_FIELDS) $(bulkBox).checked = field === SALE_PRICE;
  $('bpKind').value = 'pct-up';
  $('bpValue').value = '';
  $('bpRound').value = '0';
  $('bpRoundMode').value = 'nearest';
  showPreview();
  openDialog('priceModal');
  $('bpValue').focus();
}

export function closePriceModal() {
  closeDialog('priceModal');
}

// `button` is the apply button: it shows the progress of recording and writing. The change is
// worked out, recorded and written holding the set's lock, from the set as stored then; when that
// set would preview differently from what the dialog shows, the preview is made again and nothing
// is applied. A failed write leaves every record as it was and the dialog open.
export async function applyBulkPrice(button) {
  let applied = null;
  try {
    applied = await withSetLock(button, async () => {
      if (previewMarkup() !== shownPreview) {
        showPreview();
        return null;
      }
      const change = chosenChange();
      const { changed = [], refusal } = workOut(change);
      if (refusal) {
        alert(refusal);
        return null;
      }
      const now = new Date();
      const records = changed.map((c) => changedRecord(c, now));
      return whileBusy(button, async (show) => {
        const progress = (half) => (fraction) => show(percentText((half + fraction) * 50));
        const before = changed.map((c) => c.product);
        const detail = changeDetail(change.scope, { ...change, ...change.shown }, UNIT_NAMES[unit]);
        const write = () => putSome(records, { labelMoves: true, onProgress: progress(1), source: { kind: 'bulk' } });
        return (
          (await recordChange({ kind: 'bulk-price', detail, before }, write, { onProgress: progress(0) })) && records
        );
      });
    });
  } catch (e) {
    alert(PRICING.failed(errorMessage(e)));
  }
  if (!applied) return;
  closePriceModal();
  alert(PRICING.applied(applied.length));
}
