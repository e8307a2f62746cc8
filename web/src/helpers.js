// Small helpers shared by the page's modules: HTML escaping, number formatting, product links,
// failure texts, downloads and picture compression.

const HTML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

// Text safe inside HTML content and inside double- or single-quoted attribute values.
export function esc(s) {
  return (s === null || s === undefined ? '' : String(s)).replace(/[&<>"']/g, (c) => HTML_ESCAPES[c]);
}

// Made once: building a locale formatter per call is many times slower than formatting.
const faNumber = new Intl.NumberFormat('fa-IR');

export function fmt(n) {
  return faNumber.format(Number(n || 0));
}

// An absolute web address for a product link as entered, or "" when there is none.
export function normalizedUrl(u) {
  const text = (u === null || u === undefined ? '' : String(u)).trim();
  if (!text) return '';
  if (/^https?:\/\//i.test(text)) return text;
  return 'https://' + text.replace(/^\/\//, '');
}

// `content` (already HTML) wrapped in a link to the product's page, when it has one.
export function linkWrap(p, content, cls = '') {
  const href = normalizedUrl(p.url);
  if (!href) return content;
  return `<a class="${esc(cls)}" href="${esc(href)}" target="_blank">${content}</a>`;
}

// The error's own text, put after a failure's lead-in: its message, or its name when the message is
// empty (a browser's quota error may carry none), or the value itself as text when it is no error.
export function errorMessage(error) {
  if (error && typeof error === 'object') {
    if (error.message) return String(error.message);
    if (error.name) return String(error.name);
  }
  return String(error);
}

// Offers `data` (text or bytes) to the browser as a download named `name`.
export function downloadBlob(data, name, type) {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), 2000);
}

function readAsDataUrl(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

// Resolves with the decoded picture, or null when the data is not a picture the browser can decode.
function decodePicture(dataUrl) {
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => resolve(null);
    img.src = dataUrl;
  });
}

// The chosen picture scaled down (never up) so that its larger side is at most `max`, as a JPEG
// data URL. Resolves with null when the file is not a decodable picture; rejects when the file
// cannot be read.
export async function compressImage(file, max = 900, quality = 0.82) {
  const img = await decodePicture(await readAsDataUrl(file));
  if (!img) return null;
  let w = img.naturalWidth;
  let h = img.naturalHeight;
  const larger = Math.max(w, h);
  if (larger > max) {
    const k = max / larger;
    w = Math.round(w * k);
    h = Math.round(h * k);
  }
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  // No background is painted: transparent areas come out black in the JPEG.
  canvas.getContext('2d').drawImage(img, 0, 0, w, h);
  return canvas.toDataURL('image/jpeg', quality);
}
