// One share of work done in phases that only ever rises: each phase reports how far it has come
// through its own work (0 to 1), weighted into the whole. Pure.

// Reporters, one per phase weight in `weights`, that tell `report(share)` the whole share (0 to 1)
// whenever it rises.
export function phasedShare(weights, report) {
  const total = weights.reduce((sum, weight) => sum + weight, 0);
  let reached = 0;
  let before = 0;
  return weights.map((weight) => {
    const start = before;
    before += weight;
    return (share) => {
      const whole = (start + weight * Math.min(1, Math.max(0, share))) / total;
      if (whole <= reached) return;
      reached = whole;
      report(whole);
    };
  });
}
