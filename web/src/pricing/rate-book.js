// The rate book (rates, markups per category, the rounding of marked-up prices) and the one place
// that changes it. Kept under a storage key of its own, apart from the products' records: a change
// is stored first, then held, then told to the listeners. Another page's change arrives through
// the storage event.
import { bookFromStored, startingBook } from './rate-rules.js';

const RATES_KEY = 'tarnelo_rates_v1';

let book = startingBook();
const listeners = [];

const tell = () => listeners.forEach((listener) => listener(book));

// The book in effect. Frozen: a change goes through replaceRateBook.
export function currentRateBook() {
  return book;
}

export function onRateBookChange(listener) {
  listeners.push(listener);
}

// Reads the stored book; start-up calls it once, a large change again before deciding anything.
export function loadRateBook() {
  book = Object.freeze(bookFromStored(localStorage.getItem(RATES_KEY)));
  return book;
}

// Start-up: another page's change to the book is read and told here too.
export function followOtherPagesRates() {
  addEventListener('storage', (event) => {
    if (event.key !== RATES_KEY && event.key !== null) return;
    loadRateBook();
    tell();
  });
}

// This book in place of the current one, stored and told; a refused write throws to the caller.
export function replaceRateBook(next) {
  const frozen = Object.freeze({ ...next });
  localStorage.setItem(RATES_KEY, JSON.stringify(frozen));
  book = frozen;
  tell();
}

// Back to a first start's book (clearing all data).
export function resetRateBook() {
  replaceRateBook(startingBook());
}
