// The middle value of a benchmark's samples (the upper middle of an even count).
export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
