// The list's small pictures: a product's picture scaled down to the list's largest picture box
// (twice the box a laptop's window shows), as a WebP data URL (it keeps transparency) of a few
// kilobytes.

// The longer side of a thumbnail, in pixels.
const SIDE = 64;
const QUALITY = 0.8;

function asDataUrl(blob) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(blob);
  });
}

// The thumbnail of the picture the data URL `picture` holds; "" when the browser cannot decode it
// (the list then shows no picture until the products are read).
export async function thumbnailOf(picture) {
  try {
    const image = new Image();
    image.src = picture;
    await image.decode();
    const scale = Math.min(1, SIDE / Math.max(image.naturalWidth, image.naturalHeight));
    const width = Math.max(1, Math.round(image.naturalWidth * scale));
    const height = Math.max(1, Math.round(image.naturalHeight * scale));
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    context.imageSmoothingQuality = 'high';
    context.drawImage(image, 0, 0, width, height);
    return await asDataUrl(await canvas.convertToBlob({ type: 'image/webp', quality: QUALITY }));
  } catch {
    return '';
  }
}
