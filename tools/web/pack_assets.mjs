// Packs the asset folder into the page's data file, which the browser host mounts in place
// of the folder (src/platform/net/asset_pack.hpp has the layout): the page's runtime then
// needs no file system of its own.
//
//   node tools/web/pack_assets.mjs ASSET_DIR OUT_FILE
// The pack is written next to OUT_FILE and renamed into place.
import fs from "node:fs";
import path from "node:path";

import { writeAtomically } from "./write_atomically.mjs";

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error("usage: pack_assets.mjs ASSET_DIR OUT_FILE");
  process.exit(2);
}

// Every regular file under the folder, by its relative name with '/' between folders, in
// name order so that the same folder always makes the same pack.
function filesUnder(dir, prefix = "") {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const name = prefix + entry.name;
    if (entry.isDirectory()) return filesUnder(path.join(dir, entry.name), `${name}/`);
    return entry.isFile() ? [name] : [];
  });
}

const u32 = (value) => {
  const bytes = Buffer.alloc(4);
  bytes.writeUInt32LE(value);
  return bytes;
};
const names = filesUnder(folder).sort();
const contents = names.map((name) => fs.readFileSync(path.join(folder, ...name.split("/"))));
const pack = Buffer.concat([
  Buffer.from("MSAP", "latin1"), u32(names.length),
  ...names.flatMap((name, i) => [u32(Buffer.byteLength(name)), Buffer.from(name), u32(contents[i].length)]),
  ...contents,
]);
try {
  writeAtomically(out, pack);
} catch (error) {
  console.error(`pack_assets: ${out} could not be written: ${error.message}`);
  process.exit(1);
}
