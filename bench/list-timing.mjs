// Timing changes of a control in the page (the list's search and filters, a dialog's value
// box), shared by the benchmarks.

export const SAMPLES = 20;

// Times each change from the event to the first paint after it (the next animation frame, then
// a task after that frame).
export async function timeChanges({ id, event, values }) {
  const control = document.getElementById(id);
  const painted = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const times = [];
  for (const value of values) {
    await new Promise((resolve) => setTimeout(resolve, 30));
    const start = performance.now();
    control.value = value;
    control.dispatchEvent(new Event(event, { bubbles: true }));
    await painted();
    times.push(performance.now() - start);
  }
  return times;
}

// Typing a word and taking it back, one character at a time: the list narrows and widens again.
export function keystrokes(samples = SAMPLES) {
  const words = ['lamp', 'ca', 'کابل'];
  const values = [];
  while (values.length < samples) {
    for (const w of words) {
      for (let n = 1; n <= w.length; n++) values.push(w.slice(0, n));
      for (let n = w.length - 1; n >= 0; n--) values.push(w.slice(0, n));
    }
  }
  return values.slice(0, samples);
}
