// The page-side half of the browser backend: text through a 2D canvas and the packaged web font, sound
// through Web Audio, links in a new tab. Linked into the program with --js-library.
var TgWebGlue = {
  $TG: {
    family: '"TollgroveText", sans-serif',
    canvas: null,
    ctx: null,
    audio: undefined,
    clips: [null],
    // What the page's tests read: the audio context's state and how many plays were heard or dropped.
    sound: {state: 'none', plays: 0, dropped: 0},
    context: function() {
      if (!TG.ctx) {
        TG.canvas = document.createElement('canvas');
        TG.canvas.width = TG.canvas.height = 1;
        TG.ctx = TG.canvas.getContext('2d');
      }
      return TG.ctx;
    },
    font: function(size) { return 'bold ' + size + 'px ' + TG.family; },
    // The width a line's image needs: its advance, or the ink where a last letter reaches past it.
    width: function(m) { return Math.max(Math.round(m.width), Math.ceil(m.actualBoundingBoxRight || 0)); },
    lineMetrics: function(ctx, size) {
      var m = ctx.measureText('Ag');
      // The font's own ascent and descent, as the desktop backend reads them; guesses where a browser
      // does not report them.
      var ascent = Math.ceil(m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : size * 0.93);
      var descent = Math.ceil(m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : size * 0.24);
      return {ascent: ascent, height: ascent + descent};
    },
    audioContext: function() {
      if (TG.audio !== undefined) return TG.audio;
      var Context = window.AudioContext || window.webkitAudioContext;
      TG.audio = null;
      if (!Context) return null;
      try { TG.audio = new Context(); } catch (e) { return null; }
      window.tgSound = TG.sound;
      TG.sound.state = TG.audio.state;
      TG.audio.onstatechange = function() { TG.sound.state = TG.audio.state; };
      // Browsers start a page's audio only from a user gesture: resume at the first one.
      var events = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'];
      var unlock = function() {
        if (TG.audio.state !== 'suspended') {
          events.forEach(function(e) { window.removeEventListener(e, unlock, true); });
          return;
        }
        TG.audio.resume();
      };
      events.forEach(function(e) { window.addEventListener(e, unlock, true); });
      return TG.audio;
    },
  },

  tg_canvas_rect: function(selectorPtr, leftPtr, topPtr, widthPtr, heightPtr) {
    var canvas = document.querySelector(UTF8ToString(selectorPtr));
    var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64[leftPtr >> 3] = r.left;
    HEAPF64[topPtr >> 3] = r.top;
    HEAPF64[widthPtr >> 3] = r.width;
    HEAPF64[heightPtr >> 3] = r.height;
  },

  tg_back_button_start__deps: ['$TG'],
  tg_back_button_start: function() {
    TG.backPresses = 0;
    // Only an installed app: in a browser tab, back must still leave the page.
    var standalone = window.matchMedia('(display-mode: standalone)').matches || navigator.standalone === true;
    if (!standalone || !window.history || !history.pushState) return;
    history.pushState({tollgrove: 'back'}, '');
    window.addEventListener('popstate', function() {
      TG.backPresses++;
      history.pushState({tollgrove: 'back'}, '');
    });
  },

  tg_back_button_presses__deps: ['$TG'],
  tg_back_button_presses: function() {
    var n = TG.backPresses || 0;
    TG.backPresses = 0;
    return n;
  },

  tg_text_font_ready__deps: ['$TG', '$FS'],
  tg_text_font_ready: function(pathPtr) {
    if (TG.fontState === undefined) {
      TG.fontState = 'loading';
      var path = UTF8ToString(pathPtr);
      var done = function(error) {
        if (error) console.warn('warning: [WebBackend] The font ' + path + ' could not be loaded: ' + error);
        TG.fontState = 'ready';
        performance.mark('tg-font-ready');
        if (window.tgWake) window.tgWake();
      };
      try {
        var bytes = FS.readFile(path);
        var face = new FontFace('TollgroveText', bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length),
                                {weight: 'bold'});
        document.fonts.add(face);
        face.load().then(function() { done(); }, function(e) { done(e); });
      } catch (e) {
        done(e);
      }
    }
    return TG.fontState === 'ready' ? 1 : 0;
  },

  tg_text_metrics__deps: ['$TG'],
  tg_text_metrics: function(size, heightPtr, ascentPtr) {
    var ctx = TG.context();
    ctx.font = TG.font(size);
    var m = TG.lineMetrics(ctx, size);
    HEAP32[heightPtr >> 2] = m.height;
    HEAP32[ascentPtr >> 2] = m.ascent;
  },

  tg_text_width__deps: ['$TG'],
  tg_text_width: function(ptr, length, size) {
    var ctx = TG.context();
    ctx.font = TG.font(size);
    return TG.width(ctx.measureText(UTF8ToString(ptr, length)));
  },

  tg_text_upload__deps: ['$TG'],
  tg_text_upload: function(ptr, length, size, width, height) {
    var text = UTF8ToString(ptr, length);
    if (!text || width <= 0 || height <= 0) return 0;
    var ctx = TG.context();
    TG.canvas.width = width;  // also clears the canvas and resets its state
    TG.canvas.height = height;
    ctx.font = TG.font(size);
    var line = TG.lineMetrics(ctx, size);
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(text, 0, line.ascent);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, TG.canvas);
    return 1;
  },

  tg_audio_start__deps: ['$TG'],
  tg_audio_start: function() { TG.audioContext(); },

  tg_audio_create__deps: ['$TG'],
  tg_audio_create: function(ptr, frames, rate, channels) {
    var ctx = TG.audioContext();
    if (!ctx) return 0;
    var buffer;
    try { buffer = ctx.createBuffer(channels, frames, rate); } catch (e) { return 0; }
    var base = ptr >> 1;
    for (var c = 0; c < channels; ++c) {
      var data = buffer.getChannelData(c);
      for (var i = 0; i < frames; ++i) data[i] = HEAP16[base + i * channels + c] / 32768;
    }
    TG.clips.push(buffer);
    return TG.clips.length - 1;
  },

  tg_audio_play__deps: ['$TG'],
  tg_audio_play: function(clip, volume) {
    var ctx = TG.audio;
    var buffer = TG.clips[clip];
    if (!ctx || !buffer || ctx.state !== 'running') {
      TG.sound.dropped++;
      return;
    }
    TG.sound.plays++;
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(ctx.destination);
    source.start();
  },

  tg_frame_done: function(ms, drew) {
    var perf = window.tgPerf || (window.tgPerf = {work: [], stamps: [], drew: [], firstFrameMs: null});
    if (perf.firstFrameMs === null && drew) {
      perf.firstFrameMs = performance.now();
      // Shown with the frame it draws: the browser puts both on the screen together.
      var canvas = document.getElementById('canvas');
      if (canvas) canvas.classList.remove('starting');
    }
    if (perf.work.length < 100000) {
      perf.work.push(ms);
      perf.stamps.push(performance.now());
      perf.drew.push(drew ? 1 : 0);
    }
  },

  tg_loop_start__deps: ['$TG'],
  tg_loop_start: function() {
    var loop = window.tgLoop = {callbacks: 0, frame: 0, timer: 0, stopped: false};
    var request = function() {
      if (loop.stopped) return;
      if (loop.timer) {
        clearTimeout(loop.timer);
        loop.timer = 0;
      }
      if (!loop.frame) loop.frame = requestAnimationFrame(run);
    };
    var run = function() {
      loop.frame = 0;
      loop.callbacks++;
      var wait = _tg_frame();
      if (wait <= 0) request();
      else if (!loop.timer) loop.timer = setTimeout(request, wait);
    };
    // Whatever can change the picture ends a sleep: input (the backend reads it in the next frame; a
    // reader's click or focus on the page's mirror too), a
    // new size or pixel ratio, the back button, a page shown again, a GL context given back.
    var events = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
                  'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'click', 'focusin', 'wheel',
                  'keydown', 'keyup',
                  'input', 'compositionend', 'resize', 'orientationchange', 'popstate', 'pageshow', 'focus', 'visibilitychange'];
    events.forEach(function(e) { window.addEventListener(e, request, {capture: true, passive: true}); });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', request);
    var canvas = document.getElementById('canvas');
    if (canvas) {
      canvas.addEventListener('webglcontextrestored', request);
      if (window.ResizeObserver) new ResizeObserver(request).observe(canvas);
    }
    window.tgWake = request;
    // The page stops the game for good (another tab plays it now).
    loop.stop = function() {
      loop.stopped = true;
      cancelAnimationFrame(loop.frame);
      clearTimeout(loop.timer);
    };
    request();
  },

  tg_storage_ready: function() {
    return !window.tgStorage || window.tgStorage.ready ? 1 : 0;
  },

  tg_pack_state: function(namePtr, start) {
    return window.tgPacks ? window.tgPacks.state(UTF8ToString(namePtr), start !== 0) : 0;
  },

  tg_pack_arrivals: function() {
    return window.tgPacks ? window.tgPacks.arrivals : 0;
  },

  tg_storage_sync: function() {
    if (window.tgStorage && window.tgStorage.request) window.tgStorage.request();
  },

  tg_page_edges: function(top, bottom) {
    var hex = function(rgb) { return '#' + (0x1000000 + rgb).toString(16).slice(1); };
    var a = hex(top);
    var b = hex(bottom);
    window.tgEdgeReads = (window.tgEdgeReads || 0) + 1;  // what the page's test counts
    if (window.tgEdges && window.tgEdges[0] === a && window.tgEdges[1] === b) return;
    var canvas = document.getElementById('canvas');
    var box = canvas ? canvas.getBoundingClientRect() : {top: 0, bottom: window.innerHeight};
    document.documentElement.style.background = 'linear-gradient(' + a + ' 0px, ' + a + ' ' + box.top + 'px, ' +
                                                b + ' ' + box.bottom + 'px, ' + b + ' 100%) ' + b;
    window.tgEdges = [a, b];
  },

    tg_close_window: function() {
    window.close();
  },

  tg_show_failure: function(messagePtr) {
    var note = document.createElement('p');
    note.textContent = UTF8ToString(messagePtr);
    note.style.cssText = 'position:fixed;inset:0;margin:auto;height:3em;padding:0 2em;text-align:center;' +
                         'color:#fff;font:bold 18px sans-serif';
    document.body.appendChild(note);
  },

  tg_prefers_reduced_motion: function() {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },

  tg_open_url: function(ptr) {
    var url = UTF8ToString(ptr);
    // Only web and mail links: anything else (a script URL) would run in the game's page.
    if (!/^(https?:|mailto:)/i.test(url)) return 0;
    var opened = window.open(url, '_blank');
    if (!opened) return 0;
    opened.opener = null;
    return 1;
  },
};

autoAddDeps(TgWebGlue, '$TG');
mergeInto(LibraryManager.library, TgWebGlue);
