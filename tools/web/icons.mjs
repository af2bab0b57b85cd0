// The home-screen icons, drawn at build time from the game's own look: a level-1 squad unit
// (its body colour, its head) standing on a slot of the board, on the board's blue, with a
// coin of the level's money. Shapes are drawn by distance to their edges, which gives clean
// anti-aliased edges at any size; the PNG encoder is node's own zlib.
import zlib from "node:zlib";

// The game's colours (board_content.cpp, unit_content.cpp, palettes.cpp, level_content.cpp).
const BOARD = [0.25, 0.32, 0.62];
const SLOT = [0.62, 0.71, 0.98];
const UNIT = hex(0x4fc3f7);
const SKIN = [1.0, 0.86, 0.72];
const COIN = hex(0xffc107);
const COIN_RIM = hex(0xe0a000);

function hex(value) {
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255].map((c) => c / 255);
}

const clamp01 = (v) => Math.min(1, Math.max(0, v));
const length = (x, y) => Math.hypot(x, y);

// The shapes in the 512-unit design space: each a signed distance (negative inside), which
// the PNGs are drawn from, and the same shape as an SVG element.
const num = (v) => String(Math.round(v * 100) / 100);
function circle(cx, cy, r) {
  return { distance: (x, y) => length(x - cx, y - cy) - r, svg: `<circle cx="${num(cx)}" cy="${num(cy)}" r="${num(r)}"` };
}
function roundedRect(x0, y0, width, height, radius) {
  return `<rect x="${num(x0)}" y="${num(y0)}" width="${num(width)}" height="${num(height)}" rx="${num(radius)}"`;
}
function box(cx, cy, halfWidth, halfHeight, radius) {
  return {
    distance: (x, y) => {
      const qx = Math.abs(x - cx) - (halfWidth - radius);
      const qy = Math.abs(y - cy) - (halfHeight - radius);
      return length(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - radius;
    },
    svg: roundedRect(cx - halfWidth, cy - halfHeight, 2 * halfWidth, 2 * halfHeight, radius),
  };
}
function capsule(cx, top, bottom, radius) {
  return {
    distance: (x, y) => length(x - cx, y - Math.min(bottom, Math.max(top, y))) - radius,
    svg: roundedRect(cx - radius, top - radius, 2 * radius, bottom - top + 2 * radius, radius),
  };
}
function ellipse(cx, cy, rx, ry) {
  return {
    distance: (x, y) => (length((x - cx) / rx, (y - cy) / ry) - 1) * Math.min(rx, ry),
    svg: `<ellipse cx="${num(cx)}" cy="${num(cy)}" rx="${num(rx)}" ry="${num(ry)}"`,
  };
}
const everywhere = { distance: () => -1e9, svg: null };

// Light from the upper left: a shape is brighter on that side, as the game's lit meshes are.
// `at(t)` is the colour a fraction t of the way from the lit corner of the shape's reach.
function lit(colour, cx, cy, reach, strength = 0.22) {
  const at = (t) => colour.map((c) => clamp01(c * (1 + strength * (0.5 - clamp01(t)) * 2)));
  return {
    colour: (x, y) => at(0.5 + ((x - cx) + (y - cy)) / (4 * reach)),
    gradient: { x1: cx - reach, y1: cy - reach, x2: cx + reach, y2: cy + reach, at },
  };
}
const flat = (colour) => ({ colour: () => colour });

// Layers from the back, each a shape, a paint and an opacity.
function layers({ maskable }) {
  const s = maskable ? 0.8 : 1;  // a maskable icon keeps its picture in the middle 80 %
  const at = (v) => 256 + (v - 256) * s;
  const size = (v) => v * s;
  const background = maskable ? everywhere : box(256, 256, 256, 256, 112);
  return [
    { shape: background, paint: flat(BOARD) },
    { shape: box(at(256), at(372), size(176), size(66), size(30)), paint: flat(SLOT) },
    { shape: ellipse(at(256), at(380), size(92), size(26)), paint: flat([0.12, 0.16, 0.36]), opacity: 0.45 },
    { shape: capsule(at(256), at(262), at(330), size(66)), paint: lit(UNIT, at(256), at(296), size(66)) },
    { shape: circle(at(256), at(176), size(56)), paint: lit(SKIN, at(256), at(176), size(56), 0.15) },
    { shape: circle(at(392), at(126), size(46)), paint: flat(COIN_RIM) },
    { shape: circle(at(392), at(126), size(34)), paint: lit(COIN, at(392), at(126), size(34), 0.2) },
  ];
}

const cssColour = (colour) => `#${colour.map((c) => Math.round(clamp01(c) * 255).toString(16).padStart(2, "0")).join("")}`;

// The home-screen icon's picture as an SVG of `sizePx` pixels: the loading screen shows it
// without a fetch of its own. A lit paint is a gradient along the light, with stops close
// enough that the colour's clamp at full brightness shows as it does in the PNGs.
export function iconSvg(sizePx = 192) {
  const defs = [];
  const shapes = [];
  for (const layer of layers({ maskable: false })) {
    let fill = cssColour(layer.paint.colour(0, 0));
    const g = layer.paint.gradient;
    if (g) {
      const id = `g${defs.length}`;
      const stops = [0, 0.25, 0.5, 0.75, 1].map((t) => `<stop offset="${t}" stop-color="${cssColour(g.at(t))}"/>`);
      defs.push(`<linearGradient id="${id}" gradientUnits="userSpaceOnUse" x1="${num(g.x1)}" y1="${num(g.y1)}" ` +
        `x2="${num(g.x2)}" y2="${num(g.y2)}">${stops.join("")}</linearGradient>`);
      fill = `url(#${id})`;
    }
    const opacity = layer.opacity === undefined ? "" : ` opacity="${layer.opacity}"`;
    shapes.push(`${layer.shape.svg} fill="${fill}"${opacity}/>`);
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${sizePx}" height="${sizePx}" viewBox="0 0 512 512">` +
    `<defs>${defs.join("")}</defs>${shapes.join("")}</svg>`;
}

function draw(sizePx, options) {
  const rgba = new Uint8Array(sizePx * sizePx * 4);
  const scale = 512 / sizePx;
  const stack = layers(options);
  for (let py = 0; py < sizePx; py++) {
    for (let px = 0; px < sizePx; px++) {
      const x = (px + 0.5) * scale;
      const y = (py + 0.5) * scale;
      let r = 0, g = 0, b = 0, a = 0;
      for (const layer of stack) {
        const coverage = clamp01(0.5 - layer.shape.distance(x, y) / scale) * (layer.opacity ?? 1);
        if (coverage <= 0) continue;
        const [lr, lg, lb] = layer.paint.colour(x, y);
        // "Over", premultiplied.
        r = lr * coverage + r * (1 - coverage);
        g = lg * coverage + g * (1 - coverage);
        b = lb * coverage + b * (1 - coverage);
        a = coverage + a * (1 - coverage);
      }
      const i = (py * sizePx + px) * 4;
      rgba[i] = a > 0 ? Math.round((r / a) * 255) : 0;
      rgba[i + 1] = a > 0 ? Math.round((g / a) * 255) : 0;
      rgba[i + 2] = a > 0 ? Math.round((b / a) * 255) : 0;
      rgba[i + 3] = Math.round(a * 255);
    }
  }
  return png(sizePx, sizePx, rgba);
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "latin1");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An 8-bit RGBA PNG. Each row takes the filter that leaves the smallest residues, the
// usual guess at what deflate packs best.
export function png(width, height, rgba) {
  const stride = width * 4;
  const raw = Buffer.alloc((stride + 1) * height);
  const candidate = new Uint8Array(stride);
  const best = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const row = y * stride;
    let bestCost = Infinity;
    let bestFilter = 0;
    for (let filter = 0; filter < 5; filter++) {
      let cost = 0;
      for (let i = 0; i < stride; i++) {
        const left = i >= 4 ? rgba[row + i - 4] : 0;
        const up = y > 0 ? rgba[row - stride + i] : 0;
        const upLeft = i >= 4 && y > 0 ? rgba[row - stride + i - 4] : 0;
        let predicted = 0;
        if (filter === 1) predicted = left;
        else if (filter === 2) predicted = up;
        else if (filter === 3) predicted = (left + up) >> 1;
        else if (filter === 4) predicted = paeth(left, up, upLeft);
        const value = (rgba[row + i] - predicted) & 255;
        candidate[i] = value;
        cost += value < 128 ? value : 256 - value;
      }
      if (cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        best.set(candidate);
      }
    }
    raw[y * (stride + 1)] = bestFilter;
    raw.set(best, y * (stride + 1) + 1);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// The icons the manifest and index.html name, by file name.
export function drawIcons() {
  return new Map([
    ["icon-192.png", draw(192, { maskable: false })],
    ["icon-512.png", draw(512, { maskable: false })],
    ["icon-maskable-512.png", draw(512, { maskable: true })],
  ]);
}
