// Prices that follow a rate: the rate book as stored, setting a rate, the purchase price a cost in
// a currency gives, the prices a markup gives, and repricing a set of products from them. Amounts
// are in Rial; marked-up prices are rounded as the bulk change rounds. Pure: no DOM, no storage.
//
// The rate book:
//   rates:    [{ name, value, setAt, earlier: [{ value, setAt }] }]: Rial per unit (null until
//             set), the moment it was set (ISO text), earlier values newest first;
//   markups:  { category: { price?, wholesalePrice?, consumerPrice? } }: percents over the
//             purchase price;
//   rounding: { step, mode } of the marked-up prices, as the bulk change takes them.
// A product follows a rate through `costAmount` (an amount in the rate's unit) and `costRate`
// (the rate's name), and may carry a `markup` of its own in place of its category's.
import { amount, asText, categoryKey } from '../product.js';
import { priceChanged } from '../price-fields.js';
import { newAmount, roundedAmount } from './bulk-price-rules.js';
import { RATES } from '../interface-texts.js';

// The rates a first start offers; their names are written into records and workbooks.
export const STARTING_RATES = ['دلار', 'یورو', 'درهم', 'طلا (گرم)'];

// Earlier values kept per rate.
const EARLIER_KEPT = 10;

// The prices a markup sets, each from the purchase price.
export const MARKUP_FIELDS = ['price', 'wholesalePrice', 'consumerPrice'];

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

const newRate = (name) => ({ name, value: null, setAt: null, earlier: [] });

export function startingBook() {
  return { rates: STARTING_RATES.map(newRate), markups: {}, rounding: { step: 0, mode: 'nearest' } };
}

// The book a stored text holds, the starting book where it holds none (or no JSON).
export function bookFromStored(text) {
  let stored;
  try {
    stored = JSON.parse(text ?? 'null');
  } catch {
    stored = null;
  }
  return bookFrom(stored);
}

// The book a stored value (or a backup's member) holds, the parts it lacks as a first start has them.
export function bookFrom(stored) {
  const book = startingBook();
  if (!isRecord(stored)) return book;
  return {
    rates: Array.isArray(stored.rates) ? stored.rates.filter(isRecord) : book.rates,
    markups: isRecord(stored.markups) ? stored.markups : book.markups,
    rounding: isRecord(stored.rounding) ? stored.rounding : book.rounding,
  };
}

// The refusal a rate's new value meets, or null: a rate is a positive amount.
export function rateRefusal(name, value) {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? null : RATES.refusals.notPositive(name);
}

// The book with rate `name` at `value` from `now`: the value it had joins the earlier ones.
export function withRate(book, name, value, now) {
  const rates = [...book.rates];
  const at = rates.findIndex((r) => r.name === name);
  const was = at < 0 ? newRate(name) : rates[at];
  if (was.value === value) return book;
  const earlier = was.value === null ? was.earlier : [{ value: was.value, setAt: was.setAt }, ...was.earlier];
  const rate = { name, value, setAt: now.toISOString(), earlier: earlier.slice(0, EARLIER_KEPT) };
  if (at < 0) rates.push(rate);
  else rates[at] = rate;
  return { ...book, rates };
}

// What of `book` a change to `next` sets, as `book` holds it: the rates whose value or moment
// differ and, when it differs, the rounding. A repricing keeps it so that its undo puts it back.
export function changedPart(book, next) {
  const nextRates = new Map(next.rates.map((r) => [r.name, r]));
  const rates = book.rates.filter((r) => {
    const now = nextRates.get(r.name);
    return now && (now.value !== r.value || now.setAt !== r.setAt);
  });
  const sameRounding = book.rounding.step === next.rounding.step && book.rounding.mode === next.rounding.mode;
  return sameRounding ? { rates } : { rates, rounding: book.rounding };
}

// The same part of `book` as `part` covers (its rates by name, its rounding if it has one), as
// `book` holds it now: what an undo keeps to set it again.
export function samePart(book, part) {
  const names = new Set(part.rates.map((r) => r.name));
  const rates = book.rates.filter((r) => names.has(r.name));
  return part.rounding ? { rates, rounding: book.rounding } : { rates };
}

// The book with `part` put back: each of its rates in place of the rate of that name (at the end
// when the book no longer has one), and its rounding if it has one.
export function withPart(book, part) {
  const kept = new Map(part.rates.map((r) => [r.name, r]));
  const rates = book.rates.map((r) => kept.get(r.name) ?? r);
  const known = new Set(book.rates.map((r) => r.name));
  rates.push(...part.rates.filter((r) => !known.has(r.name)));
  return { ...book, rates, rounding: part.rounding ?? book.rounding };
}

