// The page's side of the web display: the canvas, the user's pointer and keys, the console panel
// and its input field, and the Run and Stop buttons. The program itself runs in a Web Worker
// (its JavaScript, with web/worker.js), so that the page answers however long it computes: the
// worker sends its pictures and its console's bytes, the page sends the input.
(function() {
  'use strict';

  // The kinds of input_event::kind and pointer_button, in their order.
  var KIND = { move: 0, down: 1, up: 2, close: 3, keyDown: 4, keyUp: 5, restore: 6 };
  var BUTTON = [0, 2, 1]; // DOM button (left, middle, right) to left, right, middle

  var program = Module.program;
  var canvas = document.getElementById('screen');
  var statusLine = document.getElementById('status');
  var consolePanel = document.getElementById('console');
  var inputForm = document.getElementById('stdin-form');
  var inputField = document.getElementById('stdin');
  var runButton = document.getElementById('run');
  var stopButton = document.getElementById('stop');
  var context = null, picture = null;
  var worker = null, decoders = null, located = new Map(), nextLocate = 0;

  function setStatus(text) {
    statusLine.textContent = text;
  }

  // The state of the run that the page shows, and that its tests wait for.
  var page = Module.vuroPage = {
    frames: 0, firstFrameAt: null, ended: false, stopped: false, exitStatus: null, error: null, startedAt: null,
    returnedAt: null, framesAtReturn: null, pictureAt: null, idleAt: null,
    waitingForLine: false, minimized: null, sharedInput: false, codeAt: null, timings: null,
  };

  // ---- the screen ----

  function sizeCanvas(width, height) {
    canvas.width = width;
    canvas.height = height;
    context = canvas.getContext('2d');
    picture = context.createImageData(width, height);
  }

  function showRows(rgba, width, top) {
    var rows = rgba.length / (width * 4);
    if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
    picture.data.set(rgba, top * width * 4);
    context.putImageData(picture, 0, 0, 0, top, width, rows);
    page.frames++;
  }

  // A minimized window, as the layer draws it (its title), in a strip at the canvas's foot: the
  // page has no desktop to keep it, and a click on it brings the window back.
  var minimizedStrip = document.getElementById('minimized');
  var minimizedPicture = minimizedStrip.querySelector('canvas');

  function showMinimized(rgba, width, height, title) {
    page.minimized = width ? title : null;
    minimizedStrip.hidden = !width;
    minimizedPicture.title = title;
    if (!width) return;
    minimizedPicture.width = width;
    minimizedPicture.height = height;
    var context = minimizedPicture.getContext('2d');
    var picture = context.createImageData(width, height);
    picture.data.set(rgba);
    context.putImageData(picture, 0, 0);
  }

  minimizedPicture.addEventListener('click', function(e) {
    push({ kind: KIND.restore, x: 0, y: 0, button: 0, key: 0, time: e.timeStamp });
  });

  // When main has returned, the next frame shows the finished picture.
  function programReturned(m) {
    page.timings = m.timings;
    page.returnedAt = performance.now();
    page.framesAtReturn = page.frames;
    requestAnimationFrame(function() {
      requestAnimationFrame(function() { page.pictureAt = performance.now(); });
    });
  }

  // ---- input ----

  // Where the page is cross-origin isolated, its input reaches the worker through memory the two
  // share, as it arrives: a program that polls the keys in a loop that never waits sees them.
  // Elsewhere it goes as messages, which the worker reads when the program next waits. The
  // shared memory is a ring of events that only the page writes and only the worker takes
  // (web/worker.js reads the same layout): two counts, of events written and of events taken, and
  // a flag that events wait for room, then the slots, each the fields of one event. An event's time is on the common clock
  // (performance.timeOrigin + timeStamp), which the worker turns into its own.
  var RING = { slots: 4096, fields: 6 };
  var ring = null;

  function sharedRing() {
    if (!self.crossOriginIsolated || typeof SharedArrayBuffer !== 'function') return null;
    var buffer = new SharedArrayBuffer(16 + RING.slots * RING.fields * 8);
    return { buffer: buffer, counts: new Int32Array(buffer, 0, 3),
             slots: new Float64Array(buffer, 16), backlog: [] };
  }

  function ringFull() {
    return ((ring.counts[0] - Atomics.load(ring.counts, 1)) | 0) >= RING.slots;
  }

  // Writes what the ring has room for. The rest waits: the flag says so, and the worker's next
  // take clears it and says there is room ('room'). The flag is set before the last look for
  // room, so that a take is either seen by that look or sees the flag.
  function writeRing() {
    for (;;) {
      var wrote = false;
      while (ring.backlog.length && !ringFull()) {
        var e = ring.backlog.shift(), written = ring.counts[0];
        var at = (written & (RING.slots - 1)) * RING.fields;
        ring.slots.set([e.kind, e.x, e.y, e.button, e.key, performance.timeOrigin + e.time], at);
        Atomics.store(ring.counts, 0, (written + 1) | 0);
        wrote = true;
      }
      if (wrote) {
        Atomics.notify(ring.counts, 0);
        // A browser whose worker cannot wait on the count without blocking is woken by a message.
        if (typeof Atomics.waitAsync !== 'function') worker.postMessage({ what: 'wake' });
      }
      if (!ring.backlog.length) return;
      Atomics.store(ring.counts, 2, 1);
      if (ringFull()) return;
    }
  }

  function push(event) {
    if (!worker || page.ended) return;
    if (ring) {
      ring.backlog.push(event);
      writeRing();
    } else {
      worker.postMessage({ what: 'input', event: event, origin: performance.timeOrigin });
    }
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

  // ---- the console ----

  function show(className, text) {
    var span = document.createElement('span');
    span.className = className;
    span.textContent = text;
    consolePanel.appendChild(span);
    consolePanel.scrollTop = consolePanel.scrollHeight;
  }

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

  inputForm.addEventListener('submit', function(e) {
    e.preventDefault();
    var line = inputField.value;
    inputField.value = '';
    show('stdin', line + '\n');
    if (worker && !page.ended)
      worker.postMessage({ what: 'line', bytes: encodeShiftJis(line + '\n') });
  });

  // Where a named part of the first window is on the canvas ("@close-button"), or null: a promise,
  // answered once the program next waits.
  page.locate = function(name) {
    if (!worker || page.ended) return Promise.resolve(null);
    var id = nextLocate++;
    return new Promise(function(resolve) {
      located.set(id, resolve);
      worker.postMessage({ what: 'locate', id: id, name: name });
    });
  };

  // ---- the run ----

  function ended(text) {
    page.ended = true;
    if (worker) worker.terminate();
    worker = null;
    setStatus(text);
    runButton.disabled = false;
    stopButton.disabled = true;
    located.forEach(function(resolve) { resolve(null); });
    located.clear();
  }

  var MESSAGES = {
    size: function(m) { sizeCanvas(m.width, m.height); },
    rows: function(m) { showRows(m.rgba, m.width, m.top); },
    minimized: function(m) { showMinimized(m.rgba, m.width, m.height, m.title); },
    returned: programReturned,
    idle: function() {
      requestAnimationFrame(function() {
        requestAnimationFrame(function() { page.idleAt = page.idleAt || performance.now(); });
      });
    },
    running: function() { setStatus(program + ' is running'); },
    status: function(m) { setStatus(m.text); },
    waitingForLine: function(m) { page.waitingForLine = m.waiting; },
    room: function() { if (ring) writeRing(); },
    output: function(m) {
      show(m.stream, decoders[m.stream].decode(new Uint8Array(m.bytes), { stream: true }));
    },
    located: function(m) {
      var resolve = located.get(m.id);
      located.delete(m.id);
      if (resolve) resolve(m.point);
    },
    ended: function(m) {
      page.exitStatus = m.status;
      ended(program + ' ended with status ' + m.status);
    },
    failed: function(m) {
      page.error = m.why;
      ended(program + ' stopped: ' + m.why);
    },
  };

  // ---- the program's code ----

  // The bytes of a response, unpacked when they are gzip's (the build packs PROGRAM.wasm.gz; a
  // server that sends it with its encoding named has the browser unpack it already).
  function unpacked(body) {
    var reader = body.getReader();
    return reader.read().then(function(first) {
      var whole = new ReadableStream({
        start: function(out) {
          if (first.done) out.close();
          else out.enqueue(first.value);
        },
        pull: function(out) {
          return reader.read().then(function(next) {
            if (next.done) out.close();
            else out.enqueue(next.value);
          });
        },
      });
      var packed = !first.done && first.value[0] === 0x1F && first.value[1] === 0x8B;
      return packed ? whole.pipeThrough(new DecompressionStream('gzip')) : whole;
    });
  }

  // The program's compiled code, fetched and compiled here while the worker's script loads, and
  // kept for the next Run: a promise of a WebAssembly.Module, or of null, when this browser
  // cannot unpack it (the worker then fetches PROGRAM.wasm itself).
  var compiled = null;
  function compiledProgram() {
    if (compiled) return compiled;
    if (typeof DecompressionStream !== 'function' || !WebAssembly.compileStreaming)
      return (compiled = Promise.resolve(null));
    compiled = fetch(program + '.wasm.gz').then(function(response) {
      if (!response.ok) throw new Error(program + '.wasm.gz: ' + response.status);
      return unpacked(response.body);
    }).then(function(code) {
      return WebAssembly.compileStreaming(
        new Response(code, { headers: { 'Content-Type': 'application/wasm' } }));
    }).catch(function(e) {
      console.warn(String(e));
      return null;
    });
    return compiled;
  }

  // Starts the program in a fresh worker; the worker's address carries the page's settings
  // (?screen=WxH, VURO_*).
  function run() {
    Object.assign(page, { ended: false, stopped: false, exitStatus: null, error: null,
                          returnedAt: null, framesAtReturn: null, pictureAt: null,
                          idleAt: null, waitingForLine: false, firstFrameAt: null,
                          startedAt: performance.now() });
    showMinimized(null, 0, 0, '');
    decoders = { stdout: new TextDecoder('shift_jis'), stderr: new TextDecoder('shift_jis') };
    setStatus('Loading ' + program + '…');
    runButton.disabled = true;
    stopButton.disabled = false;
    var code = compiledProgram();
    var started = worker = new Worker(program + '.js' + location.search);
    ring = sharedRing();
    page.sharedInput = ring !== null;
    started.postMessage({ what: 'start', input: ring ? ring.buffer : null });
    code.then(function(module) {
      page.codeAt = performance.now();
      if (worker === started)
        started.postMessage({ what: 'code', module: module, origin: performance.timeOrigin });
    });
    worker.onmessage = function(e) {
      if (!page.ended) MESSAGES[e.data.what](e.data);
    };
    worker.onerror = function(e) {
      e.preventDefault();
      if (!page.ended) ended(program + ' stopped: ' + e.message);
    };
  }

  // Ends the program wherever it is, waiting or computing; the last picture stays.
  function stop() {
    if (!worker || page.ended) return;
    page.stopped = true;
    ended(program + ' stopped');
  }

  runButton.addEventListener('click', function() {
    consolePanel.textContent = '';
    run();
  });
  stopButton.addEventListener('click', stop);
  page.stop = stop;
  run();
})();
