// Every file the page's tools write goes through here: into a temporary file of its own
// (made new, never through a link left in its place), then renamed over the old one, so a
// run that stops half-way keeps the last good file. With `keepSame`, a file that already
// holds the content is left as it is, time stamp and all.
import fs from "node:fs";

export function writeAtomically(file, content, { keepSame = false } = {}) {
  const bytes = typeof content === "string" ? Buffer.from(content) : content;
  if (keepSame && fs.existsSync(file) && fs.readFileSync(file).equals(bytes)) return;
  const temporary = `${file}.${process.pid}.tmp`;
  try {
    fs.writeFileSync(temporary, bytes, { flag: "wx" });
    fs.renameSync(temporary, file);
  } catch (error) {
    fs.rmSync(temporary, { force: true });
    throw error;
  }
}
