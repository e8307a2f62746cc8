// A QR code as inline SVG markup, made in the page so that a catalogue carrying it needs nothing
// outside itself. Pure: text in, markup out.
import QRCode from 'qrcode/lib/core/qrcode.js';
import SvgTag from 'qrcode/lib/renderer/svg-tag.js';

// Medium error correction and the standard four-module quiet zone keep a small printed code
// readable by a phone camera.
export function qrSvg(text, side) {
  const code = QRCode.create(text, { errorCorrectionLevel: 'M' });
  return SvgTag.render(code, { margin: 4, width: side }).trim();
}
