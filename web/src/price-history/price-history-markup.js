// The editor's price history section as markup: a line chart of the sale price over time (SVG) and
// the table of changes, newest first. Pure: text in, markup out.
import { esc, fmtMoment } from '../helpers.js';
import { SALE_PRICE } from '../price-fields.js';
import { formatInUnit, withUnit, UNIT_NAMES } from '../price-unit.js';
import { COMMON, PRICE_HISTORY } from '../interface-texts.js';

// The chart's frame: the drawing's size and the plot area inside it (room for the amounts on the
// right, the dates below).
const WIDTH = 560;
const HEIGHT = 200;
const PLOT = { x: 16, y: 14, width: 440, height: 148 };

// Made once: the axis dates in the Persian calendar and digits.
const faDay = new Intl.DateTimeFormat('fa-IR', { year: 'numeric', month: 'numeric', day: 'numeric' });

// The sale price over time, as { at, amount } points in time order: the price when the product was
// added (or before its first recorded change, at that change's moment), then each change's new
// price. An absent price is left out.
export function salePoints(history, product) {
  const changes = (history?.changes || []).filter((c) => c.field === SALE_PRICE);
  const points = [];
  const first = changes[0];
  const startAmount = first ? first.from : product.price;
  const startAt = history?.addedAt ?? first?.at;
  if (startAt && typeof startAmount === 'number') points.push({ at: startAt, amount: startAmount });
  for (const c of changes) if (typeof c.to === 'number') points.push({ at: c.at, amount: c.to });
  return points;
}

const round = (n) => Math.round(n * 10) / 10;

// The chart of `points` with amounts in `unit`. The drawing names its scale (data-from, data-to:
// the moments at the plot's left and right edges, data-low, data-high: the amounts at its bottom
// and top) and each point its moment and amount, for the hover text and the tap caption.
function chartMarkup(points, unit) {
  const times = points.map((p) => Date.parse(p.at));
  const amounts = points.map((p) => p.amount);
  let [from, to] = [Math.min(...times), Math.max(...times)];
  let [low, high] = [Math.min(...amounts), Math.max(...amounts)];
  // A single moment or a single amount is drawn in the middle of its axis.
  if (from === to) [from, to] = [from - 1, to + 1];
  if (low === high) [low, high] = [low - Math.max(1, Math.abs(low) / 10), high + Math.max(1, Math.abs(high) / 10)];
  const x = (t) => round(PLOT.x + ((t - from) / (to - from)) * PLOT.width);
  const y = (a) => round(PLOT.y + ((high - a) / (high - low)) * PLOT.height);
  // Prices hold until they change: each step runs level, then up or down.
  const path = points.map((p, i) => (i ? `H${x(times[i])}V${y(p.amount)}` : `M${x(times[i])} ${y(p.amount)}`)).join('');
  const circles = points.map((p, i) => {
    const label = PRICE_HISTORY.pointLabel(fmtMoment(new Date(p.at)), formatInUnit(p.amount, unit), UNIT_NAMES[unit]);
    return (
      `<circle class="point" cx="${x(times[i])}" cy="${y(p.amount)}" r="4" tabindex="0" ` +
      `data-label="${esc(label)}"><title>${esc(label)}</title></circle>`
    );
  });
  const right = PLOT.x + PLOT.width;
  const bottom = PLOT.y + PLOT.height;
  const amountLabel = (a, at) =>
    `<text class="axis" x="${right + 6}" y="${at}" dy="0.35em">${formatInUnit(a, unit)}</text>`;
  const dateLabel = (t, anchor, at) =>
    `<text class="axis" x="${at}" y="${bottom + 18}" text-anchor="${anchor}">${faDay.format(new Date(t))}</text>`;
  return (
    `<svg class="price-chart" viewBox="0 0 ${WIDTH} ${HEIGHT}" width="${WIDTH}" height="${HEIGHT}" role="img" ` +
    `aria-label="${esc(withUnit(COMMON.priceNames[SALE_PRICE], unit))}" ` +
    `data-from="${from}" data-to="${to}" data-low="${low}" data-high="${high}">` +
    `<rect class="plot" x="${PLOT.x}" y="${PLOT.y}" width="${PLOT.width}" height="${PLOT.height}"></rect>` +
    amountLabel(high, PLOT.y) +
    amountLabel(low, bottom) +
    dateLabel(from, 'start', PLOT.x) +
    dateLabel(to, 'end', right) +
    `<path class="line" d="${path}"></path>${circles.join('')}</svg>`
  );
}

// What made a change, as the table names it: the source, with the file for an import.
const sourceText = (change) => (change.file ? `${change.source} (${change.file})` : change.source);

const amountCell = (value, unit) => (typeof value === 'number' ? formatInUnit(value, unit) : '-');

// The table of changes, newest first.
function changesTableMarkup(changes, unit) {
  const head = PRICE_HISTORY.tableHeadings(UNIT_NAMES[unit])
    .map((h) => `<th>${esc(h)}</th>`)
    .join('');
  const rows = [...changes]
    .reverse()
    .map(
      (c) =>
        `<tr><td>${esc(fmtMoment(new Date(c.at)))}</td><td>${esc(COMMON.priceNames[c.field] ?? c.field)}</td>` +
        `<td>${amountCell(c.from, unit)}</td><td>${amountCell(c.to, unit)}</td><td>${esc(sourceText(c))}</td></tr>`,
    );
  return `<table class="price-changes"><thead><tr>${head}</tr></thead><tbody>${rows.join('')}</tbody></table>`;
}

// The whole section's content for a product and its history (null for none).
export function historySectionMarkup(history, product, unit) {
  if (!history?.changes?.length) return `<p class="hint">${PRICE_HISTORY.unchanged}</p>`;
  const points = salePoints(history, product);
  const chart = points.length > 1 ? chartMarkup(points, unit) : '';
  return `${chart}<div class="chart-caption" aria-live="polite"></div>${changesTableMarkup(history.changes, unit)}`;
}
