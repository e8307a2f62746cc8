// The columns the import reads, one entry per record field, in the order the template writes them
// and the import's account lists a row's changes; the prices' entries are made from the price
// description. The layout, the merge, the account, the template and the workbook export all read
// this table. Pure: no DOM, no storage.
//
// Each column:
// - field: the record's field it feeds; column: the layout's name for it;
// - accepted: the headings it is recognised by, most specific first (the order decides between
//   columns);
// - templateHeading, exportHeading: its heading in the import template (none when the template has
//   no such column) and in our own workbook;
// - legacyColumn: its column in older headerless price lists, -1 when they have none;
// - kind: "text" is written as its cell's trimmed text whenever the column is there, "price" is
//   read as an amount, "own" has a rule of its own in the merge.
// The headings go into files and are read back, so they keep their bytes.
import { PRICE_FIELDS } from '../price-fields.js';

const priceColumn = (p) => ({
  field: p.field,
  column: p.column,
  accepted: p.accepted,
  templateHeading: p.templateHeading,
  exportHeading: p.exportHeading,
  legacyColumn: p.legacyColumn ?? -1,
  kind: 'price',
});

export const IMPORT_COLUMNS = [
  {
    field: 'name',
    column: 'name',
    accepted: ['نام کالا', 'نام محصول', 'عنوان محصول', 'محصول', 'کالا', 'شرح کالا', 'نام'],
    templateHeading: 'نام کالا',
    exportHeading: 'نام کالا',
    legacyColumn: 3,
    kind: 'own',
  },
  {
    field: 'sku',
    column: 'code',
    accepted: ['کد کالا', 'مدل کالا', 'مدل', 'sku', 'کد'],
    templateHeading: 'کد کالا',
    exportHeading: 'کد یا مدل',
    legacyColumn: -1,
    kind: 'own',
  },
  {
    field: 'description',
    column: 'description',
    accepted: ['توضیحات', 'شرح', 'شرح کالا', 'مشخصات', 'description'],
    templateHeading: 'توضیحات',
    exportHeading: 'توضیحات',
    legacyColumn: -1,
    kind: 'text',
  },
  {
    field: 'category',
    column: 'category',
    accepted: ['دسته بندی', 'دستهبندی', 'دسته', 'گروه', 'گروه کالا'],
    templateHeading: 'دستهبندی',
    exportHeading: 'دستهبندی',
    legacyColumn: 4,
    kind: 'own',
  },
  ...PRICE_FIELDS.map(priceColumn),
  {
    // A cost in a currency, an amount in its rate's unit (no Rial amount, so no price column).
    field: 'costAmount',
    column: 'costAmount',
    accepted: ['مبلغ ارزی'],
    templateHeading: null,
    exportHeading: 'مبلغ ارزی',
    legacyColumn: -1,
    kind: 'own',
  },
  {
    // The name of the rate the cost is in.
    field: 'costRate',
    column: 'costRate',
    accepted: ['نرخ ارز'],
    templateHeading: null,
    exportHeading: 'نرخ ارز',
    legacyColumn: -1,
    kind: 'text',
  },
  {
    field: 'status',
    column: 'status',
    accepted: ['وضعیت موجودی', 'وضعیت', 'موجودی', 'موجود'],
    templateHeading: 'وضعیت',
    exportHeading: 'وضعیت',
    legacyColumn: 0,
    kind: 'own',
  },
  {
    // The number in stock, as an accounting program exports it. Read from the availability column
    // when that column holds only numbers and is not headed as a status, else from a column of its
    // own; the availability then follows it.
    field: 'quantity',
    column: 'quantity',
    accepted: ['موجودی'],
    templateHeading: null,
    exportHeading: 'موجودی',
    legacyColumn: -1,
    kind: 'own',
  },
  {
    field: 'url',
    column: 'link',
    accepted: ['لینک محصول', 'لینک', 'url', 'آدرس'],
    templateHeading: 'لینک محصول',
    exportHeading: 'لینک محصول',
    legacyColumn: 5,
    kind: 'own',
  },
];

const BY_FIELD = new Map(IMPORT_COLUMNS.map((c) => [c.field, c]));

// The entry of a record field.
export const importColumn = (field) => BY_FIELD.get(field);

// The columns of one kind.
export const columnsOfKind = (kind) => IMPORT_COLUMNS.filter((c) => c.kind === kind);
