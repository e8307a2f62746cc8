// A barcode drawn as vector bars, sized in millimetres for the printed page. Pure.

// One dot of a 203 dpi thermal printer, in mm. A module of a whole number of dots prints every bar
// the same width wherever the label lands on the printer's grid.
export const THERMAL_DOT = 25.4 / 203;

// The widest module, in mm, that fits `count` modules (quiet zones included) into `available` mm:
// three dots (about the standards' nominal width) or two (the smallest they allow, near enough);
// narrower than that only for a code too long for the label.
export function moduleWidth(count, available) {
  for (const dots of [3, 2]) if (count * dots * THERMAL_DOT <= available) return dots * THERMAL_DOT;
  return available / count;
}

// All modules of a barcode: its quiet zones and its bars and spaces.
export const moduleCount = (barcode) => barcode.quiet[0] + barcode.modules.length + barcode.quiet[1];

// The barcode as SVG markup `module` mm a module wide and `height` mm high, quiet zones included:
// one path, a rectangle for each bar, drawn in modules.
export function barcodeSvg(barcode, module, height) {
  const total = moduleCount(barcode);
  const { modules } = barcode;
  let path = '';
  for (let at = 0; at < modules.length;) {
    const end = modules.indexOf('0', at);
    const width = (end < 0 ? modules.length : end) - at;
    path += `M${barcode.quiet[0] + at} 0h${width}v1h-${width}z`;
    at += width;
    const next = modules.indexOf('1', at);
    at = next < 0 ? modules.length : next;
  }
  return (
    `<svg class="barcode" width="${mm(total * module)}" height="${mm(height)}" viewBox="0 0 ${total} 1" ` +
    `preserveAspectRatio="none" shape-rendering="crispEdges"><path d="${path}"/></svg>`
  );
}

// A length in mm for markup, without float noise.
export const mm = (value) => `${Number(value.toFixed(3))}mm`;
