// A font file that the page holds in pieces (web/generate/cut_faces.cpp cuts them; its index lists
// the file's ranges in order, each as the piece that holds it and its length). A piece holds its
// ranges one after another, in the order of the file. A read gets its bytes from
// the pieces it touches, each fetched (fetchPiece(n), a Uint8Array) the first time it is needed:
// the layer's first look at a face moves the piece of its tables, and each glyph drawn later the
// piece it lies in. Included into each program's JavaScript (--pre-js), and loaded by its tests.
function vuroPiecedFile(ranges, fetchPiece) {
  'use strict';
  var starts = [], pieces = [], within = [], held = {}, fetched = {}, size = 0;
  for (var i = 0; i < ranges.length; i += 2) {
    var holder = ranges[i], length = ranges[i + 1];
    starts.push(size);
    pieces.push(holder);
    within.push(held[holder] || 0);
    held[holder] = (held[holder] || 0) + length;
    size += length;
  }

  function piece(n) {
    return fetched[n] || (fetched[n] = fetchPiece(n));
  }

  // The last range that begins at or before `position`.
  function rangeAt(position) {
    var low = 0, high = starts.length - 1;
    while (low < high) {
      var middle = (low + high + 1) >> 1;
      if (starts[middle] <= position) low = middle;
      else high = middle - 1;
    }
    return low;
  }

  return {
    length: size,
    // Copies up to `length` bytes of the file from `position` into buffer[offset...]; the number
    // copied.
    read: function(buffer, offset, length, position) {
      if (position >= size) return 0;
      length = Math.min(length, size - position);
      var done = 0;
      for (var r = rangeAt(position); done < length; r++) {
        var end = r + 1 < starts.length ? starts[r + 1] : size;
        var from = position + done - starts[r], count = Math.min(length - done, end - starts[r] - from);
        var bytes = piece(pieces[r]);
        buffer.set(bytes.subarray(within[r] + from, within[r] + from + count), offset + done);
        done += count;
      }
      return length;
    },
    // The pieces fetched so far.
    fetched: function() {
      return Object.keys(fetched).map(Number);
    },
  };
}
