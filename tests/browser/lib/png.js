// PNG reading and writing for screenshot comparison: 8-bit grey, grey+alpha, RGB, RGBA and
// palette images, not interlaced (what Chromium and our renderer write), always to RGBA.
'use strict';

const zlib = require('node:zlib');

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function decode(buf) {
  if (buf.length < 8 || !buf.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  let width = 0, height = 0, depth = 0, colour = 0, interlace = 0, palette = null, trns = null;
  const idat = [];
  for (let off = 8; off + 8 <= buf.length;) {
    const len = buf.readUInt32BE(off);
    const type = buf.toString('latin1', off + 4, off + 8);
    const data = buf.subarray(off + 8, off + 8 + len);
    off += 12 + len;
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      colour = data[9];
      interlace = data[12];
    } else if (type === 'PLTE') palette = data;
    else if (type === 'tRNS') trns = data;
    else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
  }
  if (depth !== 8 || interlace !== 0 || !(colour in CHANNELS)) {
    throw new Error(`PNG form not read here (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
  }
  const ch = CHANNELS[colour];
  const stride = width * ch;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  if (raw.length < (stride + 1) * height) throw new Error('PNG image data is cut short');
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = px.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? px.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= ch ? row[i - ch] : 0;
      const b = up ? up[i] : 0;
      const c = up && i >= ch ? up[i - ch] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`PNG row filter ${filter} is unknown`);
      row[i] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const s = px.subarray(i * ch, i * ch + ch);
    const o = i * 4;
    if (colour === 0 || colour === 4) {
      rgba[o] = rgba[o + 1] = rgba[o + 2] = s[0];
      rgba[o + 3] = colour === 4 ? s[1] : 255;
    } else if (colour === 3) {
      rgba[o] = palette[s[0] * 3];
      rgba[o + 1] = palette[s[0] * 3 + 1];
      rgba[o + 2] = palette[s[0] * 3 + 2];
      rgba[o + 3] = trns && s[0] < trns.length ? trns[s[0]] : 255;
    } else {
      rgba[o] = s[0];
      rgba[o + 1] = s[1];
      rgba[o + 2] = s[2];
      rgba[o + 3] = colour === 6 ? s[3] : 255;
    }
  }
  return { width, height, rgba };
}

const CRC_TABLE = (() => {
  const t = new Int32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c;
  }
  return t;
})();

function crc32(buf) {
  let c = -1;
  for (let i = 0; i < buf.length; ++i) c = CRC_TABLE[(c ^ buf[i]) & 255] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function encode({ width, height, rgba }) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([SIGNATURE, chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// The render tests' rule: a pixel differs when any channel is off by more than `tolerance`.
// The picture shows differing pixels red over a faded copy of the expected image.
function compare(expected, actual, tolerance) {
  const sameSize = expected.width === actual.width && expected.height === actual.height;
  if (!sameSize) return { sameSize, differing: 0, share: 1, meanAbs: 255, picture: null };
  const n = expected.width * expected.height;
  const out = Buffer.alloc(n * 4);
  let differing = 0, sumAbs = 0;
  for (let i = 0; i < n; ++i) {
    let off = false;
    for (let c = 0; c < 4; ++c) {
      const d = Math.abs(expected.rgba[i * 4 + c] - actual.rgba[i * 4 + c]);
      if (c < 3) sumAbs += d;
      off = off || d > tolerance;
    }
    if (off) {
      ++differing;
      out[i * 4] = 255;
      out[i * 4 + 3] = 255;
    } else {
      for (let c = 0; c < 3; ++c) out[i * 4 + c] = (expected.rgba[i * 4 + c] >> 2) + 160;
      out[i * 4 + 3] = 255;
    }
  }
  return {
    sameSize, differing, share: differing / n, meanAbs: sumAbs / (3 * n),
    picture: { width: expected.width, height: expected.height, rgba: out },
  };
}

// Copies the pixels of `rect` [x, y, w, h] (clipped to the picture) from `from` into `to`.
function copyRect(from, to, [x, y, w, h]) {
  const x0 = Math.max(0, Math.floor(x)), y0 = Math.max(0, Math.floor(y));
  const x1 = Math.min(from.width, Math.ceil(x + w)), y1 = Math.min(from.height, Math.ceil(y + h));
  for (let j = y0; j < y1; ++j) from.rgba.copy(to.rgba, (j * to.width + x0) * 4, (j * from.width + x0) * 4, (j * from.width + x1) * 4);
}

module.exports = { decode, encode, compare, copyRect };
