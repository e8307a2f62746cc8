// The output package's archive step: [name, bytes] entries packed by JSZip into one ZIP blob. Kept
// free of any other name, since the compression worker runs this very function from its source.

// Every entry compressed with DEFLATE and dated `date`; `onPercent` hears how far the compression
// has come (0 to 100).
export function zipEntries(Zip, files, date, onPercent) {
  const zip = new Zip();
  for (const [name, bytes] of files) zip.file(name, bytes, { date });
  const options = { type: 'blob', compression: 'DEFLATE' };
  return zip.generateAsync(options, (metadata) => onPercent(metadata.percent));
}
