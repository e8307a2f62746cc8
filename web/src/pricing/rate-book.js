// The rate book (rates, markups per category, the rounding of marked-up prices) and the one place
// that changes it. Kept under a storage key of its own, apart from the products' records: a change
// is stored first, then held. Another page's change arrives through the storage event.
import { bookFrom, bookFromStored, startingBook, samePart, withPart } from './rate-rules.js';

const RATES_KEY = 'tarnelo_rates_v1';

let book = startingBook();

// The book in effect. Frozen: a change goes through replaceRateBook.
export function currentRateBook() {
  return book;
}

// Whether the shop has stored a book at all (a page that never used rates has none).
export function rateBookInUse() {
  return localStorage.getItem(RATES_KEY) !== null;
}

// Reads the stored book; start-up calls it once, a large change again before deciding anything.
export function loadRateBook() {
  book = Object.freeze(bookFromStored(localStorage.getItem(RATES_KEY)));
  return book;
}

// Start-up: another page's change to the book is read here too.
export function followOtherPagesRates() {
  addEventListener('storage', (event) => {
    if (event.key === RATES_KEY || event.key === null) loadRateBook();
  });
}

// This book in place of the current one, stored and held; a refused write throws to the caller.
export function replaceRateBook(next) {
  const frozen = Object.freeze({ ...next });
  localStorage.setItem(RATES_KEY, JSON.stringify(frozen));
  book = frozen;
}

// The part of the stored book that `part` covers, as it stands now (see samePart).
export const bookPartNow = (part) => samePart(loadRateBook(), part);

// The stored book with `part` put back (an undo of a repricing).
export function putBackBookPart(part) {
  replaceRateBook(withPart(loadRateBook(), part));
}

// The whole stored book, or null when none is stored: a change of the whole data set keeps it, so
// that its undo puts the book back as it was.
export const storedBookNow = () => (rateBookInUse() ? loadRateBook() : null);

// Puts back a book kept by storedBookNow: none stored when it was null.
export function putBackStoredBook(kept) {
  if (kept) replaceRateBook(bookFrom(kept));
  else clearRateBook();
}

// Back to a first start, nothing stored (clearing all data).
export function clearRateBook() {
  localStorage.removeItem(RATES_KEY);
  book = Object.freeze(startingBook());
}
