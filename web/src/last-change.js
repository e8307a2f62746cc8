// The "last change" counter: the moment of the user's latest change to the products, in the
// Persian calendar.
import { element } from './dom.js';

// Made once: building a locale formatter per call is many times slower than formatting.
const faDateTime = new Intl.DateTimeFormat('fa-IR', {
  year: 'numeric',
  month: 'numeric',
  day: 'numeric',
  hour: 'numeric',
  minute: 'numeric',
  second: 'numeric',
});

export function showLastChangeNow() {
  element('updated').textContent = faDateTime.format(new Date());
}
