// Reads the files the program exports with independent readers and prints what they read as
// JSON: "adif FILE" gives {header, records} from adif-parser-ts, "tcadif FILE" {header, qsos}
// from the strict reader tcadif (it refuses a value outside the ADIF enumerations), "csv FILE"
// the rows of csv-parse, "csv-strict FILE" the rows of csv-parse with every relaxation off (a
// WWFF file's closing "EOF" line is checked and left out, since it has no columns). A file a
// reader refuses ends the script with an error. Files are Windows-1252, one byte per character.
'use strict';
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const { parse } = require('csv-parse/sync');
const { ADIF } = require('tcadif');

// Bytes 0x80 to 0x9F of Windows-1252; the five unassigned ones stay C1 controls. Node's own
// decoder for this label reads those bytes as Latin-1.
const HIGH = [0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
  0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178];

function readCp1252(path) {
  let text = '';
  for (const b of fs.readFileSync(path)) {
    text += String.fromCharCode(b >= 0x80 && b <= 0x9F ? HIGH[b - 0x80] : b);
  }
  return text;
}

const [kind, path] = process.argv.slice(2);
let result;
if (kind === 'adif') {
  result = AdifParser.parseAdi(readCp1252(path));
} else if (kind === 'tcadif') {
  result = ADIF.parse(readCp1252(path)).toObject();
} else if (kind === 'csv') {
  result = parse(readCp1252(path), { relax_column_count: true });
} else if (kind === 'csv-strict') {
  let text = readCp1252(path);
  if (text.endsWith('\r\nEOF')) {
    text = text.slice(0, -'EOF'.length);
  }
  result = parse(text, { relax_column_count: false, relax_quotes: false, skip_empty_lines: false });
} else {
  console.error('usage: read-exports.js adif|tcadif|csv|csv-strict FILE');
  process.exit(2);
}
process.stdout.write(JSON.stringify(result));
