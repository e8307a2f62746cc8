// Exporting the list as a workbook: from the product records to the bytes of the file, as the
// toolbar's export does (sorting, worksheet and parts, stored ZIP with CRC-32).
import { performance } from 'node:perf_hooks';
import { workbookParts } from '../web/src/excel/xlsx-export.js';
import { makeZip } from '../web/src/output/zip.js';
import { median } from './median.mjs';

const SIZES = [5000, 10000];
const RUNS = 7;
const GOAL_MS = { 10000: 500 };

const WORDS = [
  'کابل',
  'شارژر',
  'گوشی',
  'قاب',
  'محافظ',
  'صفحه',
  'هدفون',
  'بلندگو',
  'پاوربانک',
  'ساعت',
  'هوشمند',
  'مشکی',
  'سفید',
  'آبی',
  'تایپ سی',
  'لایتنینگ',
  'سامسونگ',
  'شیائومی',
  'اصل',
  'درجه یک',
];
const word = (i) => WORDS[i % WORDS.length];

// A shop's list: 40 categories, names of three to four words, a description on most products,
// a link on two of three, prices from thousands to hundreds of millions of Rial.
function shopProducts(count) {
  return Array.from({ length: count }, (_, i) => ({
    id: i + 1,
    sku: `TR-${(i * 7919) % 100000}`,
    name: `${word(i * 7)} ${word(i * 13 + 1)} ${word(i * 3 + 2)}${i % 2 ? ` مدل ${i}` : ''}`,
    description: i % 4 ? `${word(i)} با گارانتی ${i % 24} ماهه & ارسال رایگان` : '',
    category: `دسته ${word(i % 40)} ${i % 40}`,
    price: ((i * 104729) % 900000) * 1000,
    discountPrice: 0,
    status: i % 5 ? 'موجود' : 'ناموجود',
    stock: i % 5 ? 1 : 0,
    url: i % 3 ? `https://shop.example/p/${i}?ref=list&lang=fa` : '',
    imageName: '',
    imageData: '',
  }));
}

async function exportBytes(products) {
  return new Uint8Array(await makeZip(workbookParts(products)).arrayBuffer());
}

const rows = [];
for (const size of SIZES) {
  const products = shopProducts(size);
  await exportBytes(products); // warm-up: compile the hot paths before timing
  const times = [];
  let bytes = 0;
  for (let run = 0; run < RUNS; run++) {
    const start = performance.now();
    bytes = (await exportBytes(products)).length;
    times.push(performance.now() - start);
  }
  const goal = GOAL_MS[size];
  rows.push({
    products: size,
    'workbook MB': (bytes / 1e6).toFixed(1),
    'median ms': median(times).toFixed(0),
    'best ms': Math.min(...times).toFixed(0),
    'goal ms': goal ?? '-',
    verdict: goal === undefined ? '-' : median(times) <= goal ? 'met' : 'MISSED',
  });
}
console.log(`Excel export, ${RUNS} runs each (Node ${process.version})`);
console.table(rows);
