// Times adif-parser-ts on an ADIF file: prints the best of N parses in milliseconds and the
// number of records found.
'use strict';
const fs = require('fs');
const path = require('path');
const { AdifParser } = require(path.join(__dirname, '..', '..', 'tests', 'node_modules', 'adif-parser-ts'));

const [file, runs] = process.argv.slice(2);
const text = fs.readFileSync(file, 'latin1');
let best = Infinity;
let records = 0;
for (let i = 0; i < Number(runs || 3); i++) {
  const t0 = process.hrtime.bigint();
  const result = AdifParser.parseAdi(text);
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  records = result.records.length;
  if (ms < best) best = ms;
}
console.log(`${best.toFixed(3)} ${records}`);
