// The product editor: opening it for a new or an existing product, price entry, the picture,
// saving, and removing a product from the list.
import { errorMessage, fmt } from '../helpers.js';
import { element as $, fillSelect, compressImage, showChosenFileName, clearFileChoice } from '../dom.js';
import { asText, amount, isAbsent, AVAILABLE, UNAVAILABLE, isAvailable, nextId } from '../product.js';
import { allProducts, findProduct, putSome, updateStored, storedRecords, removeOne } from '../products.js';
import { editedFields, clashingFields, editedRecord } from './edit-merge.js';
import { categoryList } from '../product-set-rules.js';
import { priceToSave, priceFromText, unitFieldBare, unitFieldText } from './price-text.js';
import { followPriceTyping } from '../price-box.js';
import { showCostBasis, costBasisValues, followedPricesNow, setupCostBasis, markupRefusal } from './cost-basis.js';
import { RIAL, withUnit } from '../price-unit.js';
import { PRICE_FIELDS, priceField } from '../price-fields.js';
import { openDialog, closeDialog } from '../dialogs.js';
import { recordChange } from '../history/history.js';
import { showPriceHistory, setupPriceHistory } from './price-history-section.js';
import { EDITOR, COMMON } from '../interface-texts.js';

// The price boxes and the record field each one edits (its label is the field's price name).
const tarneloPriceInputs = PRICE_FIELDS.map((p) => [p.editorBox, p.field]);

// The unit the price boxes show and take; amounts are stored in Rial whatever it is.
let priceUnit = RIAL;

export function showEditorPriceUnit(unit) {
  priceUnit = unit;
  for (const [box, field] of tarneloPriceInputs) {
    document.querySelector(`label[for="${box}"]`).textContent = withUnit(COMMON.priceNames[field], unit);
  }
}

// What belongs to the current opening of the dialog: the product as it was opened (what the save
// compares against), the amounts it was opened with, the price boxes typed in since, the chosen
// picture, and the id a first save of a new product took (a retry after a failed save reuses it,
// so it never creates a second product).
let opening = newOpening(null);
// The id of the product open in the editor, or null for a new product.
let editId = null;

function newOpening(record) {
  const amounts = {};
  for (const [, field] of tarneloPriceInputs) amounts[field] = record ? record[field] : 0;
  return { opened: record, amounts, typedIn: new Set(), picture: null, draftId: null, shown: '' };
}

const TEXT_FIELDS = ['eSku', 'eName', 'eDescription', 'eCat', 'eStatus', 'eUrl', 'eCostAmount', 'eCostRate'];

// What the dialog's fields hold, as one text: amounts as numbers (an emptied "0" is no change).
function fieldsNow() {
  const texts = [...TEXT_FIELDS.map((id) => $(id).value), ...[...$('eMarkup').children].map((box) => box.value)];
  const amounts = tarneloPriceInputs.map(([box]) => priceFromText($(box).value));
  return JSON.stringify([texts, amounts, Boolean(opening.picture)]);
}

// Called once an opening has filled the fields: what closing compares against.
function rememberShownFields() {
  opening.shown = fieldsNow();
}

// The number in stock, shown under the availability where an import brought one; it is the
// accounting program's to change, so the editor only shows it.
function showQuantity(record) {
  const known = Boolean(record) && !isAbsent(record.quantity);
  $('eQuantityLine').hidden = !known;
  $('eQuantity').value = known ? fmt(record.quantity) : '';
}

function showPreview(data) {
  if (data) $('ePreview').src = data;
  else $('ePreview').removeAttribute('src');
}

// The editor's category choice, kept in step with the set's categories.
export function fillCategoryChoice() {
  fillSelect($('eCat'), categoryList(allProducts()));
}

// Closing (the cancel button, the backdrop, Escape) asks before dropping what was typed.
export function closeModal() {
  if (fieldsNow() !== opening.shown && !confirm(EDITOR.discardChanges)) return;
  closeDialog('modal');
}

// A new product needs a category: refused before anything is typed while there is none.
export function openProductModal() {
  if (!categoryList(allProducts()).length) return alert(EDITOR.needCategory);
  editId = null;
  opening = newOpening(null);
  $('productModalTitle').textContent = EDITOR.newProductTitle;
  fillCategoryChoice();
  for (const field of ['eSku', 'eName', 'eDescription', 'eUrl']) $(field).value = '';
  for (const [box] of tarneloPriceInputs) $(box).value = '';
  $('eStatus').value = AVAILABLE;
  showQuantity(null);
  showPreview('');
  clearFileChoice($('eImage'));
  $('eCat').selectedIndex = $('eCat').options.length ? 0 : -1;
  showCostBasis(null, priceUnit);
  showPriceHistory(null);
  rememberShownFields();
  openDialog('modal');
  setTimeout(() => $('eName').focus(), 0);
}

export function edit(id) {
  const p = findProduct(id);
  if (!p) return;
  editId = p.id;
  opening = newOpening(p);
  $('productModalTitle').textContent = EDITOR.editProductTitle;
  fillCategoryChoice();
  $('eSku').value = asText(p.sku);
  $('eName').value = asText(p.name);
  $('eDescription').value = asText(p.description);
  $('eUrl').value = asText(p.url);
  // A category that is not listed leaves the select without a choice.
  $('eCat').value = asText(p.category);
  $('eStatus').value = isAvailable(p) ? AVAILABLE : UNAVAILABLE;
  showQuantity(p);
  for (const [box, field] of tarneloPriceInputs) $(box).value = unitFieldText(p[field], priceUnit);
  showCostBasis(p, priceUnit);
  showPreview(asText(p.imageData));
  clearFileChoice($('eImage'));
  showPriceHistory(p, priceUnit);
  rememberShownFields();
  openDialog('modal');
}

