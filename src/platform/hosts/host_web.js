// SPDX-License-Identifier: GPL-3.0-or-later
// platform/hosts/host_web.js: the JavaScript half of the web host (host_web.cpp),
// linked into kstrider.js. Owns every browser object the program touches:
// the keys queued for it, its sleep as a wait the browser can wake, the
// canvas, the Web Audio square wave, F12, and the end. What the page
// and its tests may read is Module.kstriderHost; what they may set are
// Module.canvas and the callbacks Module.onFirstFrame,
// Module.onScreenshot and Module.onEnded.

mergeInto(LibraryManager.library, {
  $KstriderWeb: {},

  web_host_start__deps: ['$KstriderWeb'],
  web_host_start__sig: 'vii',
  web_host_start: function(width, height) {
    var h = KstriderWeb;
    h.width = width;
    h.height = height;
    h.events = [];   // {down, code, key, ctrl}, oldest first
    h.held = {};     // codes of the keys down, released when the page loses focus
    h.wake = null;   // ends the program's wait
    h.ended = false;
    h.presents = 0;
    h.firstPresentMs = null; // performance.now() of the first present, from the page's start
    h.lastPresentMs = 0;
    h.audio = null;
    h.audioFailed = false;
    h.suspendTimer = 0;
    h.soundLog = null; // an array to keep every block that sounds (the tests set it)
    h.audioBlocks = 0;
    h.layout = undefined; // a KeyboardLayoutMap, or null when the browser cannot tell
    h.layoutWaiters = [];
    var layoutKnown = function(map) {
      h.layout = map;
      var waiters = h.layoutWaiters;
      h.layoutWaiters = [];
      waiters.forEach(function(finish) { finish(); });
    };
    if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
      navigator.keyboard.getLayoutMap().then(layoutKnown, function() { layoutKnown(null); });
    } else {
      h.layout = null;
    }
    h.canvas = Module['canvas'];
    // Desynchronized: the canvas hands its frames straight to the browser's
    // display compositor, not through the page's own compositing, which
    // halves what each change of the screen costs Chromium (a drill's blink
    // makes six a second) and cuts its wake-ups to a third.
    h.context = h.canvas.getContext('2d', {alpha: false, desynchronized: true});
    Module['kstriderHost'] = h;

    h.wakeUp = function() {
      var wake = h.wake;
      if (wake) {
        h.wake = null;
        wake();
      }
    };

    // The square wave of the program's speaker, played in blocks on the
    // page's thread from the program's own samples (web_audio_fill). Browsers
    // allow sound only after a user's gesture: it starts with the first key.
    // Large blocks at the browser's 'playback' latency: a drill sounds its
    // cue every blink, so the audio runs all through it, and each block
    // wakes the page and the browser's audio service; at 1024 samples and the
    // interactive latency that alone cost ~4 % of a core and ~250 wake-ups a
    // second in Chromium. The tones stay in step (heardMs), ~0.1 s later.
    var AUDIO_BLOCK = 4096;
    var AUDIO_QUIET_MS = 3000; // then the audio sleeps until the next tone
    h.suspendLater = function() {
      if (h.suspendTimer) clearTimeout(h.suspendTimer);
      h.suspendTimer = setTimeout(function() {
        h.suspendTimer = 0;
        if (!h.audio || h.ended) return;
        if (Module['_web_audio_quiet']()) h.audio.suspend();
        else h.suspendLater();
      }, AUDIO_QUIET_MS);
    };
    // When a block will be heard, on the page's clock: its place in the
    // audio's own time, through the offset between the two clocks, which
    // is taken again only when it has moved (the output's timestamps jitter).
    var heardMs = function(e) {
      var audio = h.audio, offset;
      var stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
      if (stamp && stamp.performanceTime > 0) {
        offset = stamp.performanceTime - stamp.contextTime * 1000;
      } else {
        offset = performance.now() - audio.currentTime * 1000 + (audio.outputLatency || 0) * 1000;
      }
      if (h.audioOffsetMs === undefined || Math.abs(offset - h.audioOffsetMs) > 20) {
        h.audioOffsetMs = offset;
      }
      return e.playbackTime * 1000 + h.audioOffsetMs;
    };
    var audioStart = function() {
      if (h.audio || h.audioFailed) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        h.audioFailed = true;
        return;
      }
      try {
        var audio = new Context({latencyHint: 'playback'});
        var node = audio.createScriptProcessor(AUDIO_BLOCK, 0, 1);
        node.onaudioprocess = function(e) {
          var out = e.outputBuffer.getChannelData(0);
          var at = Module['_web_audio_fill'](out.length, audio.sampleRate, heardMs(e)) >> 1;
          var loud = false;
          for (var i = 0; i < out.length; i++) {
            out[i] = HEAP16[at + i] / 32768;
            if (out[i] !== 0) loud = true;
          }
          h.audioBlocks++;
          if (h.soundLog && loud) {
            h.soundLog.push({block: h.audioBlocks, rate: audio.sampleRate,
                             samples: Array.from(HEAP16.subarray(at, at + out.length))});
          }
        };
        node.connect(audio.destination);
        h.audio = audio;
        h.audioNode = node;
        h.suspendLater();
      } catch (err) {
        h.audioFailed = true;
      }
    };

    var two = function(n) { return (n < 10 ? '0' : '') + n; };
    var screenshotSave = function() {
      var at = Module['_web_screenshot']();
      if (!at) return;
      var picture = document.createElement('canvas');
      picture.width = h.width;
      picture.height = h.height;
      var bytes = HEAPU8.slice(at, at + h.width * h.height * 4);
      picture.getContext('2d').putImageData(
          new ImageData(new Uint8ClampedArray(bytes.buffer), h.width, h.height), 0, 0);
      var d = new Date();
      var name = 'kstrider-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
                 two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.png';
      picture.toBlob(function(blob) {
        if (!blob) return;
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
        if (Module['onScreenshot']) Module['onScreenshot'](name);
      }, 'image/png');
    };

    // Keys belong to the program while its canvas has them: the browser's
    // own meaning of F1, F5, Tab, Backspace, Alt, the arrows and the rest is
    // prevented. The page's own controls keep theirs; the browser keeps F11,
    // and every Ctrl, Alt or Meta combination but Ctrl+Enter (which types a
    // line feed in a text). AltGr, which some systems send as Ctrl+Alt, types.
    var ownControl = function(target) {
      return target && target.matches &&
             target.matches('button, input, select, textarea, a[href], dialog, dialog *');
    };
    var MODIFIERS = {Shift: 1, Control: 1, Alt: 1, AltGraph: 1, CapsLock: 1};
    var browserKeeps = function(e) {
      if (e.code === 'F11' || e.metaKey || e.key === 'Meta' || e.key === 'OS') return true;
      if (MODIFIERS[e.key]) return false;
      var altGraph = e.getModifierState && e.getModifierState('AltGraph');
      if (altGraph || !(e.ctrlKey || e.altKey)) return false;
      return !(e.ctrlKey && !e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter'));
    };
    var onKey = function(e) {
      if (h.ended || ownControl(e.target) || browserKeeps(e)) return;
      e.preventDefault();
      var down = e.type === 'keydown';
      if (down) audioStart();
      if (e.code === 'F12') {
        if (down && !e.repeat) screenshotSave();
        return;
      }
      if (down) h.held[e.code] = true;
      else delete h.held[e.code];
      var altGraph = e.getModifierState && e.getModifierState('AltGraph');
      h.events.push({down: down, code: e.code, key: e.key, ctrl: e.ctrlKey && !altGraph});
      h.wakeUp();
    };
    // Keys held when the canvas loses the keys are let go.
    var onBlur = function() {
      for (var code in h.held) h.events.push({down: false, code: code, key: '', ctrl: false});
      h.held = {};
      h.wakeUp();
    };
    window.addEventListener('keydown', onKey);
    window.addEventListener('keyup', onKey);
    window.addEventListener('blur', onBlur);
    h.canvas.addEventListener('blur', onBlur);
  },

  web_epoch_ms__sig: 'd',
  web_epoch_ms: function() {
    return Date.now();
  },

  web_utc_offset_seconds__sig: 'i',
  web_utc_offset_seconds: function() {
    return -new Date().getTimezoneOffset() * 60;
  },

  web_next_event__deps: ['$KstriderWeb'],
  web_next_event__sig: 'iiiii',
  web_next_event: function(code, codeRoom, key, keyRoom) {
    var e = KstriderWeb.events.shift();
    if (!e) return -1;
    stringToUTF8(e.code, code, codeRoom);
    stringToUTF8(e.key, key, keyRoom);
    return (e.down ? 1 : 0) | (e.ctrl ? 2 : 0);
  },

  web_events_waiting__deps: ['$KstriderWeb'],
  web_events_waiting__sig: 'i',
  web_events_waiting: function() {
    return KstriderWeb.events.length;
  },

  // The program sleeps (its stack unwound) until the timeout or a key; a key
  // wakes it inside the key's own event, so that its answer is on the canvas
  // before the browser paints.
  web_wait__deps: ['$KstriderWeb', '$callUserCallback'],
  web_wait__sig: 'vd',
  web_wait: function(timeoutMs) {
    var h = KstriderWeb;
    Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      h.wake = function() {
        if (timer) clearTimeout(timer);
        callUserCallback(wakeUp);
      };
      if (timeoutMs >= 0) timer = setTimeout(h.wakeUp, timeoutMs);
    });
  },

  web_present__deps: ['$KstriderWeb'],
  web_present__sig: 'viiiii',
  web_present: function(rgba, x, y, width, height) {
    var h = KstriderWeb;
    if (!h.image || h.imageBuffer !== HEAPU8.buffer) {
      h.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, h.width * h.height * 4),
                              h.width, h.height);
      h.imageBuffer = HEAPU8.buffer;
    }
    h.context.putImageData(h.image, 0, 0, x, y, width, height);
    h.presents++;
    h.lastPresentMs = performance.now();
    if (h.presents === 1) {
      h.firstPresentMs = h.lastPresentMs;
      if (Module['onFirstFrame']) Module['onFirstFrame'](h.lastPresentMs);
    }
  },

  // The keyboard layout, as far as the browser tells it (navigator.keyboard,
  // where there is one): the program waits for it a moment at start-up.
  web_layout_wait__deps: ['$KstriderWeb', '$callUserCallback'],
  web_layout_wait__sig: 'vd',
  web_layout_wait: function(timeoutMs) {
    var h = KstriderWeb;
    // Through handleSleep every time: the call that resumes the program after
    // the wait must reach it, whatever the layout has become meanwhile.
    Asyncify.handleSleep(function(wakeUp) {
      if (h.layout !== undefined) {
        wakeUp();
        return;
      }
      var done = false, timer = 0;
      var finish = function() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        callUserCallback(wakeUp);
      };
      timer = setTimeout(finish, timeoutMs);
      h.layoutWaiters.push(finish);
    });
  },

  web_layout_key__deps: ['$KstriderWeb'],
  web_layout_key__sig: 'iiii',
  web_layout_key: function(code, key, keyRoom) {
    var map = KstriderWeb.layout;
    var value = map ? map.get(UTF8ToString(code)) : undefined;
    if (!value) return 0;
    stringToUTF8(value, key, keyRoom);
    return 1;
  },

  web_speaker__deps: ['$KstriderWeb'],
  web_speaker__sig: 'ii',
  web_speaker: function(sounding) {
    var h = KstriderWeb;
    if (!h.audio) return 0;
    if (sounding) {
      if (h.suspendTimer) clearTimeout(h.suspendTimer);
      h.suspendTimer = 0;
      if (h.audio.state === 'suspended') h.audio.resume();
    } else if (!h.suspendTimer && h.audio.state === 'running') {
      // The program sets the speaker off again and again (every tick of a
      // drill): the count to the audio's sleep starts only once, or it never
      // ends and the audio renders silence all the time.
      h.suspendLater();
    }
    return 1;
  },

  web_ended__deps: ['$KstriderWeb'],
  web_ended__sig: 'vi',
  web_ended: function(status) {
    var h = KstriderWeb;
    h.ended = true;
    if (h.suspendTimer) clearTimeout(h.suspendTimer);
    if (h.audio) h.audio.close();
    h.audio = null;
    if (Module['onEnded']) Module['onEnded'](status);
  },
});
