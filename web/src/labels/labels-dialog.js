// The price labels dialog: which products, the layout and what a label shows, a preview of the
// first page drawn to scale that follows every field, and printing them in a print view.
import { esc, errorMessage, percentText } from '../helpers.js';
import { element as $, whileBusy } from '../dom.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { currentSettings, replaceSettings } from '../settings.js';
import { counted, runInSlices, writing } from '../output/parts.js';
import { CATALOG, LABELS } from '../interface-texts.js';
import { allProducts } from '../products.js';
import { queuedIds, replaceQueue } from '../reprint-queue.js';
import { recordChange } from '../history/history.js';
import { barcodeOf } from './barcode.js';
import {
  CUSTOM,
  DEFAULT_CUSTOM,
  LAYOUT_IDS,
  customFromFields,
  customRefusal,
  layoutOf,
  pageCount,
  wholeCountFrom,
} from './label-layouts.js';
import { LABEL_PARTS, labelOptionsFrom } from './label-options.js';
import { labelDocumentParts, labelPreviewDocument } from './label-markup.js';

// CSS pixels in a millimetre.
const PX_PER_MM = 96 / 25.4;

// The products of each choice as they were when the dialog was opened: the list's chosen ones,
// the list as shown, and the reprint queue.
let choices = { chosen: [], shown: [], queue: [] };

const customBox = (key) => `lbCustom-${key}`;
const partBox = (part) => `lbShow-${part}`;

// Start-up: the layouts, the custom sheet's boxes and the parts' check boxes from their tables,
// and a preview that follows every field.
export function setupLabelsDialog() {
  $('lbLayout').innerHTML = LAYOUT_IDS.map((id) => `<option value="${id}">${esc(LABELS.layouts[id])}</option>`).join(
    '',
  );
  $('lbCustom').innerHTML = Object.keys(DEFAULT_CUSTOM)
    .map(
      (key) =>
        `<div><label for="${customBox(key)}">${esc(LABELS.customFields[key])}</label>` +
        `<input id="${customBox(key)}" type="text" inputmode="decimal" autocomplete="off"></div>`,
    )
    .join('');
  $('lbParts').insertAdjacentHTML(
    'beforeend',
    LABEL_PARTS.map(
      (part) =>
        `<label for="${partBox(part)}"><input id="${partBox(part)}" type="checkbox" autocomplete="off">` +
        `${esc(LABELS.parts[part])}</label>`,
    ).join(''),
  );
  // Boxes, check boxes and selects all tell a change by an input event.
  $('labelsModal').addEventListener('input', showPreview);
}

function chosenProducts() {
  return choices[$('lbProducts').value] || [];
}

// The products waiting in the reprint queue, in the set's order.
function queuedProducts() {
  const queued = new Set(queuedIds());
  return queued.size ? allProducts().filter((p) => queued.has(p.id)) : [];
}

// The product choices, with their counts; the chosen ones only while any are chosen.
function showChoices(choice) {
  choices.queue = queuedProducts();
  const offered = Object.keys(choices).filter((key) => key !== 'chosen' || choices.chosen.length);
  $('lbProducts').innerHTML = offered
    .map((key) => `<option value="${key}">${esc(LABELS.scopes[key](choices[key].length))}</option>`)
    .join('');
  $('lbProducts').value = offered.includes(choice) ? choice : 'shown';
}

// The run the fields describe: its products, layout (or why it cannot be printed), first label,
// copies and shown parts, and the choices to remember.
function chosenRun() {
  const id = $('lbLayout').value;
  const typed = customFromFields(
    Object.fromEntries(Object.keys(DEFAULT_CUSTOM).map((k) => [k, $(customBox(k)).value])),
  );
  const refusal = id === CUSTOM ? customRefusal(typed) : null;
  const show = Object.fromEntries(LABEL_PARTS.map((part) => [part, $(partBox(part)).checked]));
  const copies = wholeCountFrom($('lbCopies').value);
  const remembered = labelOptionsFrom(currentSettings().labelOptions);
  return {
    products: chosenProducts(),
    layout: refusal ? null : layoutOf(id, typed),
    refusal: refusal && LABELS.refusals[refusal],
    start: wholeCountFrom($('lbStart').value),
    copies,
    show,
    settings: currentSettings(),
    remember: { layout: id, custom: customRefusal(typed) ? remembered.custom : typed, copies, show },
  };
}

