// Reads the pixels of a non-interlaced PNG as RGB(A) bytes: the 8-bit RGB or
// RGBA a canvas encodes, and the palette pictures of 1 to 8 bits a pixel the
// native game writes.
import zlib from 'node:zlib';

export function readPng(buffer) {
  let at = 8, width = 0, height = 0, type = 0, depth = 8, palette = null;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const name = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      depth = body[8]; type = body[9];
      if (body[12] !== 0) throw new Error('an interlaced PNG');
    } else if (name === 'PLTE') palette = body;
    else if (name === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const samples = { 2: 3, 3: 1, 6: 4 }[type];
  if (!samples || (type !== 3 && depth !== 8)) throw new Error(`PNG colour type ${type}/${depth}`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = Math.ceil(width * samples * depth / 8);
  const step = Math.max(1, samples * depth / 8); // the bytes of the pixel to the left
  const lines = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= step ? lines[y * stride + x - step] : 0;
      const b = y > 0 ? lines[(y - 1) * stride + x] : 0;
      const c = x >= step && y > 0 ? lines[(y - 1) * stride + x - step] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      lines[y * stride + x] = v & 255;
    }
  }
  if (type !== 3) return { width, height, channels: samples, pixels: lines };
  const pixels = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const bit = x * depth;
      const byte = lines[y * stride + (bit >> 3)];
      const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(pixels, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  return { width, height, channels: 3, pixels };
}

// An 8-bit RGB PNG of `pixels` (3 bytes a pixel, row by row).
export function writePng(width, height, pixels) {
  const crcTable = new Int32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });
  const crc = (bytes) => {
    let c = -1;
    for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ -1) >>> 0;
  };
  const chunk = (name, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(name, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const lines = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; ++y)
    pixels.copy(lines, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(lines)), chunk('IEND', Buffer.alloc(0))]);
}
