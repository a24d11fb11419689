// Times adif-parser-ts on an ADIF file. "node parse-adif.js FILE RUNS" prints the best of RUNS
// parses in milliseconds and the number of records found. "node parse-adif.js FILE --serve"
// parses once for every line read from its input and prints that parse's milliseconds and the
// number of records, so that a benchmark can time it between its own runs, under the same load.
'use strict';
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const { AdifParser } = require(path.join(__dirname, '..', '..', 'tests', 'node_modules', 'adif-parser-ts'));

const [file, runs] = process.argv.slice(2);
const text = fs.readFileSync(file, 'latin1');

function parseOnce() {
  const t0 = process.hrtime.bigint();
  const result = AdifParser.parseAdi(text);
  return [Number(process.hrtime.bigint() - t0) / 1e6, result.records.length];
}

if (runs === '--serve') {
  console.log('ready');
  readline.createInterface({ input: process.stdin }).on('line', () => {
    const [ms, records] = parseOnce();
    console.log(`${ms.toFixed(3)} ${records}`);
  });
} else {
  let best = Infinity;
  let records = 0;
  for (let i = 0; i < Number(runs || 3); i++) {
    const [ms, n] = parseOnce();
    records = n;
    if (ms < best) best = ms;
  }
  console.log(`${best.toFixed(3)} ${records}`);
}
