// Reading standard input in the page: the program waits (Asyncify) until the user types a line
// into the page's field (web/page.js); other files are read as usual.
mergeInto(LibraryManager.library, {
  fd_read__deps: ['$SYSCALLS', '$FS', '$Asyncify'],
  fd_read__sig: 'iiiii',
  fd_read: function(fd, iov, iovcnt, pnum) {
    if (fd === 0 && Module.vuroPage) {
      return Asyncify.handleSleep(function(wakeUp) {
        var room = 0;
        for (var i = 0; i < iovcnt; i++) room += HEAP32[(iov >> 2) + i * 2 + 1];
        Module.vuroPage.readInput(room, function(bytes) {
          var done = 0;
          for (var i = 0; i < iovcnt && done < bytes.length; i++) {
            var at = HEAP32[(iov >> 2) + i * 2], length = HEAP32[(iov >> 2) + i * 2 + 1];
            var part = bytes.subarray(done, done + length);
            HEAPU8.set(part, at);
            done += part.length;
          }
          HEAP32[pnum >> 2] = done;
          wakeUp(0);
        });
      });
    }
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      HEAP32[pnum >> 2] = SYSCALLS.doReadv(stream, iov, iovcnt);
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
