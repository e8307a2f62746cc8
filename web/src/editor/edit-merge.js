// An editor save onto the product as it is stored at the moment of saving: which fields the user
// changed since the dialog opened, which of those another page changed meanwhile, and the record
// the save writes. Pure: no DOM, no storage.
import { asText, amount, AVAILABLE, DEFAULT_CATEGORY, setStatus } from '../product.js';

const sameText = (a, b) => asText(a).trim() === asText(b).trim();
const sameCategory = (a, b) => (asText(a).trim() || DEFAULT_CATEGORY) === (asText(b).trim() || DEFAULT_CATEGORY);
const sameStatus = (a, b) => (a === AVAILABLE) === (b === AVAILABLE);
const sameExactly = (a, b) => asText(a) === asText(b);
const sameAmount = (a, b) => amount(a) === amount(b);
const sameValue = (a, b) => JSON.stringify(a ?? null) === JSON.stringify(b ?? null);

// How two values of a field count as the same, as the dialog shows them; the fields not named
// here are the prices.
const SAME = {
  sku: sameText,
  name: sameText,
  description: sameText,
  url: sameText,
  category: sameCategory,
  status: sameStatus,
  imageName: sameExactly,
  imageData: sameExactly,
  costRate: sameText,
  markup: sameValue,
};
const same = (field, a, b) => (SAME[field] || sameAmount)(a, b);

const isAbsent = (v) => v === undefined || v === null;

// The fields of `values` (what the dialog would save, field by field) that differ from `opened`,
// the product as the dialog was opened on it.
export function editedFields(opened, values) {
  return Object.keys(values).filter((field) => !same(field, opened[field], values[field]));
}

// Of the `edited` fields, those that `stored` (the product as stored now) holds changed since the
// dialog opened, to something other than what the user chose.
export function clashingFields(opened, stored, values, edited) {
  return edited.filter(
    (field) => !same(field, opened[field], stored[field]) && !same(field, stored[field], values[field]),
  );
}

// A new record: `stored` with the edited fields taken from `values`, and the fields it lacks too
// (a save fills what an older record never had). Availability is written with its mirror.
export function editedRecord(stored, values, edited) {
  const record = { ...stored };
  for (const [field, value] of Object.entries(values)) {
    if (!edited.includes(field) && !isAbsent(stored[field])) continue;
    if (field === 'status') setStatus(record, value);
    else record[field] = value;
  }
  return record;
}
