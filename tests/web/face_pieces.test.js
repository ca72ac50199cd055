// The faces in pieces, without a browser: the pieces put together again by the worker's reader
// are the face's file byte for byte, and a read fetches only the pieces that hold its bytes.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { build, pieceIndex, piecedFileReader, piecesOf } from './faces.js';

const index = pieceIndex();
const vuroPiecedFile = piecedFileReader();
const pieceFile = (name, n) => join(build, 'fonts', `${name}-${n}`);

// A reader of the face `name` over its piece files, with the pieces it fetched.
function reader(name) {
  const fetches = [];
  const file = vuroPiecedFile(index[name], (n) => {
    fetches.push(n);
    return new Uint8Array(readFileSync(pieceFile(name, n)));
  });
  return { file, fetches };
}

test('every face of the page is cut, and each piece holds exactly its ranges', () => {
  const faces = readdirSync(join(build, 'page-faces'));
  assert.deepEqual(Object.keys(index).sort(), faces.sort());
  const pieces = new Set(readdirSync(join(build, 'fonts')));
  for (const [name, ranges] of Object.entries(index)) {
    const held = new Map();
    for (let i = 0; i < ranges.length; i += 2) held.set(ranges[i], (held.get(ranges[i]) || 0) + ranges[i + 1]);
    for (const [n, length] of held) {
      assert.equal(statSync(pieceFile(name, n)).size, length, `${name}-${n}`);
      pieces.delete(`${name}-${n}`);
    }
    assert.ok(held.size > 1, `${name} is in one piece`);
  }
  assert.deepEqual([...pieces], [], 'pieces that no index names');
});

test('the pieces read back give each face byte for byte, in one read and in small ones', () => {
  for (const name of Object.keys(index)) {
    const face = readFileSync(join(build, 'page-faces', name));
    const { file } = reader(name);
    assert.equal(file.length, face.length, name);
    const whole = new Uint8Array(face.length + 16);
    assert.equal(file.read(whole, 8, face.length + 100, 0), face.length);
    assert.ok(Buffer.from(whole.subarray(8, 8 + face.length)).equals(face), `${name}: whole read`);
    // Reads of every size FreeType makes, at places spread over the file, across range ends.
    let seed = 12345;
    const next = (n) => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
    for (let k = 0; k < 2000; k++) {
      const position = next(face.length), length = 1 + next(k % 10 === 0 ? 70000 : 600);
      const out = new Uint8Array(length);
      const got = file.read(out, 0, length, position);
      assert.equal(got, Math.min(length, face.length - position));
      assert.ok(Buffer.from(out.subarray(0, got)).equals(face.subarray(position, position + got)),
                `${name}: ${length} bytes at ${position}`);
    }
    assert.equal(file.read(new Uint8Array(4), 0, 4, face.length), 0, 'a read at the end');
  }
});

test('a read fetches the pieces that hold its bytes, each once', () => {
  const name = 'ipam.ttf', ranges = index[name];
  const face = readFileSync(join(build, 'page-faces', name));
  const cases = [[0, 12], [face.length - 40, 40], [face.length / 2, 5000], [3000000, 200000]];
  for (const [start, length] of cases) {
    const { file, fetches } = reader(name);
    file.read(new Uint8Array(length), 0, length, start);
    file.read(new Uint8Array(length), 0, length, start);
    assert.deepEqual(fetches.sort((a, b) => a - b),
                     [...piecesOf(ranges, start, start + length)].sort((a, b) => a - b),
                     `${length} bytes at ${start}`);
  }
});
