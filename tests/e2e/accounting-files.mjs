// A shop's weekly export from its accounting program, and the same list a week later as a
// spreadsheet program saves it, for the import's browser tests and its benchmark.
//
// Week one is written as the accounting program writes it: semicolons, CRLF, the Windows Arabic
// code page (by iconv, so its yeh and kaf are the Arabic letters and its digits ASCII), and the
// stock under "موجودي" as a quantity. Week two is the same list re-saved by a spreadsheet program:
// UTF-8 with its mark, Persian digits in every other code and quantity, names and prices changed,
// the last 20 products gone and 50 new ones at the end.
import { execFileSync } from 'node:child_process';

const toPersian = (text) => String(text).replace(/[0-9]/g, (d) => '۰۱۲۳۴۵۶۷۸۹'[d]);

// The groups, typed with Arabic yeh and kaf as the accounting program keeps them.
export const GROUPS = ['مکمل ويتامين', 'كرم و لوسيون', 'شامپو'];

const HEADER = ['كد كالا', 'نام كالا', 'گروه كالا', 'قيمت فروش', 'موجودي'];

// Product i (from 1): its code, name, group, Rial price and stock in week one and week two.
export function weekProduct(i) {
  return {
    code: String(1000 + i),
    name: `محصول آرايشي شماره ${i}`,
    // Renamed in week two, so that only the code finds the product again.
    nameLater: `محصول آرايشي كد ${i}`,
    group: GROUPS[(i - 1) % GROUPS.length],
    price: 2140000 + (i - 1) * 10000,
    // Every third product costs 60,000 Rial more in week two.
    priceLater: 2140000 + (i - 1) * 10000 + ((i - 1) % 3 === 0 ? 60000 : 0),
    stock: [36, 0, 2, -1][(i - 1) % 4],
    stockLater: [30, 5, 0, -1][(i - 1) % 4],
  };
}

const csvLines = (rows) => rows.map((r) => r.join(';')).join('\r\n') + '\r\n';

// Week one: `count` products, in Windows-1256.
export function weekOneCsv(count) {
  const rows = [HEADER];
  for (let i = 1; i <= count; i++) {
    const p = weekProduct(i);
    rows.push([p.code, p.name, p.group, p.price, p.stock]);
  }
  return execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP1256'], { input: csvLines(rows) });
}

// Week two: the first `count - 20` products and 50 new ones, in UTF-8 with its mark.
export function weekTwoCsv(count) {
  const rows = [HEADER];
  for (let i = 1; i <= count + 50; i++) {
    if (i > count - 20 && i <= count) continue;
    const p = weekProduct(i);
    const digits = i % 2 ? toPersian : String;
    rows.push([digits(p.code), p.nameLater, p.group, p.priceLater, digits(p.stockLater)]);
  }
  return Buffer.from('\uFEFF' + csvLines(rows), 'utf8');
}
