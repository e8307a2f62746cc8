// The page's working set, owned by the page for its whole life and shared by every module.
// Modules read and replace its fields in place (state.products = ...), never copy it.
export const state = {
  // Every product record, in id order after loading; later additions at the end.
  products: [],
  // The records the list shows, in the list's order (the same objects as in products).
  filtered: [],
  // The id of the product open in the editor, or null for a new product.
  editId: null,
  // The store settings.
  appSettings: null,
};
