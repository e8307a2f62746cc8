// The product's prices, each described once; every table keyed by a price field is made from
// this one (the editor's boxes and the bulk dialog's choices by the page build, the catalogue's
// entries, the workbook's columns, the import's columns and its account). Pure: no DOM, no storage.
//
// A price's texts for a person are in interface-texts.js under its field name: COMMON.priceNames
// (list, editor, bulk dialog), CATALOG.shortPriceNames (the catalogue's "all prices") and
// IMPORT.fieldNames (the import's report). The headings below go into files and are read back by
// the import, so they keep their bytes.
import { isAbsent } from './product.js';

// Each price, in the editor's order (also the order of the workbook's price columns, the template's
// and the import's account):
// - field: the record's field, an amount in Rial;
// - editorBox, bulkBox: the ids of its box in the editor and of its check box in the bulk dialog;
// - catalogRank: its place among the catalogue's "all prices" entries;
// - column: the import layout's name for its column;
// - accepted: the headings the import takes it from, most specific first;
// - exportHeading, templateHeading: the workbook's heading (before the unit) and the template's;
// - legacyColumn: its column in older headerless price lists, when they have it;
// - notSalePrice: a column headed as this price is never read as the sale price; any other
//   price's column gives the sale price as well as its own when no other column names one.
export const PRICE_FIELDS = [
  {
    field: 'price',
    editorBox: 'ePrice',
    bulkBox: 'bpPrice',
    catalogRank: 2,
    column: 'price',
    accepted: ['قیمت فروش', 'قیمت مصرف کننده', 'قیمت مصرف', 'قیمت همکاری', 'قیمت'],
    exportHeading: 'قیمت',
    templateHeading: 'قیمت فروش',
    legacyColumn: 2,
  },
  {
    field: 'discountPrice',
    editorBox: 'eDiscountPrice',
    bulkBox: 'bpDiscount',
    catalogRank: 5,
    column: 'discount',
    accepted: ['قیمت تخفیف دار', 'قیمت تخفیفدار', 'قیمت تخفیف', 'تخفیف دار', 'قیمت ویژه'],
    exportHeading: 'قیمت تخفیفدار',
    templateHeading: 'قیمت تخفیفدار',
    notSalePrice: true,
  },
  {
    field: 'purchasePrice',
    editorBox: 'ePurchasePrice',
    bulkBox: 'bpPurchase',
    catalogRank: 1,
    column: 'purchase',
    accepted: ['قیمت خرید'],
    exportHeading: 'قیمت خرید',
    templateHeading: 'قیمت خرید',
  },
  {
    field: 'wholesalePrice',
    editorBox: 'eWholesalePrice',
    bulkBox: 'bpWholesale',
    catalogRank: 3,
    column: 'wholesale',
    accepted: ['قیمت همکاری'],
    exportHeading: 'قیمت همکاری',
    templateHeading: 'قیمت همکاری',
  },
  {
    field: 'consumerPrice',
    editorBox: 'eConsumerPrice',
    bulkBox: 'bpConsumer',
    catalogRank: 4,
    column: 'consumer',
    accepted: ['قیمت مصرف کننده', 'قیمت مصرفکننده', 'قیمت مصرف'],
    exportHeading: 'قیمت مصرفکننده',
    templateHeading: 'قیمت مصرفکننده',
  },
];

// The sale price: the one the list shows and sorts by, and the one every catalogue mode can show.
export const SALE_PRICE = 'price';

const BY_FIELD = new Map(PRICE_FIELDS.map((p) => [p.field, p]));

// The description of a price field; undefined for any other field.
export const priceField = (field) => BY_FIELD.get(field);

export const isPriceField = (field) => BY_FIELD.has(field);

// Whether a stored price changed from `before` to `after`: an absent price differs from every
// value and equals an absent one; amounts compare as numbers ("10" is 10); a value that is no
// number equals only the same text.
export function priceChanged(before, after) {
  if (isAbsent(before) || isAbsent(after)) return isAbsent(before) !== isAbsent(after);
  const a = Number(before);
  const b = Number(after);
  if (Number.isNaN(a) || Number.isNaN(b)) return String(before) !== String(after);
  return a !== b;
}
