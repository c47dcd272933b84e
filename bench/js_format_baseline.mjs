// Baseline for bench_format: the same display formatting written on a
// JavaScript engine's own conversions (String(x) and Number.prototype.toFixed,
// grouping with the regular expression), over the same mixed set of 65536
// values and settings as BM_FormatMixed. Single-threaded.
// Run: node bench/js_format_baseline.mjs   (prints formats per second)

const ITEMS = 1 << 16;
const MASK64 = (1n << 64n) - 1n;

let state = 20240611n;
function splitMix64() {
  state = (state + 0x9e3779b97f4a7c15n) & MASK64;
  let z = state;
  z = ((z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n) & MASK64;
  z = ((z ^ (z >> 27n)) * 0x94d049bb133111ebn) & MASK64;
  return z ^ (z >> 31n);
}

const view = new DataView(new ArrayBuffer(8));
function mixedValue(kind, a) {
  switch (kind) {
    case 0n: return Number(a % 10000000n) / 10 ** Number((a >> 32n) % 9n);
    case 1n: return Number(a % 1000000000000n);
    case 2n: {
      const exponent = 1023n - 70n + ((a >> 52n) % 141n);
      view.setBigUint64(0, (exponent << 52n) | (a & ((1n << 52n) - 1n)));
      return view.getFloat64(0);
    }
    default: return Number(a % 100000000n) / 100;
  }
}

const DECIMALS = [-1, -1, 0, 2, 4, 8];
const values = new Float64Array(ITEMS);
const decimals = new Int32Array(ITEMS);
const separators = new Uint8Array(ITEMS);
for (let i = 0; i < ITEMS; ++i) {
  const r = splitMix64();
  const a = splitMix64();
  let value = mixedValue(r % 4n, a);
  if ((r >> 8n) & 1n) value = -value;
  values[i] = value;
  decimals[i] = DECIMALS[Number((r >> 16n) % 6n)];
  separators[i] = Number((r >> 24n) & 1n);
}

const GROUPS = /\B(?=(\d{3})+(?!\d))/g;

// The display text, as the calculator defines it.
function fmt(decimalPlaces, thousandsSep, value) {
  if (Number.isNaN(value)) return 'Error';
  let text;
  if (decimalPlaces >= 0) {
    text = value.toFixed(Math.min(decimalPlaces, 20));
  } else if (Number.isInteger(value) && Math.abs(value) < 1e15) {
    text = String(value);
  } else {
    text = String(value);
    if (Number.isInteger(value) && Math.abs(value) < 1e21) text += '.0';
  }
  if (!thousandsSep) return text;
  const parts = text.split('.');
  let sign = '';
  let integer = parts[0];
  if (integer.startsWith('-')) {
    sign = '-';
    integer = integer.slice(1);
  }
  integer = integer.replace(GROUPS, ',');
  return parts.length > 1 ? sign + integer + '.' + parts[1] : sign + integer;
}

// The two conversions alone, without the rules and the grouping.
function convertOnly(decimalPlaces, thousandsSep, value) {
  return decimalPlaces >= 0 ? value.toFixed(decimalPlaces) : String(value);
}

// Formats the whole set 12 times; the first two rounds warm up the JIT.
// Rates by wall time and by the process's CPU time (user + system), the
// latter comparable to Google Benchmark's items_per_second on a busy machine.
function measure(name, format) {
  let sink = 0;
  const wall = [];
  const cpu = [];
  for (let round = 0; round < 12; ++round) {
    const start = process.hrtime.bigint();
    const startCpu = process.cpuUsage();
    for (let i = 0; i < ITEMS; ++i) sink += format(decimals[i], separators[i] === 1, values[i]).length;
    const used = process.cpuUsage(startCpu);
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (round < 2) continue;
    wall.push(ITEMS / seconds);
    cpu.push(ITEMS / ((used.user + used.system) / 1e6));
  }
  const median = (rates) => rates.sort((x, y) => x - y)[rates.length >> 1] / 1e6;
  console.log(`${name}: ${median(cpu).toFixed(2)} M formats/s by CPU time, ` +
              `${median(wall).toFixed(2)} M by wall time (medians of ${wall.length} rounds; ${sink} chars)`);
}

// --dump-input prints the set as "HEXBITS DP SEP" lines for tavlo_format,
// --dump-output the texts; comparing the two checks both sides agree.
const dump = process.argv[2];
if (dump === '--dump-input' || dump === '--dump-output') {
  const lines = [];
  for (let i = 0; i < ITEMS; ++i) {
    view.setFloat64(0, values[i]);
    const bits = view.getBigUint64(0).toString(16).padStart(16, '0');
    lines.push(dump === '--dump-input' ? `${bits} ${decimals[i]} ${separators[i]}`
                                       : fmt(decimals[i], separators[i] === 1, values[i]));
  }
  console.log(lines.join('\n'));
  process.exit(0);
}

console.log(`node ${process.version}, ${ITEMS} items`);
measure('mixed (String/toFixed + rules + grouping)', fmt);
measure('conversions only (String/toFixed)', convertOnly);
