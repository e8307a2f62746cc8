// Light copies of the catalogue's pictures, made in the page when a catalogue is built: a phone
// opening a shared catalogue needs no more than twice the size a picture is shown at. The stored
// pictures stay as they are.
import { scaledPicture } from '../dom.js';

// Shown at half its size or less, a copy at this quality looks no different from one at 0.75; it
// keeps the modern template's cards, the largest pictures, under a fifth of the full catalogue.
const LIGHT_QUALITY = 0.55;

// Maps each distinct stored picture of `products` to its copy at most `side` pixels on its larger
// side; a picture that does not decode, or whose copy would not be smaller, stays as it is.
// `onShare` hears the share of the products done so far (0 to 1).
export async function lightPictures(products, side, onShare = () => {}) {
  const pictures = new Map();
  for (let i = 0; i < products.length; i++) {
    const source = products[i].imageData;
    if (!source || pictures.has(source)) continue;
    const light = await scaledPicture(source, side, LIGHT_QUALITY);
    pictures.set(source, light && light.length < source.length ? light : source);
    onShare((i + 1) / products.length);
  }
  return pictures;
}
