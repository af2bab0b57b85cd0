// What the page's wasm is made of: its biggest functions and the libraries and rooms they
// come from, each by raw bytes and by what it adds to the brotli download (the module
// compressed as publish.mjs compresses it, against the same module with those function
// bodies or data bytes left out), plus the data section's strings, the C++ type names among
// them.
//
//   node tools/web/wasm_weight.mjs [--top 25] build/web-names/program/merge-squad.wasm
// (make web-weight builds that wasm with its function names kept, in build/web-names/,
// and runs this over it.) Without a names section the functions show as fN.
import fs from "node:fs";
import zlib from "node:zlib";
import { promisify } from "node:util";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const top = Number(option("--top", "25"));
const file = args.filter((arg, i) => !arg.startsWith("--") && !(i > 0 && args[i - 1].startsWith("--"))).pop();
if (!file) {
  console.error("usage: node tools/web/wasm_weight.mjs [--top N] FILE.wasm");
  process.exit(2);
}
const wasm = fs.readFileSync(file);

// --- the module's sections, function bodies, names and data segments ---
let at = 8;
const uleb = () => {
  let value = 0;
  let shift = 0;
  let byte;
  do {
    byte = wasm[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return value;
};
const text = () => {
  const length = uleb();
  at += length;
  return wasm.toString("utf8", at - length, at);
};
const skipLimits = () => {
  const flags = uleb();
  uleb();
  if (flags & 1) uleb();
};
const sections = [];
while (at < wasm.length) {
  const id = wasm[at++];
  const length = uleb();
  sections.push({ id, start: at, end: at + length, name: id === 0 ? text() : "" });
  at = sections.at(-1).end;
}
const section = (id) => sections.find((s) => s.id === id);

let importedFunctions = 0;
if (section(2)) {
  at = section(2).start;
  for (let count = uleb(); count > 0; count--) {
    text();
    text();
    const kind = wasm[at++];
    if (kind === 0) {
      uleb();
      importedFunctions++;
    } else if (kind === 1) {
      at++;
      skipLimits();
    } else if (kind === 2) {
      skipLimits();
    } else {
      at += 2;
    }
  }
}

const functions = [];
at = section(10).start;
for (let count = uleb(), index = importedFunctions; count > 0; count--, index++) {
  const length = uleb();
  functions.push({ index, start: at, end: at + length, name: `f${index}` });
  at += length;
}
const names = sections.find((s) => s.id === 0 && s.name === "name");
if (names) {
  const byIndex = new Map(functions.map((f) => [f.index, f]));
  at = names.start;
  text();
  while (at < names.end) {
    const kind = wasm[at++];
    const end = uleb() + at;
    if (kind === 1) {
      for (let count = uleb(); count > 0; count--) {
        const index = uleb();
        const name = text();
        if (byIndex.has(index)) byIndex.get(index).name = name;
      }
    }
    at = end;
  }
}

const segments = [];
if (section(11)) {
  at = section(11).start;
  for (let count = uleb(); count > 0; count--) {
    const flags = uleb();
    if (flags === 2) uleb();
    if (flags !== 1) while (wasm[at++] !== 0x0b);
    const length = uleb();
    segments.push({ start: at, end: at + length });
    at += length;
  }
}

// --- the groups: first match wins ---
// A function belongs to the first group whose pattern its (demangled) name matches, so the
// JSON library's and the file system's template instances count there wherever they sit.
const GROUPS = [
  ["std::filesystem", /filesystem/],
  ["JSON: nlohmann::json (std::map)", /nlohmann.*basic_json<std::__2::map/],
  ["JSON: ordered_json", /nlohmann.*basic_json<nlohmann::json_abi_v3_11_2::ordered_map.*double/],
  ["JSON: the SDK's ordered float type", /nlohmann.*basic_json<nlohmann::json_abi_v3_11_2::ordered_map.*float/],
  ["JSON: shared (number writer, errors)", /nlohmann/],
  ["C++ type information (dynamic_cast, typeid)", /__cxxabiv1|__dynamic_cast|type_info|typeinfo/],
  ["std::function wrappers", /(^|\s)std::__2::__function::/],
  ["printf", /^(printf_core|fmt_fp|pop_arg|vfprintf|__vfprintf_internal|vsnprintf|snprintf|sn_write|vsiprintf|fprintf|printf|__fwritex|out|pad|fmt_[a-z]+|getint|frexpl?|__stdio_write|__towrite|wctomb|wcrtomb|fputs|puts|fwrite|fputc|putc)(\.\d+)?$/],
  ["number reading (strtod)", /^(strtox|scanexp|decfloat|hexfloat|__shgetc|__shlim|__floatscan|strtof|strtod|strtold|__intscan|strtol|strtoul|strtoll|strtoull|copysignl|scalbnl|fmodl)(\.\d+)?$/],
  ["long double arithmetic", /^__(add|sub|mul|div|extend|trunc|fix|float|eq|ne|lt|le|gt|ge|unord|cmp)[a-z]*tf\d*$/],
  ["maths", /^(sinf?|cosf?|tanf?|atanf?|atan2f?|asinf?|acosf?|expf?|exp2f?|logf?|log2f?|log10f?|powf?|fmodf?|hypotf?|roundf?|floorf?|ceilf?|scalbnf?|__rem_pio2f?|__sindf|__cosdf|__tandf|__sin|__cos|__tan|sqrtf?)(\.\d+)?$|^(sin|cos|tan|atan2?|hypot|fmod|pow|exp)\(/],
  ["allocator", /^(emmalloc|malloc|free|calloc|realloc|aligned_alloc|posix_memalign|memalign|claim_more_memory|attempt_allocate|sbrk|create_memory_region|link_to_free_list|unlink_from_free_list|operator new|operator delete)/],
  ["utf8cpp", /utf8::/],
  ["stb", /^stb|stbtt|stbi/],
  ["glm", /^glm::|glm::vec<[^>]*>.*::operator/],
  ["libc++ (other std::)", /^(\w+ )?(\w+::)*std::__2::|^std::/],
  ["tools (driver, watch, page)", /^(\w+ )?(\w+\*? )?tz::quarn::tools::/],
  ["engine (platform)", /^(\w+ )?(\w+\*? )?(byn\$mgfn-shared\$)?(\w+\*? )?tz::quarn::platform::/],
  ["framework", /^(\w+ )?(\w+\*? )?(byn\$mgfn-shared\$)?(\w+\*? )?tz::quarn::framework::/],
  ["game and screens", /^(\w+ )?(\w+\*? )?(byn\$mgfn-shared\$)?(\w+\*? )?tz::quarn::|^Toggle|^ToggleSettings/],
  ["exported entry points", /^(main|ms_\w+|__original_main)$/],
  ["file-local functions (anonymous namespaces)", /\(anonymous namespace\)/],
  ["C library and runtime (other)", /^[A-Za-z_$][\w$.]*$/],
  ["other", /./],
];
const groupOf = (name) => GROUPS.find(([, pattern]) => pattern.test(name))[0];

// --- brotli of the module with some byte ranges left out ---
const brotli = promisify(zlib.brotliCompress);
const compressed = async (buffer) =>
  (await brotli(buffer, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: buffer.length } })).length;
// The published wasm has no names section: compress the module without it.
const shipped = sections.filter((s) => !(s.id === 0));
const without = (ranges) => {
  const sorted = [...ranges].sort((a, b) => a.start - b.start);
  const parts = [];
  for (const s of shipped) {
    let from = s.start;
    for (const r of sorted) {
      if (r.end <= s.start || r.start >= s.end) continue;
      parts.push(wasm.subarray(from, r.start));
      from = r.end;
    }
    parts.push(wasm.subarray(from, s.end));
  }
  return Buffer.concat(parts);
};
const full = await compressed(without([]));
const adds = async (ranges) => full - (await compressed(without(ranges)));

// --- the data section's strings ---
const strings = [];
for (const segment of segments) {
  let start = segment.start;
  for (let i = segment.start; i <= segment.end; i++) {
    if (i === segment.end || wasm[i] === 0) {
      if (i - start >= 4 && wasm.subarray(start, i).every((c) => c >= 0x20 && c < 0x7f))
        strings.push({ start, end: i + 1, text: wasm.toString("latin1", start, i) });
      start = i + 1;
    }
  }
}
// Itanium mangled class names as type_info keeps them (N2tz5quarn...E, 9Something, ...).
// Itanium mangled names as type_info keeps them: a nested name (N...E), or a length and an
// identifier of at least that many characters (9Something, St9exception, PKc...).
const isTypeName = (name) => {
  if (/^(?:P|K)*N[\w$.]+E$/.test(name) && /\d[A-Za-z_]/.test(name)) return true;
  const mangled = /^(?:St|P|K)*(\d+)([A-Za-z_][\w$.]*)$/.exec(name);
  return mangled !== null && Number(mangled[1]) > 0 && Number(mangled[1]) <= mangled[2].length;
};
const typeNames = strings.filter((s) => isTypeName(s.text));

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const row = (label, raw, br, count) =>
  console.log(`${kb(raw).padStart(10)} ${kb(br).padStart(10)} ${String(count ?? "").padStart(6)}  ${label}`);

const rawTotal = shipped.reduce((sum, s) => sum + (s.end - s.start), 0);
console.log(`${file}: ${kb(rawTotal)} raw, ${kb(full)} brotli without its names section; ` +
  `code ${kb(section(10).end - section(10).start)}, data ${kb(section(11) ? section(11).end - section(11).start : 0)}`);

const groups = new Map();
for (const f of functions) {
  const label = groupOf(f.name);
  if (!groups.has(label)) groups.set(label, []);
  groups.get(label).push(f);
}
const dataRows = [
  ["data: C++ type names", typeNames],
  ["data: other strings", strings.filter((s) => !typeNames.includes(s))],
  ["data: all of it", segments],
];
const groupRows = [...groups].map(([label, list]) => [label, list]).concat(dataRows);
const groupFigures = await Promise.all(groupRows.map(async ([label, list]) =>
  [label, list.reduce((sum, r) => sum + r.end - r.start, 0), await adds(list), list.length]));
console.log("\n       raw     brotli  count  group (brotli: what leaving it out takes off)");
for (const [label, raw, br, count] of groupFigures.sort((a, b) => b[1] - a[1])) row(label, raw, br, count);

const biggest = [...functions].sort((a, b) => (b.end - b.start) - (a.end - a.start)).slice(0, top);
const functionFigures = await Promise.all(biggest.map(async (f) => [f, await adds([f])]));
console.log(`\n       raw     brotli         the ${top} biggest functions`);
for (const [f, br] of functionFigures) {
  const name = f.name.length > 140 ? `${f.name.slice(0, 137)}...` : f.name;
  row(`${name}  [${groupOf(f.name)}]`, f.end - f.start, br);
}