// A chosen file is compressed at once; the preview shows the result. A file that is not a
// decodable picture is ignored: the product keeps its stored picture and picture name.
function choosePicture() {
  const current = opening;
  const file = $('eImage').files[0];
  showChosenFileName($('eImage'));
  if (!file) {
    current.picture = null;
    return;
  }
  const picture = { name: file.name, data: null };
  picture.ready = compressImage(file).then(
    (data) => {
      picture.data = data;
      if (data && current === opening && current.picture === picture) showPreview(data);
    },
    () => {},
  );
  current.picture = picture;
}

export function setupEditor() {
  for (const [id] of tarneloPriceInputs) {
    followPriceTyping(
      $(id),
      () => priceUnit,
      () => opening.typedIn.add(id),
    );
  }
  $('eImage').addEventListener('change', choosePicture);
  setupCostBasis(() => typedPrice(opening, 'purchasePrice'));
  setupPriceHistory();
}

// What a save writes for a price box, in Rial whatever unit the box shows.
function typedPrice(current, field) {
  const box = priceField(field).editorBox;
  return priceToSave($(box).value, current.amounts[field], current.typedIn.has(box), priceUnit);
}

// Everything the dialog would save, field by field, in the order a new record is laid out in.
// Prices are stored in Rial whatever unit the boxes show.
function dialogValues(current) {
  const prices = {};
  for (const [, field] of tarneloPriceInputs) prices[field] = typedPrice(current, field);
  // A cost basis and a markup set their prices, from the rates and markups as they are now.
  Object.assign(prices, followedPricesNow());
  const { price, discountPrice, ...furtherPrices } = prices;
  // The picture and its name change together, and only for a picture that could be decoded.
  const picture = current.picture?.data ? current.picture : null;
  const kept = current.opened || {};
  return {
    sku: $('eSku').value.trim(),
    name: $('eName').value.trim(),
    description: $('eDescription').value.trim(),
    category: $('eCat').value.trim(),
    price,
    discountPrice,
    status: $('eStatus').value,
    url: $('eUrl').value.trim(),
    imageName: picture ? picture.name : asText(kept.imageName),
    imageData: picture ? picture.data : asText(kept.imageData),
    ...furtherPrices,
    ...costBasisValues(current.opened),
  };
}

// What the price history names as the maker of the editor's changes.
const EDITED = { kind: 'edit' };

// What every save stamps on the record it writes: the price before it, the moment, and that the
// product is no longer new (unless it is).
function stamped(record, before, isNew) {
  return { ...record, previousPrice: isNew ? 0 : amount(before.price), updatedAt: new Date().toISOString(), isNew };
}

// A new product is written whole. An edited one gets the fields the user changed written onto it
// as it is stored now, so that a save never undoes what another page changed meanwhile; where the
// same field was changed there too, the user is asked first. A product that another page removed
// meanwhile is saved again under its id rather than losing the user's changes. Resolves with false
// when the user chose to keep the other page's change.
async function writeEdit(current, id, values) {
  const everything = Object.keys(values);
  if (id === null) {
    current.draftId ??= nextId(allProducts());
    const record = editedRecord({ id: current.draftId }, values, everything);
    await putSome([stamped(record, record, true)], { labelMoves: true, source: EDITED });
    return true;
  }
  const edited = editedFields(current.opened, values);
  const [stored] = await storedRecords([id]);
  if (stored && clashingFields(current.opened, stored, values, edited).length && !confirm(EDITOR.changedElsewhere)) {
    return false;
  }
  await updateStored(
    [id],
    ([now]) => ({
      put: [
        stamped(now ? editedRecord(now, values, edited) : editedRecord({ id }, values, everything), now || {}, false),
      ],
    }),
    { labelMoves: true, source: EDITED },
  );
  return true;
}

export async function saveEdit() {
  const current = opening;
  const savedId = editId;
  for (const [box] of tarneloPriceInputs) $(box).value = unitFieldBare($(box).value, priceUnit);
  if (!$('eName').value.trim()) return alert(EDITOR.nameNeeded);
  if (!$('eCat').value.trim()) return alert(EDITOR.needCategory);
  if (markupRefusal()) return alert(markupRefusal());
  // A save while the chosen picture is still being compressed waits for it.
  if (current.picture) await current.picture.ready;
  let saved;
  try {
    saved = await writeEdit(current, savedId, dialogValues(current));
  } catch (e) {
    alert(EDITOR.saveFailed(errorMessage(e)));
    return;
  }
  if (saved && current === opening) closeDialog('modal');
}

export async function removeProduct(id) {
  const p = findProduct(id);
  if (!p) return;
  if (!confirm(EDITOR.removeQuestion(asText(p.name)))) return;
  try {
    await recordChange({ kind: 'remove', detail: asText(p.name), before: [p] }, () => removeOne(p.id));
  } catch (e) {
    alert(EDITOR.removeFailed(errorMessage(e)));
  }
}
