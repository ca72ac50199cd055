// The program's side of the web display (win32/display/web*.cpp), run in a Web Worker that the
// page (web/page.js) starts: the pictures and the console's bytes go to the page as messages; the
// page's pointer, keys and typed lines come back as messages and wait in queues here until the
// program takes them. Included into each program's JavaScript (--pre-js).
(function() {
  'use strict';

  // The font files at the paths the layer looks for them (text/page_face_choice.cpp), in pieces
  // in the page's folder.
  var FONTS = {
    'fonts/DejaVuSans.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
    'fonts/DejaVuSans-Bold.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
    'fonts/DejaVuSansMono.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf',
    'fonts/DejaVuSansMono-Bold.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf',
    'fonts/DejaVuSerif.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf',
    'fonts/DejaVuSerif-Bold.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf',
    'fonts/ipam.ttf': '/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf',
    'fonts/ipamp.ttf': '/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf',
  };
  // A frame of the page's display, in milliseconds: the program's pictures go to the page at most
  // this often.
  var FRAME = 1000 / 60;

  var queue = [], wakeOnInput = null;
  var stdinBytes = [], stdinWaiter = null;
  var framePending = false, lastSent = -Infinity;
  var ended = false;

  // When the run got where, on the page's clock (milliseconds since the page's start), and the
  // time spent fetching font pieces: for measuring where a page spends its time.
  var timings = { scriptAt: 0, codeAt: 0, mainAt: 0, returnedAt: 0, pieces: 0, fetching: 0 };
  var pageOrigin = performance.timeOrigin;
  function pageTime() {
    return performance.now() + performance.timeOrigin - pageOrigin;
  }

  Module.program = self.location.pathname.replace(/^.*\//, '').replace(/\.js$/, '');

  function tell(message, transfer) {
    self.postMessage(message, transfer || []);
  }

  // ---- the screen ----

  function sizeCanvas(width, height) {
    tell({ what: 'size', width: width, height: height });
  }

  function showRows(rgba, width, top, bottom) {
    var rows = rgba.slice(top * width * 4, bottom * width * 4);
    lastSent = performance.now();
    stdout.flush();
    stderr.flush();
    tell({ what: 'rows', rgba: rows, width: width, top: top }, [rows.buffer]);
  }

  function showMinimized(rgba, width, height, title) {
    tell({ what: 'minimized', rgba: rgba, width: width, height: height, title: title }, [rgba.buffer]);
  }

  // Whether a frame's time has passed since the last picture went to the page: a program that
  // draws without ever waiting is shown as it draws.
  function frameDue() {
    return performance.now() - lastSent >= FRAME;
  }

  // Milliseconds until a frame's time has passed since the last picture (0 when it has).
  function untilFrameDue() {
    return Math.max(0, FRAME - (performance.now() - lastSent));
  }

  var nextFrame = typeof requestAnimationFrame === 'function'
                    ? function(f) { requestAnimationFrame(f); }
                    : function(f) { setTimeout(f, Math.max(0, FRAME - (performance.now() - lastSent))); };

  // While the program reads standard input, nothing calls into its code: that wait's stack is not
  // Asyncify's to share (what calls in meanwhile overwrites what the read has yet to use). What
  // the frame or the page asked for meanwhile is done once the read has its line.
  var afterRead = [];

  function whenNotReading(work) {
    if (stdinWaiter) afterRead.push(work);
    else work();
  }

  function requestFrame() {
    if (framePending) return;
    framePending = true;
    nextFrame(function() {
      whenNotReading(function() {
        framePending = false;
        if (!ended) Module._vuro_web_present();
      });
    });
  }

  // When main has returned, what it drew goes to the page at once.
  function programReturned() {
    Module._vuro_web_present();
    timings.returnedAt = pageTime();
    tell({ what: 'returned', timings: timings });
  }

  // ---- input ----

  // A wait with no deadline and nothing queued: what the program drew goes to the page at once,
  // and the page knows the program waits for the user.
  function waitForUser() {
    Module._vuro_web_present();
    tell({ what: 'idle' });
  }

  // Where the page is cross-origin isolated, its input comes through memory the two share: a ring
  // of events that the page writes as they arrive and this side takes (web/page.js has the
  // layout), so that a program sees them whenever it looks, waiting or not. Elsewhere they come
  // as messages, queued when the worker's event loop next runs.
  var RING = { slots: 4096, fields: 6 };
  var ring = null;

  function useSharedInput(buffer) {
    ring = { counts: new Int32Array(buffer, 0, 3), slots: new Float64Array(buffer, 16) };
  }

  function ringWaiting() {
    return ring !== null && Atomics.load(ring.counts, 0) !== ring.counts[1];
  }

  // A take while events wait on the page for room (the flag) tells the page there is some.
  function takeFromRing() {
    var taken = ring.counts[1];
    if (Atomics.load(ring.counts, 0) === taken) return null;
    var at = (taken & (RING.slots - 1)) * RING.fields, f = ring.slots;
    var event = { kind: f[at], x: f[at + 1], y: f[at + 2], button: f[at + 3], key: f[at + 4],
                  time: f[at + 5] - performance.timeOrigin };
    Atomics.store(ring.counts, 1, (taken + 1) | 0);
    if (Atomics.compareExchange(ring.counts, 2, 1, 0) === 1) tell({ what: 'room' });
    return event;
  }

  // When the worker's event loop last ran: a wait that returns to it lets the page's questions
  // and the output's flushes through.
  var lastTurn = performance.now();
  // The longest a program that only sleeps keeps the event loop waiting.
  var LONGEST_BLOCK = 100;

  // Whether a sleep of the program's may block the worker (Atomics.wait on the ring) rather than
  // return to its event loop: where the input is shared, and while the loop ran not long ago. A
  // blocking sleep ends on time to the millisecond, where a timer of the event loop's waits 4 ms
  // at least once timers follow each other.
  function canBlock() {
    return ring !== null && performance.now() - lastTurn < LONGEST_BLOCK;
  }

  // Blocks until the page writes input or `timeout` milliseconds pass; what the program printed
  // goes to the page first, as no timer of the event loop's flushes it meanwhile.
  function blockForInput(timeout) {
    stdout.flush();
    stderr.flush();
    Atomics.wait(ring.counts, 0, ring.counts[1], Math.max(0, timeout));
  }

  function inputOrTimeout(timeout) {
    if (timeout < 0 && !queue.length && !ringWaiting()) waitForUser();
    return new Promise(function(resolve) {
      var timer = null;
      wakeOnInput = function() {
        wakeOnInput = null;
        lastTurn = performance.now();
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (timeout >= 0) timer = setTimeout(wakeOnInput, Math.ceil(timeout));
      if (ring && typeof Atomics.waitAsync === 'function') {
        // Wakes when the count of events written moves past those taken (elsewhere the page's
        // 'wake' does).
        var taken = ring.counts[1];
        var woken = Atomics.waitAsync(ring.counts, 0, taken,
                                      timeout >= 0 ? Math.ceil(timeout) : Infinity);
        // A wait that ended first may be woken meanwhile: the display looks again and waits on.
        var wake = function(how) {
          if (how !== 'timed-out' && wakeOnInput) wakeOnInput();
        };
        if (woken.async) woken.value.then(wake);
        else wake(woken.value);
      }
    });
  }

  function takeInput() {
    return (ring && takeFromRing()) || queue.shift() || null;
  }

  function giveInput() {
    if (!stdinWaiter || !stdinBytes.length) return;
    var waiter = stdinWaiter;
    stdinWaiter = null;
    tell({ what: 'waitingForLine', waiting: false });
    waiter.give(new Uint8Array(stdinBytes.splice(0, waiter.room)));
    var work = afterRead;
    afterRead = [];
    work.forEach(whenNotReading);
  }

  function readInput(room, give) {
    // What the program drew before it asked goes to the page now.
    Module._vuro_web_present();
    stdinWaiter = { room: room, give: give };
    giveInput();
    if (stdinWaiter) tell({ what: 'waitingForLine', waiting: true });
  }

  // Where a named part of the first window is on the canvas ("@close-button"), or null.
  function locate(name) {
    var at = Module._malloc(8);
    var found = Module.ccall('vuro_web_locate', 'boolean', ['string', 'number'], [name, at]);
    var point = found ? { x: HEAP32[at >> 2], y: HEAP32[(at >> 2) + 1] } : null;
    Module._free(at);
    return point;
  }

  var ANSWERS = {
    input: function(message) {
      // The page's clock starts with the page, this one with the worker.
      message.event.time += message.origin - performance.timeOrigin;
      queue.push(message.event);
      if (wakeOnInput) wakeOnInput();
    },
    wake: function() {
      if (wakeOnInput) wakeOnInput();
    },
    line: function(message) {
      stdinBytes.push.apply(stdinBytes, message.bytes);
      giveInput();
    },
    locate: function(message) {
      whenNotReading(function() {
        tell({ what: 'located', id: message.id, point: ended ? null : locate(message.name) });
      });
    },
  };

  // The page's first word: whether the input comes through shared memory. The program starts once
  // it has come and the runtime is ready.
  var ready = { runtime: false, page: false };
  function startWhenReady(which) {
    ready[which] = true;
    if (ready.runtime && ready.page) run();
  }
  ANSWERS.start = function(message) {
    if (message.input) useSharedInput(message.input);
    startWhenReady('page');
  };

  // The program's code comes compiled from the page (web/page.js), which fetches it while this
  // script loads; when the page could not, it is fetched here as usual.
  var receiveCode = null, code, scriptAt = performance.now();
  ANSWERS.code = function(message) {
    code = message;
    pageOrigin = message.origin;
    timings.scriptAt = scriptAt + performance.timeOrigin - pageOrigin;
    timings.codeAt = pageTime();
    if (receiveCode) receiveCode();
  };
  Module.instantiateWasm = function(imports, receiveInstance) {
    receiveCode = function() {
      var instantiated = code.module
                           ? WebAssembly.instantiate(code.module, imports).then(function(instance) {
                               return { instance: instance, module: code.module };
                             })
                           : WebAssembly.instantiateStreaming(fetch(Module.program + '.wasm'), imports);
      instantiated.then(function(result) { receiveInstance(result.instance, result.module); },
                        finish);
    };
    if (code) receiveCode();
    return {};
  };

  self.onmessage = function(e) {
    ANSWERS[e.data.what](e.data);
  };

  // ---- the console ----

  // The bytes of standard output or error, sent to the page (which decodes them) once the
  // program's current stretch of work is over, or every so many bytes.
  function outputStream(stream) {
    var bytes = [], flushPending = false;
    function flush() {
      flushPending = false;
      if (!bytes.length) return;
      tell({ what: 'output', stream: stream, bytes: bytes });
      bytes = [];
    }
    var write = function(byte) {
      if (byte === null) return;
      bytes.push(byte & 0xFF);
      if (bytes.length >= 4096) flush();
      if (!flushPending) {
        flushPending = true;
        setTimeout(flush, 0);
      }
    };
    write.flush = flush;
    return write;
  }

  var stdout = outputStream('stdout'), stderr = outputStream('stderr');

  // ---- the run ----

  function finished(message) {
    if (ended) return;
    stdout.flush();
    stderr.flush();
    ended = true;
    tell(message);
  }

  function exited(status) {
    finished({ what: 'ended', status: status });
  }

  // A piece of a font file, fetched from the page's folder with a synchronous request (which a
  // worker may make): the layer reads its faces as files.
  function fetchPiece(url) {
    var started = performance.now();
    try {
      return fetchPieceNow(url);
    } finally {
      timings.pieces++;
      timings.fetching += performance.now() - started;
    }
  }

  function fetchPieceNow(url) {
    var request = new XMLHttpRequest();
    request.open('GET', new URL(url, self.location.href).href, false);
    request.responseType = 'arraybuffer';
    request.send(null);
    if (request.status !== 200 || !request.response) throw new FS.ErrnoError(29); // EIO
    return new Uint8Array(request.response);
  }

  // A font file at `path` whose reads fetch only the pieces they touch (web/face_pieces.js), so
  // that a page moves only the parts of the faces that its program draws.
  function placePiecedFile(path, url) {
    var name = url.substring(url.lastIndexOf('/') + 1), slash = path.lastIndexOf('/');
    var file = vuroPiecedFile(vuroFacePieces[name], function(n) {
      return fetchPiece(url + '-' + n);
    });
    FS.mkdirTree(path.substring(0, slash));
    var node = FS.createFile(path.substring(0, slash), path.substring(slash + 1),
                             { isDevice: false }, true, false);
    node.contents = file;
    Object.defineProperty(node, 'usedBytes', { get: function() { return file.length; } });
    var ops = Object.assign({}, node.stream_ops);
    ops.read = function(stream, buffer, offset, length, position) {
      return file.read(buffer, offset, length, position);
    };
    node.stream_ops = ops;
  }

  function placeFonts() {
    Object.keys(FONTS).forEach(function(url) { placePiecedFile(FONTS[url], url); });
  }

  // The environment: the screen size from ?screen=WxH in the page's address (which the page gives
  // the worker's), and any VURO_* setting given there (?VURO_TRACE=messages).
  function setEnvironment() {
    var query = new URLSearchParams(self.location.search);
    var screen = query.get('screen');
    if (screen) ENV.VURO_SCREEN = screen;
    query.forEach(function(value, name) {
      if (name.startsWith('VURO_')) ENV[name] = value;
    });
  }

  function run() {
    timings.mainAt = pageTime();
    tell({ what: 'running' });
    try {
      var done = Module.ccall('vuro_web_run', null, ['string'], ['/' + Module.program],
                              { async: true });
      if (done && done.then) done.then(null, finish);
    } catch (e) {
      finish(e);
    }
  }

  // What stopped a run, in words: a failed allocation of the page's own, an error of the
  // program's code, or an exception it threw and did not catch (a bare number otherwise).
  function failure(e) {
    if (e instanceof RangeError) return 'the page ran out of memory (' + e.message + ')';
    if (typeof e === 'number' || typeof e === 'bigint')
      return 'the program threw an exception that it did not catch';
    if (e instanceof WebAssembly.RuntimeError) return 'the program failed (' + e.message + ')';
    return String(e);
  }

  function finish(e) {
    if (e instanceof ExitStatus) return exited(e.status);
    finished({ what: 'failed', why: failure(e) });
  }

  Module.vuroPage = {
    sizeCanvas: sizeCanvas, showRows: showRows, showMinimized: showMinimized,
    requestFrame: requestFrame, frameDue: frameDue, untilFrameDue: untilFrameDue,
    programReturned: programReturned, takeInput: takeInput, inputOrTimeout: inputOrTimeout,
    readInput: readInput, canBlock: canBlock, blockForInput: blockForInput,
  };
  Module.preRun = [].concat(Module.preRun || [], function() {
    FS.init(null, stdout, stderr);
    setEnvironment();
    placeFonts();
  });
  // An exit reached while the program's stack is being brought back from a wait leaves Asyncify
  // as an uncaught ExitStatus, thrown or rejected: it is the end of the run all the same.
  function uncaughtExit(e) {
    var thrown = e.error || e.reason;
    if (!(thrown instanceof ExitStatus)) return;
    e.preventDefault();
    exited(thrown.status);
  }
  self.addEventListener('error', uncaughtExit);
  self.addEventListener('unhandledrejection', uncaughtExit);
  Module.onRuntimeInitialized = function() { startWhenReady('runtime'); };
  Module.onExit = exited;
  // The runtime's own remarks (not the program's output, which is the console's) stay in the
  // browser's console.
  Module.print = function(text) { console.log(text); };
  Module.printErr = function(text) { console.warn(text); };
})();
