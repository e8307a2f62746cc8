// The products chosen in the list, by id: a choice of this page only, kept across searches,
// filters and sorting, that forgets products once they leave the set. No DOM.
const chosen = new Set();

export function isChosen(id) {
  return chosen.has(id);
}

export function chosenCount() {
  return chosen.size;
}

// The chosen records among `products`, in their order.
export function chosenAmong(products) {
  return chosen.size ? products.filter((p) => chosen.has(p.id)) : [];
}

export function setChosen(ids, on) {
  for (const id of ids) {
    if (on) chosen.add(id);
    else chosen.delete(id);
  }
}

export function clearChosen() {
  chosen.clear();
}

// How many of `products` are chosen.
export function chosenShare(products) {
  let count = 0;
  for (const p of products) if (chosen.has(p.id)) count++;
  return count;
}

// Forgets the chosen ids `isHeld(id)` says are no longer in the set.
export function forgetChosen(isHeld) {
  for (const id of chosen) if (!isHeld(id)) chosen.delete(id);
}
