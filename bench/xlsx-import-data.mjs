// The shop and the workbook of the import benchmark, made the same way in Node (the workbook) and
// in the page (the list): `count` products, and a workbook of `count` rows of which half match a
// product by code, a quarter by name (no code) and a quarter are new.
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
  'اصل',
  'درجه یک',
];
const word = (i) => WORDS[i % WORDS.length];

// A stand-in for a compressed picture: distinct base64 text per product, as pictures are.
export function picture(i, bytes) {
  let x = i * 2654435761;
  let text = '';
  while (text.length < (bytes * 4) / 3) {
    x = (x * 1103515245 + 12345) >>> 0;
    text += x.toString(36);
  }
  return 'data:image/jpeg;base64,' + text.slice(0, Math.floor((bytes * 4) / 3));
}

export const PICTURE_KB = 8;

// Every other product carries a picture of PICTURE_KB.
export function shopProducts(count) {
  return Array.from({ length: count }, (_, i) => ({
    id: i + 1,
    sku: `TR-${i + 1}`,
    name: `${word(i * 7)} ${word(i * 13 + 1)} مدل ${i + 1}`,
    description: i % 4 ? `${word(i)} با گارانتی ${i % 24} ماهه` : '',
    category: `دسته ${word(i % 40)} ${i % 40}`,
    price: ((i * 104729) % 900000) * 1000,
    status: i % 5 ? 'موجود' : 'ناموجود',
    stock: i % 5 ? 1 : 0,
    url: i % 3 ? `https://shop.example/p/${i + 1}` : '',
    imageName: i % 2 ? '' : `p${i + 1}.jpg`,
    imageData: i % 2 ? '' : picture(i + 1, PICTURE_KB * 1024),
  }));
}

export const HEADER = ['نام کالا', 'کد کالا', 'توضیحات', 'دستهبندی', 'قیمت فروش', 'وضعیت', 'لینک محصول'];

// The workbook's rows under HEADER. Every third matched product gets a new price and every
// seventh a new status.
export function workbookRows(count) {
  const products = shopProducts(count);
  return products.map((p, i) => {
    const price = i % 3 ? p.price : p.price + 5000;
    const status = i % 7 ? p.status : p.status === 'موجود' ? 'ناموجود' : 'موجود';
    if (i < count / 2) return [p.name, p.sku, p.description, p.category, price, status, p.url];
    if (i < (count * 3) / 4) return [p.name, '', p.description, p.category, price, status, p.url];
    return [`کالای تازه ${i + 1}`, `NEW-${i + 1}`, 'تازه رسیده', p.category, 250000, 'موجود', ''];
  });
}
