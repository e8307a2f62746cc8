// The "last change" counter: the moment of the user's latest change to the products, in the
// Persian calendar.
import { element } from './dom.js';
import { fmtMoment } from './helpers.js';

export function showLastChangeNow() {
  element('updated').textContent = fmtMoment(new Date());
}