// The frame the preview is drawn in, made when first shown: a page that never opens the dialog
// carries no frame.
function previewFrame(box) {
  let frame = box.querySelector('iframe');
  if (!frame) {
    frame = document.createElement('iframe');
    frame.id = 'lbPreview';
    frame.title = LABELS.previewCaption;
    box.append(frame);
  }
  return frame;
}

// The preview page fitted to the width of its box.
function showPage(run) {
  const box = $('lbPreviewBox');
  const frame = previewFrame(box);
  const { width, height } = run.layout.page;
  const scale = Math.min(1, box.clientWidth / (width * PX_PER_MM));
  frame.style.width = `${width * PX_PER_MM}px`;
  frame.style.height = `${height * PX_PER_MM}px`;
  frame.style.transform = `scale(${scale})`;
  box.style.height = `${height * PX_PER_MM * scale}px`;
  frame.srcdoc = labelPreviewDocument(run);
}

function showPreview() {
  const run = chosenRun();
  $('lbCustom').hidden = $('lbLayout').value !== CUSTOM;
  $('lbStartBox').hidden = Boolean(run.layout?.roll);
  $('lbRefusal').hidden = !run.refusal;
  $('lbRefusal').textContent = run.refusal || '';
  $('lbPreviewBox').hidden = Boolean(run.refusal);
  if (run.refusal) {
    $('lbSummary').textContent = '';
  } else {
    showPage(run);
    const labels = run.products.length * run.copies;
    $('lbSummary').textContent = LABELS.summary(labels, pageCount(run.products.length, run.layout, run));
  }
  const unencodable = run.show.barcode ? run.products.filter((p) => !barcodeOf(p.sku)).length : 0;
  $('lbNoBarcode').hidden = !unencodable;
  $('lbNoBarcode').textContent = unencodable ? LABELS.noBarcode(unencodable) : '';
  $('lbQueuePrinted').hidden = $('lbProducts').value !== 'queue' || !choices.queue.length;
}

// `shown` is the list as shown now, `chosen` the products chosen in it; `choice` the products
// offered first ("chosen", "shown" or "queue").
export function openLabelsModal(shown, chosen, choice = 'shown') {
  choices = { chosen: [...chosen], shown: [...shown], queue: [] };
  const options = labelOptionsFrom(currentSettings().labelOptions);
  showChoices(choice);
  $('lbLayout').value = options.layout;
  for (const [key, value] of Object.entries(options.custom)) $(customBox(key)).value = value;
  for (const part of LABEL_PARTS) $(partBox(part)).checked = options.show[part];
  $('lbStart').value = '1';
  $('lbCopies').value = options.copies;
  openDialog('labelsModal');
  showPreview();
}

// The queue's labels are printed: it is emptied, recorded in the history so that an undo brings it
// back.
export async function markQueuePrinted() {
  const ids = queuedIds();
  if (!ids.length) return;
  const change = { kind: 'labels-printed', detail: LABELS.scopes.queue(ids.length), before: [], queue: ids };
  if (!(await recordChange(change, () => replaceQueue([])))) return;
  showChoices('queue');
  showPreview();
}

export function closeLabelsModal() {
  closeDialog('labelsModal');
}

// The window is opened at once, while the click still counts as the user's, and filled as the
// labels are made; the button shows how far they have come. The choices are remembered for the
// next run.
export async function printLabels(button) {
  const run = chosenRun();
  if (run.refusal) return alert(run.refusal);
  if (!run.products.length) return alert(LABELS.refusals.empty);
  replaceSettings({ ...currentSettings(), labelOptions: run.remember });
  const view = window.open('', '_blank');
  if (!view) return alert(CATALOG.popupBlocked);
  try {
    await whileBusy(button, (show) => {
      const pages = pageCount(run.products.length, run.layout, run);
      const parts = counted(labelDocumentParts(run), pages + 2, (share) => show(percentText(share * 100)));
      return runInSlices(writing(view, parts));
    });
  } catch (error) {
    view.close();
    alert(LABELS.failed(errorMessage(error)));
    return;
  }
  view.focus();
}