// The book with a new rate of this name and no value yet; null when the name is empty or taken.
export function withNewRate(book, name) {
  const trimmed = asText(name).trim();
  if (!trimmed || book.rates.some((r) => r.name === trimmed)) return null;
  return { ...book, rates: [...book.rates, newRate(trimmed)] };
}

const isPercent = (v) => typeof v === 'number' && Number.isFinite(v) && v >= 0;
const hasMarkup = (markup) => isRecord(markup) && MARKUP_FIELDS.some((field) => isPercent(markup[field]));

// The book with the category's markup (its percents, by price; none at all removes it).
export function withMarkup(book, category, markup) {
  const markups = { ...book.markups };
  const kept = Object.fromEntries(MARKUP_FIELDS.filter((f) => isPercent(markup[f])).map((f) => [f, markup[f]]));
  if (hasMarkup(kept)) markups[category] = kept;
  else delete markups[category];
  return { ...book, markups };
}

// The category's markup, or an empty one.
export const categoryMarkup = (book, category) => (Object.hasOwn(book.markups, category) ? book.markups[category] : {});

// Each rate that has a value, by name.
const rateValues = (book) => new Map(book.rates.filter((r) => r.value > 0).map((r) => [r.name, r.value]));

// The rate a product's cost is in, as its record names it ("" for none).
export const costRateOf = (product) => asText(product.costRate).trim();

// What a product's cost basis makes its purchase price: { purchase, rate } (amount × rate, to a
// whole Rial), { missing: name } when its rate has no value, null when it has no cost basis.
function costPurchase(product, values) {
  const name = costRateOf(product);
  const cost = Number(product.costAmount);
  if (!name || !(cost > 0)) return null;
  const rate = values.get(name);
  if (!(rate > 0)) return { missing: name };
  return { purchase: roundedAmount(cost * rate), rate };
}

// The markup a product's prices follow: its own, else its category's; null for none.
function markupOf(product, markups) {
  if (hasMarkup(product.markup)) return product.markup;
  const key = categoryKey(product);
  const markup = Object.hasOwn(markups, key) ? markups[key] : null;
  return hasMarkup(markup) ? markup : null;
}

// What `book` gives the repricing to work with.
export const bookRules = (book) => ({ values: rateValues(book), markups: book.markups, rounding: book.rounding });

// The prices the rates and markups set for one product: { prices, markup } (field -> amount: the
// purchase price where a cost basis sets it, then each price the markup sets; the markup they
// follow, or null), or { missing: name } when its rate has no value. A product with neither a cost
// basis nor a markup gets none, as does a marked-up product without a purchase price.
export function followedPrices(product, { values, markups, rounding }) {
  const basis = costPurchase(product, values);
  if (basis?.missing) return { missing: basis.missing };
  const prices = {};
  if (basis) prices.purchasePrice = basis.purchase;
  const markup = markupOf(product, markups);
  const purchase = basis ? basis.purchase : amount(product.purchasePrice);
  if (markup && purchase > 0) {
    for (const field of MARKUP_FIELDS) {
      const value = markup[field];
      if (isPercent(value)) prices[field] = newAmount(purchase, { kind: 'pct-up', value, ...rounding });
    }
  }
  return { prices, markup };
}

// What the rates and markups make of one product: { changes } (field -> [old, new] for each
// price that changes; none when nothing does) or { missing: name } when its rate has no value.
const UNCHANGED = Object.freeze({});

export function repricedProduct(product, rules) {
  const { prices, missing } = followedPrices(product, rules);
  if (missing) return { missing };
  let changes = null;
  for (const [field, now] of Object.entries(prices)) {
    if (priceChanged(product[field], now)) (changes ||= {})[field] = [product[field], now];
  }
  return changes ? { changes } : UNCHANGED;
}

// Repricing `products` by `book`: the products that change, in the order given, as { product,
// changes }; how many prices change; the products left as they are for want of each rate's value
// (name -> count); the change of the changing prices' total in percent (null when they had none).
export function repricePlan(products, book) {
  const rules = bookRules(book);
  const changed = [];
  const missing = new Map();
  let prices = 0;
  let before = 0;
  let after = 0;
  for (const product of products) {
    const { changes, missing: name } = repricedProduct(product, rules);
    if (name) missing.set(name, (missing.get(name) || 0) + 1);
    if (!changes) continue;
    for (const [old, now] of Object.values(changes)) {
      prices++;
      before += amount(old);
      after += now;
    }
    changed.push({ product, changes });
  }
  return { changed, prices, missing, percent: before > 0 ? ((after - before) / before) * 100 : null };
}
