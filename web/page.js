// The page's side of the web display (win32/display/web*.cpp): the canvas, the queue of the
// user's pointer and keys, the console panel and its input field, the fonts, and the program's
// run from main through its exit handlers to the exit status shown on the page.
// Included into each program's JavaScript (--pre-js), where Module is the page's settings.
(function() {
  'use strict';

  // The kinds of input_event::kind and pointer_button, in their order.
  var KIND = { move: 0, down: 1, up: 2, close: 3, keyDown: 4, keyUp: 5, restore: 6 };
  var BUTTON = [0, 2, 1]; // DOM button (left, middle, right) to left, right, middle

  // The font files at the paths the layer looks for them, fetched from the page's folder.
  var FONTS = {
    'fonts/ipam.ttf': '/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf',
    'fonts/DejaVuSans-Bold.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
  };

  var canvas = document.getElementById('screen');
  var statusLine = document.getElementById('status');
  var consolePanel = document.getElementById('console');
  var inputForm = document.getElementById('stdin-form');
  var inputField = document.getElementById('stdin');
  var context = null, picture = null, framePending = false;
  var queue = [], wakeOnInput = null;
  var stdinBytes = [], stdinWaiter = null;

  function setStatus(text) {
    statusLine.textContent = text;
  }

  // ---- the screen ----

  function sizeCanvas(width, height) {
    canvas.width = width;
    canvas.height = height;
    context = canvas.getContext('2d');
    picture = context.createImageData(width, height);
  }

  function showRows(rgba, width, top, bottom) {
    picture.data.set(rgba.subarray(top * width * 4), top * width * 4);
    context.putImageData(picture, 0, 0, 0, top, width, bottom - top);
    Module.vuroPage.frames++;
  }

  // When main has returned, the next frame shows the finished picture.
  function programReturned() {
    Module.vuroPage.returnedAt = performance.now();
    requestAnimationFrame(function() {
      requestAnimationFrame(function() { Module.vuroPage.pictureAt = performance.now(); });
    });
  }

  function requestFrame() {
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(function() {
      framePending = false;
      if (!Module.vuroPage.ended) Module._vuro_web_present();
    });
  }

  // ---- input ----

  function push(event) {
    queue.push(event);
    if (wakeOnInput) wakeOnInput();
  }

  function inputOrTimeout(timeout) {
    return new Promise(function(resolve) {
      var timer = null;
      wakeOnInput = function() {
        wakeOnInput = null;
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (timeout >= 0) timer = setTimeout(wakeOnInput, Math.ceil(timeout));
    });
  }

  // The pointer in canvas pixels, whatever size the page shows the canvas at.
  function canvasPoint(e) {
    var box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((e.clientX - box.left) * canvas.width / box.width),
      y: Math.floor((e.clientY - box.top) * canvas.height / box.height),
    };
  }

  function pointer(kind) {
    return function(e) {
      var at = canvasPoint(e);
      var button = BUTTON[e.button] === undefined ? 0 : BUTTON[e.button];
      if (kind === KIND.down) {
        canvas.focus();
        canvas.setPointerCapture(e.pointerId);
      }
      push({ kind: kind, x: at.x, y: at.y, button: button, key: 0, time: e.timeStamp });
      e.preventDefault();
    };
  }

  // The browser's key codes are the Win32 virtual-key codes, but for a few punctuation keys.
  var KEY_FIXES = { 59: 0xBA, 61: 0xBB, 173: 0xBD };

  function key(kind) {
    return function(e) {
      var code = KEY_FIXES[e.keyCode] || e.keyCode;
      if (!code) return;
      push({ kind: kind, x: 0, y: 0, button: 0, key: code, time: e.timeStamp });
      e.preventDefault();
    };
  }

  canvas.addEventListener('pointerdown', pointer(KIND.down));
  canvas.addEventListener('pointerup', pointer(KIND.up));
  canvas.addEventListener('pointermove', pointer(KIND.move));
  canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  canvas.addEventListener('keydown', key(KIND.keyDown));
  canvas.addEventListener('keyup', key(KIND.keyUp));

  function takeInput() {
    return queue.shift() || null;
  }

  // ---- the console ----

  function outputStream(className) {
    var decoder = new TextDecoder('shift_jis');
    var bytes = [], flushPending = false;
    function flush() {
      flushPending = false;
      if (!bytes.length) return;
      var span = document.createElement('span');
      span.className = className;
      span.textContent = decoder.decode(new Uint8Array(bytes), { stream: true });
      bytes = [];
      consolePanel.appendChild(span);
      consolePanel.scrollTop = consolePanel.scrollHeight;
    }
    var write = function(byte) {
      if (byte === null) return;
      bytes.push(byte & 0xFF);
      if (!flushPending) {
        flushPending = true;
        Promise.resolve().then(flush);
      }
    };
    write.flush = flush;
    return write;
  }

  var stdout = outputStream('stdout'), stderr = outputStream('stderr');

  // Shift-JIS bytes of a typed text; characters the code page lacks become '?'.
  var sjisOf = null;
  function encodeShiftJis(text) {
    if (!sjisOf) {
      sjisOf = new Map();
      var decoder = new TextDecoder('shift_jis');
      for (var lead = 0x81; lead <= 0xFC; lead++) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (var trail = 0x40; trail <= 0xFC; trail++) {
          if (trail === 0x7F) continue;
          var c = decoder.decode(new Uint8Array([lead, trail]));
          if (c.length === 1 && c !== '\uFFFD' && !sjisOf.has(c)) sjisOf.set(c, [lead, trail]);
        }
      }
      for (var b = 0xA1; b <= 0xDF; b++) sjisOf.set(decoder.decode(new Uint8Array([b])), [b]);
    }
    var out = [];
    for (var ch of text) {
      var code = ch.codePointAt(0);
      if (code < 0x80) out.push(code);
      else out.push.apply(out, sjisOf.get(ch) || [0x3F]);
    }
    return out;
  }

  function giveInput() {
    if (!stdinWaiter || !stdinBytes.length) return;
    var waiter = stdinWaiter;
    stdinWaiter = null;
    Module.vuroPage.waitingForLine = false;
    var taken = stdinBytes.splice(0, waiter.room);
    waiter.give(new Uint8Array(taken));
  }

  function readInput(room, give) {
    stdinWaiter = { room: room, give: give };
    giveInput();
    Module.vuroPage.waitingForLine = stdinWaiter !== null;
  }

  inputForm.addEventListener('submit', function(e) {
    e.preventDefault();
    var line = inputField.value;
    inputField.value = '';
    var echo = document.createElement('span');
    echo.className = 'stdin';
    echo.textContent = line + '\n';
    consolePanel.appendChild(echo);
    stdinBytes.push.apply(stdinBytes, encodeShiftJis(line + '\n'));
    giveInput();
  });

  // Where a named part of the first window is on the canvas ("@close-button"), or null.
  function locate(name) {
    var at = Module._malloc(8);
    var found = Module.ccall('vuro_web_locate', 'boolean', ['string', 'number'], [name, at]);
    var point = found ? { x: HEAP32[at >> 2], y: HEAP32[(at >> 2) + 1] } : null;
    Module._free(at);
    return point;
  }

  // ---- the run ----

  function ended(status) {
    if (Module.vuroPage.ended) return;
    stdout.flush();
    stderr.flush();
    Module.vuroPage.ended = true;
    Module.vuroPage.exitStatus = status;
    setStatus(Module.program + ' ended with status ' + status);
  }

  function loadFonts() {
    Object.keys(FONTS).forEach(function(url) {
      var path = FONTS[url];
      addRunDependency(url);
      fetch(url).then(function(response) {
        if (!response.ok) throw new Error(url + ': ' + response.status);
        return response.arrayBuffer();
      }).then(function(data) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(data));
        removeRunDependency(url);
      }).catch(function(error) {
        stderr.flush();
        setStatus('Cannot load the font ' + url + ' (' + error.message + ')');
        removeRunDependency(url);
      });
    });
  }

  // The environment: the screen size from ?screen=WxH in the page's address or the page's
  // settings (else the default), and any VURO_* setting given there (?VURO_TRACE=messages).
  function setEnvironment() {
    var query = new URLSearchParams(location.search);
    var screen = query.get('screen') || Module.screen;
    if (screen) ENV.VURO_SCREEN = screen;
    query.forEach(function(value, name) {
      if (name.startsWith('VURO_')) ENV[name] = value;
    });
  }

  function run() {
    setStatus(Module.program + ' is running');
    Module.vuroPage.startedAt = performance.now();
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
    if (e instanceof ExitStatus) return ended(e.status);
    stderr.flush();
    var why = failure(e);
    setStatus(Module.program + ' stopped: ' + why);
    Module.vuroPage.ended = true;
    Module.vuroPage.error = why;
  }

  Module.vuroPage = {
    sizeCanvas: sizeCanvas, showRows: showRows, requestFrame: requestFrame,
    programReturned: programReturned, takeInput: takeInput, locate: locate, inputOrTimeout: inputOrTimeout, readInput: readInput,
    frames: 0, ended: false, exitStatus: null, startedAt: null, returnedAt: null, pictureAt: null,
    waitingForLine: false,
  };
  Module.preRun = [].concat(Module.preRun || [], function() {
    FS.init(null, stdout, stderr);
    setEnvironment();
    loadFonts();
  });
  // An exit reached while the program's stack is being brought back from a wait leaves Asyncify
  // as an uncaught ExitStatus, thrown or rejected: it is the end of the run all the same.
  function uncaughtExit(e) {
    var thrown = e.error || e.reason;
    if (!(thrown instanceof ExitStatus)) return;
    e.preventDefault();
    ended(thrown.status);
  }
  window.addEventListener('error', uncaughtExit);
  window.addEventListener('unhandledrejection', uncaughtExit);
  Module.onRuntimeInitialized = run;
  Module.onExit = ended;
  Module.print = function(text) { consolePanel.append(text + '\n'); };
  Module.printErr = function(text) { console.warn(text); };
})();
