// The page's faces as the tests see them: the index of their pieces (build/web/web-fonts, made by
// web/generate/cut_faces.cpp), the piece reader of the worker (web/face_pieces.js), and where a
// character's glyph lies in a face's file.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { runInNewContext } from 'node:vm';

const root = new URL('../..', import.meta.url).pathname;
export const build = process.env.VURO_WEB_BUILD || join(root, 'build/web');

// { face file name: [piece, length, piece, length, ...] }
export function pieceIndex() {
  const context = {};
  runInNewContext(`${readFileSync(join(build, 'web-fonts/face_pieces_index.js'), 'utf8')}
                   this.index = vuroFacePieces;`, context);
  return context.index;
}

// The worker's reader of a pieced file: vuroPiecedFile(ranges, fetchPiece).
export function piecedFileReader() {
  const context = {};
  runInNewContext(`${readFileSync(join(root, 'web/face_pieces.js'), 'utf8')}
                   this.reader = vuroPiecedFile;`, context);
  return context.reader;
}

// The pieces that hold bytes [start, end) of a file with these ranges.
export function piecesOf(ranges, start, end) {
  const out = new Set();
  for (let i = 0, at = 0; i < ranges.length; at += ranges[i + 1], i += 2) {
    if (at < end && start < at + ranges[i + 1]) out.add(ranges[i]);
  }
  return out;
}

// Where the glyph of `c` lies in a TrueType file (its character map's format 12 subtable):
// { start, end } in the file.
export function glyphRecord(file, c) {
  const u16 = (at) => file.readUInt16BE(at), u32 = (at) => file.readUInt32BE(at);
  const tables = {};
  for (let i = 0; i < u16(4); i++) {
    const entry = 12 + 16 * i;
    tables[file.toString('latin1', entry, entry + 4)] = u32(entry + 8);
  }
  let glyph = null;
  const cmap = tables.cmap;
  for (let i = 0; i < u16(cmap + 2) && glyph === null; i++) {
    const sub = cmap + u32(cmap + 4 + 8 * i + 4);
    if (u16(sub) !== 12) continue;
    for (let g = 0; g < u32(sub + 12); g++) {
      const group = sub + 16 + 12 * g;
      if (c >= u32(group) && c <= u32(group + 4)) glyph = u32(group + 8) + c - u32(group);
    }
  }
  if (glyph === null) throw new Error(`no glyph for U+${c.toString(16)}`);
  const long = u16(tables.head + 50) !== 0;
  const at = (g) => (long ? u32(tables.loca + 4 * g) : 2 * u16(tables.loca + 2 * g));
  return { start: tables.glyf + at(glyph), end: tables.glyf + at(glyph + 1) };
}
