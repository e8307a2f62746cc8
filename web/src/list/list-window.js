// The arithmetic of a long list that keeps only the rows near the visible part in the document:
// the list's items stacked at their heights (measured once drawn, estimated before), which items
// a view of the list needs, and the space standing in for the items above and below them. Pure.

// offsets[i] is where item i starts, offsets[n] the height of the whole list.
export function stackOffsets(heights) {
  const offsets = new Float64Array(heights.length + 1);
  for (let i = 0; i < heights.length; i++) offsets[i + 1] = offsets[i] + heights[i];
  return offsets;
}

// The item at height y: the first one above the list, the last one below it.
export function itemAt(offsets, y) {
  let lo = 0;
  let hi = Math.max(0, offsets.length - 2);
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (offsets[mid] <= y) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// The items [start, end) that a view from `top`, `height` high, needs with `margin` more on each
// side, and the space that stands in for the items before (`above`) and after (`below`) them.
export function windowOf(offsets, top, height, margin) {
  const count = offsets.length - 1;
  if (count <= 0) return { start: 0, end: 0, above: 0, below: 0 };
  const start = itemAt(offsets, top - margin);
  const end = Math.min(count, itemAt(offsets, top + height + margin) + 1);
  return { start, end, above: offsets[start], below: offsets[count] - offsets[end] };
}

// The heights of the items: the measured one where there is one, else the mean of the measured
// items of the same kind (rows and headings differ), else that kind's `fallback`.
export function itemHeights(items, measured, fallback) {
  const sum = { row: 0, heading: 0 };
  const count = { row: 0, heading: 0 };
  const known = items.map((item) => {
    const h = measured(item);
    if (h > 0) {
      sum[item.kind] += h;
      count[item.kind] += 1;
    }
    return h;
  });
  const mean = (kind) => (count[kind] ? sum[kind] / count[kind] : fallback[kind]);
  const estimate = { row: mean('row'), heading: mean('heading') };
  return known.map((h, i) => (h > 0 ? h : estimate[items[i].kind]));
}
