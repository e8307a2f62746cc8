// Product lists with pictures for the benchmarks, made in the browser.

// Runs in the page (passed to page.evaluate): stores `count` products in place of the stored ones,
// each with its own 20-40 KB JPEG: 48 noise pictures drawn on a canvas, each copy made distinct by
// a comment segment carrying the product's id and `tag` (another tag gives other pictures and
// names, as a different list would have). Resolves with the pictures' smallest and largest size.
export function seedInPage({ count, tag = '' }) {
  const WORDS = [
    'lamp',
    'cable',
    'plug',
    'switch',
    'socket',
    'fan',
    'heater',
    'kettle',
    'iron',
    'mixer',
    'لامپ',
    'کابل',
    'پریز',
    'کلید',
    'سیم',
    'پنکه',
    'بخاری',
    'کتری',
    'اتو',
    'مخلوطکن',
  ];
  const word = (i) => WORDS[i % WORDS.length];
  function noiseJpeg(seed) {
    const side = 220 + (seed % 5) * 12;
    const canvas = document.createElement('canvas');
    canvas.width = side;
    canvas.height = side;
    const ctx = canvas.getContext('2d');
    const image = ctx.createImageData(side, side);
    let x = seed * 2654435761;
    for (let i = 0; i < image.data.length; i += 4) {
      x = (x * 1103515245 + 12345) >>> 0;
      image.data[i] = x & 255;
      image.data[i + 1] = (x >> 8) & 255;
      image.data[i + 2] = (x >> 16) & 255;
      image.data[i + 3] = 255;
    }
    ctx.putImageData(image, 0, 0);
    return atob(canvas.toDataURL('image/jpeg', 0.62).split(',')[1]);
  }
  const pictures = Array.from({ length: 48 }, (_, i) => noiseJpeg(i + 1));
  const withComment = (jpeg, text) => {
    const len = text.length + 2;
    return jpeg.slice(0, 2) + '\xFF\xFE' + String.fromCharCode(len >> 8, len & 255) + text + jpeg.slice(2);
  };
  const records = [];
  for (let i = 1; i <= count; i++) {
    const jpeg = withComment(pictures[i % pictures.length], `product ${i}${tag}`);
    records.push({
      id: i,
      sku: `TR-${(i * 7919) % 100000}`,
      name: `${word(i * 7)} ${word(i * 13 + 1)} مدل ${i}${tag}`,
      description: i % 3 ? `${word(i)} با گارانتی ${i % 24} ماهه` : '',
      category: `دسته ${word(i % 23)} ${i % 23}`,
      price: ((i * 104729) % 90000) * 1000,
      discountPrice: 0,
      status: i % 5 ? 'موجود' : 'ناموجود',
      stock: i % 5 ? 1 : 0,
      url: i % 3 ? `https://shop.example/p/${i}` : '',
      imageName: `p${i}.jpg`,
      imageData: 'data:image/jpeg;base64,' + btoa(jpeg),
      updatedAt: new Date(Date.UTC(2024, 0, 1) + ((i * 7877) % 100000) * 60000).toISOString(),
    });
  }
  const sizes = records.map((r) => (r.imageData.length - 23) * 0.75);
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('tarnelo_v150');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('products', 'readwrite');
      tx.objectStore('products').clear();
      for (const r of records) tx.objectStore('products').put(r);
      tx.oncomplete = () => {
        open.result.close();
        resolve({ minKB: Math.min(...sizes) / 1024, maxKB: Math.max(...sizes) / 1024 });
      };
      tx.onabort = () => reject(tx.error);
    };
  });
}

// Stores `count` pictured products in the page's origin and reloads `page` (the app, its list
// ready) until its counter shows them all: a large pictured set takes a while to load.
export async function reloadWithSeeded(page, count) {
  await page.evaluate(seedInPage, { count });
  await page.reload();
  await page.waitForFunction(
    (n) => document.getElementById('count').textContent === n,
    new Intl.NumberFormat('fa-IR').format(count),
    { timeout: 300000 },
  );
}
