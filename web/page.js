// SPDX-License-Identifier: GPL-3.0-or-later
// web/page.js: runs KEYSTRIDER's page. Loads the program (kstrider.js) onto
// the canvas, keeps the screen at the largest whole scale that fits, puts the
// user's own text files into the program's file system and says what to type
// for them, and offers a new start once the program has ended.
(function() {
  'use strict';

  var WIDTH = 640, HEIGHT = 400;
  var TEXT_FOLDER = '/home/web_user';  // the program's working directory
  var TEXT_MAX_BYTES = 1 << 20;        // far more than any text to type
  var NAME_MAX = 40;                   // the file name dialog takes 50 characters
  // Names the file name dialog keeps for devices and system files.
  var KEPT_NAMES = /^(CON|PRN|AUX|NUL|CLOCK|COM[0-9]|LPT[0-9]|KSTR|CORE|MSDOS|IBMBIO|IBMDOS)$/;

  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var loading = document.getElementById('loading');
  var status = document.getElementById('status');
  var openButton = document.getElementById('open-text');
  var fileInput = document.getElementById('text-file');
  var ended = document.getElementById('ended');
  var endedText = document.getElementById('ended-text');
  var again = document.getElementById('again');
  var errors = [];

  function say(text) {
    status.textContent = text;
  }

  // The screen at the largest whole number of device pixels per pixel that
  // fits, so that every pixel of it is a sharp square.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var box = stage.getBoundingClientRect();
    var scale = Math.max(1, Math.floor(Math.min(box.width * ratio / WIDTH,
                                                box.height * ratio / HEIGHT)));
    canvas.style.width = (WIDTH * scale / ratio) + 'px';
    canvas.style.height = (HEIGHT * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // Keys go to the program while the canvas has the focus: it takes it back
  // whenever the page is clicked outside its own controls.
  function focusScreen() {
    if (ended.hidden) canvas.focus({preventScroll: true});
  }
  document.addEventListener('mousedown', function(e) {
    if (!e.target.closest('button, input, a')) {
      e.preventDefault();
      focusScreen();
    }
  });
  focusScreen();

  // --- a text of the user's own ---------------------------------------------
  // The file goes into the program's working directory under a name the file
  // name dialog takes as typed: capitals, digits, - and _, ending in .TXT.
  function textName(fileName) {
    // A letter with an accent keeps its plain letter ("Über" is UBER).
    var base = fileName.replace(/^.*[\\/]/, '').replace(/\.[^.]*$/, '');
    base = base.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toUpperCase();
    base = base.replace(/\s+/g, '_').replace(/[^A-Z0-9_-]/g, '').slice(0, NAME_MAX - 4);
    if (base === '') base = 'TEXT';
    if (KEPT_NAMES.test(base)) base = 'MY' + base;
    return base + '.TXT';
  }

  function takeText(file) {
    if (!file) return;
    if (file.size > TEXT_MAX_BYTES) {
      say('"' + file.name + '" is too large for a text to type.');
      return;
    }
    file.arrayBuffer().then(function(bytes) {
      var name = textName(file.name);
      Module['FS'].writeFile(TEXT_FOLDER + '/' + name, new Uint8Array(bytes));
      say('"' + file.name + '" is ready: in Type YOUR Own Text\u2026 type ' + name);
      focusScreen();
    }, function() {
      say('"' + file.name + '" could not be read.');
    });
  }

  openButton.addEventListener('click', function() {
    fileInput.click();
  });
  fileInput.addEventListener('change', function() {
    takeText(fileInput.files[0]);
    fileInput.value = '';
    focusScreen();
  });
  window.addEventListener('dragover', function(e) {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  window.addEventListener('dragleave', function() {
    document.body.classList.remove('dragging');
  });
  window.addEventListener('drop', function(e) {
    e.preventDefault();
    document.body.classList.remove('dragging');
    if (e.dataTransfer && e.dataTransfer.files.length > 0) takeText(e.dataTransfer.files[0]);
  });

  // --- the end ----------------------------------------------------------------
  function showEnd(text) {
    loading.hidden = true;
    endedText.textContent = text;
    ended.hidden = false;
    again.focus();
  }
  again.addEventListener('click', function() {
    window.location.reload();
  });

  // --- the program -------------------------------------------------------------
  window.Module = {
    canvas: canvas,
    fullscreenElement: stage,
    preRun: [function() {
      Module['FS'].mkdirTree(TEXT_FOLDER);
      Module['FS'].chdir(TEXT_FOLDER);
    }],
    print: function(text) {
      console.log(text);
    },
    printErr: function(text) {
      console.error(text);
      errors.push(text);
    },
    onFirstFrame: function() {
      loading.hidden = true;
    },
    onScreenshot: function(name) {
      say('Screenshot saved as ' + name);
    },
    onEnded: function(code) {
      if (code === 0) {
        showEnd('KEYSTRIDER has ended. Thank you for practising!');
      } else {
        var last = errors.filter(function(line) { return line.trim() !== ''; }).slice(-2);
        showEnd('KEYSTRIDER stopped (status ' + code + ')' +
                (last.length ? ': ' + last.join(' ') : '.'));
      }
    },
    onAbort: function() {
      showEnd('KEYSTRIDER could not run in this browser.');
    },
  };
  var script = document.createElement('script');
  script.src = 'kstrider.js';
  script.onerror = function() {
    showEnd('KEYSTRIDER could not be loaded. Open this page from a web server.');
  };
  document.body.appendChild(script);
})();
