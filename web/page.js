// SPDX-License-Identifier: GPL-3.0-or-later
// web/page.js: runs KEYSTRIDER's page. Chooses the keyboard and language (the
// address, else what the browser tells of the user's), starts the program
// (kstrider.js) on the canvas with them, keeps the screen as large as the
// window allows and the keys on it, puts the user's own text files into the
// program's file system, and offers a new start once the program has ended.
(function() {
  'use strict';

  var WIDTH = 640, HEIGHT = 400;
  var TEXT_FOLDER = '/home/web_user';  // the program's working directory
  var TEXT_MAX_BYTES = 65531;          // the most the program reads of a text
  var NAME_MAX = 40;                   // the file name dialog takes 50 characters
  // Names the file name dialog keeps for devices and system files.
  var KEPT_NAMES = /^(CON|PRN|AUX|NUL|CLOCK|COM[0-9]|LPT[0-9]|KSTR|CORE|MSDOS|IBMBIO|IBMDOS)$/;
  var KEYBOARDS = ['enkbscrn', 'uk', 'dvorak', 'colemak', 'workman', 'german', 'french',
                   'spanish'];
  var LANGUAGES = ['en', 'de', 'fr', 'es'];
  var LANGUAGE_NAMES = {en: 'English', de: 'Deutsch', fr: 'Fran\u00e7ais', es: 'Espa\u00f1ol'};

  // The page's own words. Each language has every entry; {key} is the key
  // that leaves the screen, {name} a file's name, {file} the name to type.
  var WORDS = {
    en: {
      leave: 'leaves the screen', help: 'help', keyboard: 'Keyboard', language: 'Language',
      restart: 'A new choice starts KEYSTRIDER again: the settings of this session start afresh.',
      ownText: 'Your own text\u2026', fullScreen: 'Full screen', about: 'About',
      phone: 'KEYSTRIDER needs a hardware keyboard.', close: 'Close', again: 'Start again',
      aboutTitle: 'KEYSTRIDER, a touch-typing tutor',
      intro1: 'KEYSTRIDER teaches you to type without looking at the keys: drills for each ' +
              'group of keys, then words, sentences and whole texts, with your speed and errors.',
      intro2: 'It needs a hardware keyboard. Click the screen (or move to it with Tab and ' +
              'press Enter) and type: any key starts, F1 shows help, Esc goes back.',
      intro3: 'The sound can be switched off: Quiet Mode in the KEYBOARD HELPERS menu.',
      intro4: 'A new keyboard or language starts KEYSTRIDER again: the settings of this ' +
              'session start afresh. Your choice stays in the page\u2019s address, so a ' +
              'bookmark keeps it; nothing is stored in the browser.',
      licence: 'KEYSTRIDER is free software under the GNU General Public License, version 3 ' +
               'or later.',
      licenceLink: 'The licence', sourceLink: 'The complete source',
      clickToType: 'Click here to type', screenLabel: 'KEYSTRIDER, a touch-typing tutor: ' +
               'type here ({key} leaves)', loading: 'Loading KEYSTRIDER\u2026',
      leaveKey: 'Ctrl+M',
      keyboards: {enkbscrn: 'US', uk: 'UK', dvorak: 'Dvorak', colemak: 'Colemak',
                  workman: 'Workman', german: 'German', french: 'French', spanish: 'Spanish'},
      ready: '\u201c{name}\u201d is ready: in Type YOUR Own Text\u2026 type {file}',
      tooLarge: '\u201c{name}\u201d is too large: a text to type has at most 65,531 bytes.',
      empty: '\u201c{name}\u201d is empty: there is nothing in it to type.',
      unreadable: '\u201c{name}\u201d could not be read.',
      screenshot: 'Screenshot saved as {name}',
      ended: 'KEYSTRIDER has ended. Thank you for practising!',
      stopped: 'KEYSTRIDER stopped (status {name})', cannotRun: 'KEYSTRIDER could not run ' +
               'in this browser.', cannotLoad: 'KEYSTRIDER could not be loaded. Open this ' +
               'page from a web server.'
    },
    de: {
      leave: 'verl\u00e4sst den Bildschirm', help: 'Hilfe', keyboard: 'Tastatur',
      language: 'Sprache',
      restart: 'Eine neue Wahl startet KEYSTRIDER neu: Die Einstellungen dieser Sitzung ' +
               'beginnen von vorn.',
      ownText: 'Eigener Text\u2026', fullScreen: 'Vollbild', about: '\u00dcber',
      phone: 'KEYSTRIDER braucht eine echte Tastatur.', close: 'Schlie\u00dfen',
      again: 'Neu starten', aboutTitle: 'KEYSTRIDER, ein Lernprogramm f\u00fcrs Zehnfingersystem',
      intro1: 'Mit KEYSTRIDER lernen Sie, ohne Blick auf die Tasten zu schreiben: \u00dcbungen ' +
              'f\u00fcr jede Tastengruppe, dann W\u00f6rter, S\u00e4tze und ganze Texte, mit ' +
              'Tempo und Fehlern.',
      intro2: 'Sie brauchen eine echte Tastatur. Klicken Sie auf den Bildschirm (oder gehen ' +
              'Sie mit Tab dorthin und dr\u00fccken Sie Enter) und tippen Sie los: Jede Taste ' +
              'beginnt, F1 zeigt die Hilfe, Esc geht zur\u00fcck.',
      intro3: 'Der Ton l\u00e4sst sich abschalten: mit Ohne Ton im Men\u00fc ' +
              'TASTATUR-HILFEN.',
      intro4: 'Eine neue Tastatur oder Sprache startet KEYSTRIDER neu: Die Einstellungen ' +
              'dieser Sitzung beginnen von vorn. Ihre Wahl steht in der Adresse der Seite, ein ' +
              'Lesezeichen beh\u00e4lt sie also; im Browser wird nichts gespeichert.',
      licence: 'KEYSTRIDER ist freie Software unter der GNU General Public License, Version 3 ' +
               'oder neuer.',
      licenceLink: 'Die Lizenz', sourceLink: 'Der vollst\u00e4ndige Quelltext',
      clickToType: 'Zum Tippen hier klicken', screenLabel: 'KEYSTRIDER, ein Lernprogramm ' +
               'f\u00fcrs Zehnfingersystem: hier tippen ({key} verl\u00e4sst es)',
      loading: 'KEYSTRIDER wird geladen\u2026', leaveKey: 'Strg+M',
      keyboards: {enkbscrn: 'US', uk: 'Britisch', dvorak: 'Dvorak', colemak: 'Colemak',
                  workman: 'Workman', german: 'Deutsch', french: 'Franz\u00f6sisch',
                  spanish: 'Spanisch'},
      ready: '\u201e{name}\u201c ist bereit: unter EIGENEN Text tippen\u2026 {file} eingeben',
      tooLarge: '\u201e{name}\u201c ist zu gro\u00df: Ein Text zum Tippen hat h\u00f6chstens ' +
                '65.531 Byte.',
      empty: '\u201e{name}\u201c ist leer: Darin gibt es nichts zu tippen.',
      unreadable: '\u201e{name}\u201c lie\u00df sich nicht lesen.',
      screenshot: 'Bildschirmfoto gespeichert als {name}',
      ended: 'KEYSTRIDER ist beendet. Danke f\u00fcrs \u00dcben!',
      stopped: 'KEYSTRIDER wurde angehalten (Status {name})',
      cannotRun: 'KEYSTRIDER l\u00e4uft in diesem Browser nicht.',
      cannotLoad: 'KEYSTRIDER lie\u00df sich nicht laden. \u00d6ffnen Sie diese Seite ' +
                  '\u00fcber einen Webserver.'
    },
    fr: {
      leave: 'quitte l\u2019\u00e9cran', help: 'aide', keyboard: 'Clavier', language: 'Langue',
      restart: 'Un nouveau choix relance KEYSTRIDER\u00a0: les r\u00e9glages de cette ' +
               'session repartent de z\u00e9ro.',
      ownText: 'Votre texte\u2026', fullScreen: 'Plein \u00e9cran', about: '\u00c0 propos',
      phone: 'KEYSTRIDER demande un vrai clavier.', close: 'Fermer', again: 'Recommencer',
      aboutTitle: 'KEYSTRIDER, pour apprendre la dactylographie',
      intro1: 'KEYSTRIDER vous apprend \u00e0 taper sans regarder les touches\u00a0: des ' +
              'exercices pour chaque groupe de touches, puis des mots, des phrases et des ' +
              'textes entiers, avec votre vitesse et vos erreurs.',
      intro2: 'Il faut un vrai clavier. Cliquez sur l\u2019\u00e9cran (ou allez-y avec Tab ' +
              'et appuyez sur Entr\u00e9e) et tapez\u00a0: une touche quelconque commence, F1 ' +
              'affiche l\u2019aide, \u00c9chap revient en arri\u00e8re.',
      intro3: 'Le son peut \u00eatre coup\u00e9\u00a0: Mode silencieux dans le menu AIDES ' +
              'DU CLAVIER.',
      intro4: 'Un nouveau clavier ou une nouvelle langue relance KEYSTRIDER\u00a0: les ' +
              'r\u00e9glages de cette session repartent de z\u00e9ro. Votre choix reste dans ' +
              'l\u2019adresse de la page, un signet le garde donc\u00a0; rien n\u2019est ' +
              'enregistr\u00e9 dans le navigateur.',
      licence: 'KEYSTRIDER est un logiciel libre sous licence GNU General Public License, ' +
               'version 3 ou ult\u00e9rieure.',
      licenceLink: 'La licence', sourceLink: 'Le code source complet',
      clickToType: 'Cliquez ici pour taper', screenLabel: 'KEYSTRIDER, pour apprendre la ' +
               'dactylographie\u00a0: tapez ici ({key} pour sortir)',
      loading: 'Chargement de KEYSTRIDER\u2026', leaveKey: 'Ctrl+M',
      keyboards: {enkbscrn: 'Am\u00e9ricain', uk: 'Britannique', dvorak: 'Dvorak',
                  colemak: 'Colemak', workman: 'Workman', german: 'Allemand',
                  french: 'Fran\u00e7ais', spanish: 'Espagnol'},
      ready: '\u00ab\u00a0{name}\u00a0\u00bb est pr\u00eat\u00a0: dans VOTRE propre ' +
             'texte\u2026 tapez {file}',
      tooLarge: '\u00ab\u00a0{name}\u00a0\u00bb est trop grand\u00a0: un texte \u00e0 taper ' +
                'fait au plus 65\u202f531 octets.',
      empty: '\u00ab\u00a0{name}\u00a0\u00bb est vide\u00a0: il n\u2019y a rien \u00e0 taper.',
      unreadable: '\u00ab\u00a0{name}\u00a0\u00bb n\u2019a pas pu \u00eatre lu.',
      screenshot: 'Capture d\u2019\u00e9cran enregistr\u00e9e sous {name}',
      ended: 'KEYSTRIDER est termin\u00e9. Merci de vous \u00eatre entra\u00een\u00e9\u00a0!',
      stopped: 'KEYSTRIDER s\u2019est arr\u00eat\u00e9 (statut {name})',
      cannotRun: 'KEYSTRIDER ne peut pas fonctionner dans ce navigateur.',
      cannotLoad: 'KEYSTRIDER n\u2019a pas pu \u00eatre charg\u00e9. Ouvrez cette page ' +
                  'depuis un serveur web.'
    },
    es: {
      leave: 'sale de la pantalla', help: 'ayuda', keyboard: 'Teclado', language: 'Idioma',
      restart: 'Una nueva elecci\u00f3n reinicia KEYSTRIDER: los ajustes de esta sesi\u00f3n ' +
               'empiezan de cero.',
      ownText: 'Tu propio texto\u2026', fullScreen: 'Pantalla completa', about: 'Acerca de',
      phone: 'KEYSTRIDER necesita un teclado f\u00edsico.', close: 'Cerrar',
      again: 'Empezar de nuevo', aboutTitle: 'KEYSTRIDER, para aprender mecanograf\u00eda',
      intro1: 'KEYSTRIDER te ense\u00f1a a escribir sin mirar las teclas: ejercicios para ' +
              'cada grupo de teclas, luego palabras, frases y textos enteros, con tu velocidad ' +
              'y tus errores.',
      intro2: 'Necesitas un teclado f\u00edsico. Haz clic en la pantalla (o llega a ella con ' +
              'Tab y pulsa Intro) y escribe: cualquier tecla empieza, F1 muestra la ayuda, Esc ' +
              'vuelve atr\u00e1s.',
      intro3: 'El sonido se puede quitar: Modo SILENCIOSO en el men\u00fa AYUDAS DEL TECLADO.',
      intro4: 'Un nuevo teclado o idioma reinicia KEYSTRIDER: los ajustes de esta sesi\u00f3n ' +
              'empiezan de cero. Tu elecci\u00f3n queda en la direcci\u00f3n de la p\u00e1gina, ' +
              'as\u00ed que un marcador la guarda; no se guarda nada en el navegador.',
      licence: 'KEYSTRIDER es software libre bajo la GNU General Public License, versi\u00f3n 3 ' +
               'o posterior.',
      licenceLink: 'La licencia', sourceLink: 'El c\u00f3digo fuente completo',
      clickToType: 'Haz clic aqu\u00ed para escribir', screenLabel: 'KEYSTRIDER, para ' +
               'aprender mecanograf\u00eda: escribe aqu\u00ed ({key} para salir)',
      loading: 'Cargando KEYSTRIDER\u2026', leaveKey: 'Ctrl+M',
      keyboards: {enkbscrn: 'Estadounidense', uk: 'Brit\u00e1nico', dvorak: 'Dvorak',
                  colemak: 'Colemak', workman: 'Workman', german: 'Alem\u00e1n',
                  french: 'Franc\u00e9s', spanish: 'Espa\u00f1ol'},
      ready: '\u00ab{name}\u00bb est\u00e1 listo: en Escribir TU propio texto\u2026 escribe {file}',
      tooLarge: '\u00ab{name}\u00bb es demasiado grande: un texto para escribir tiene como ' +
                'm\u00e1ximo 65.531 bytes.',
      empty: '\u00ab{name}\u00bb est\u00e1 vac\u00edo: no hay nada que escribir.',
      unreadable: 'No se pudo leer \u00ab{name}\u00bb.',
      screenshot: 'Captura guardada como {name}',
      ended: 'KEYSTRIDER ha terminado. \u00a1Gracias por practicar!',
      stopped: 'KEYSTRIDER se detuvo (estado {name})',
      cannotRun: 'KEYSTRIDER no puede funcionar en este navegador.',
      cannotLoad: 'No se pudo cargar KEYSTRIDER. Abre esta p\u00e1gina desde un servidor web.'
    }
  };

  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var bar = document.getElementById('bar');
  var loading = document.getElementById('loading');
  var focusNote = document.getElementById('focus-note');
  var status = document.getElementById('status');
  var keyboardPicker = document.getElementById('keyboard');
  var languagePicker = document.getElementById('language');
  var openButton = document.getElementById('open-text');
  var fileInput = document.getElementById('text-file');
  var fullButton = document.getElementById('full-screen');
  var aboutButton = document.getElementById('open-about');
  var about = document.getElementById('about');
  var phoneNote = document.getElementById('phone-note');
  var ended = document.getElementById('ended');
  var endedText = document.getElementById('ended-text');
  var again = document.getElementById('again');
  var errors = [];

  // --- the choice of keyboard and language --------------------------------------
  // Only names of the lists are taken from the address: anything else in it
  // is dropped, never passed on to the program.
  var address = new URLSearchParams(window.location.search);
  function known(list, value) {
    return value !== null && list.indexOf(value) >= 0 ? value : null;
  }
  var keyboardAsked = known(KEYBOARDS, address.get('keyboard'));
  var languageAsked = known(LANGUAGES, address.get('language'));

  function browserLanguage() {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ''];
    for (var i = 0; i < wanted.length; i++) {
      var code = String(wanted[i]).toLowerCase().split('-')[0];
      if (LANGUAGES.indexOf(code) >= 0) return code;
    }
    return 'en';
  }
  var language = languageAsked || browserLanguage();
  var words = WORDS[language];
  function text(name, values) {
    return words[name].replace(/\{(\w+)\}/g, function(all, key) {
      return values && key in values ? values[key] : key === 'key' ? words.leaveKey : all;
    });
  }

  // The keyboard the browser says the user has, from what a few keys type.
  function layoutKeyboard(map) {
    var key = function(code) { return (map.get(code) || '').toLowerCase(); };
    if (key('KeyQ') === 'a' && key('KeyA') === 'q') return 'french';
    if (key('KeyY') === 'z' && key('KeyZ') === 'y') return 'german';
    if (key('Semicolon') === '\u00f1') return 'spanish';
    if (key('KeyS') === 'o' && key('KeyD') === 'e') return 'dvorak';
    if (key('KeyS') === 'r' && key('KeyD') === 's') return 'colemak';
    if (key('KeyD') === 'h' && key('KeyF') === 't') return 'workman';
    if (key('Backslash') === '#' || key('Backquote') === '`' && key('Digit3') === '\u00a3')
      return 'uk';
    return 'enkbscrn';
  }
  function findKeyboard() {
    if (keyboardAsked) return Promise.resolve(keyboardAsked);
    if (!navigator.keyboard || !navigator.keyboard.getLayoutMap) {
      return Promise.resolve(language === 'en' ? 'enkbscrn' : {de: 'german', fr: 'french',
                                                               es: 'spanish'}[language]);
    }
    var told = navigator.keyboard.getLayoutMap().then(layoutKeyboard, function() {
      return 'enkbscrn';
    });
    var late = new Promise(function(done) { setTimeout(done, 500, 'enkbscrn'); });
    return Promise.race([told, late]);
  }

  // A pick starts the program again with it, through the page's address.
  function pick(name, value) {
    var next = new URLSearchParams();
    var keyboard = name === 'keyboard' ? value : keyboardPicker.value;
    var lang = name === 'language' ? value : languagePicker.value;
    if (keyboard) next.set('keyboard', keyboard);
    if (lang) next.set('language', lang);
    window.location.search = next.toString();
  }

  // --- the page's words -----------------------------------------------------------
  function wordsShow() {
    document.documentElement.lang = language;
    Array.prototype.forEach.call(document.querySelectorAll('[data-text]'), function(element) {
      element.textContent = text(element.getAttribute('data-text'));
    });
    document.querySelector('#leave-hint kbd').textContent = words.leaveKey;
    canvas.setAttribute('aria-label', text('screenLabel'));
    focusNote.textContent = text('clickToType');
    loading.textContent = text('loading');
    KEYBOARDS.forEach(function(name) {
      keyboardPicker.add(new Option(words.keyboards[name], name));
    });
    LANGUAGES.forEach(function(code) {
      var option = new Option(LANGUAGE_NAMES[code], code);
      option.lang = code;
      languagePicker.add(option);
    });
    languagePicker.value = language;
  }
  wordsShow();

  function say(message) {
    status.textContent = message;
    fit();
  }

  // --- the size of the screen -----------------------------------------------------
  // The largest whole number of device pixels per pixel that fits, every pixel
  // a sharp square; where that leaves more than a third of the width empty (or
  // the window is narrower than the screen), the largest size that fits.
  function fit() {
    var full = document.fullscreenElement === stage;
    var narrow = window.innerWidth < WIDTH;
    phoneNote.hidden = !narrow;
    var room = full ? 0 : bar.offsetHeight;
    stage.style.height = (window.innerHeight - room) + 'px';
    var ratio = window.devicePixelRatio || 1;
    var width = stage.clientWidth, height = stage.clientHeight;
    var whole = Math.floor(Math.min(width * ratio / WIDTH, height * ratio / HEIGHT));
    var shown = whole / ratio;
    if (whole < 1 || width - WIDTH * shown > width / 3) {
      shown = Math.min(width / WIDTH, height / HEIGHT);
    }
    canvas.style.width = (WIDTH * shown) + 'px';
    canvas.style.height = (HEIGHT * shown) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', function() {
    fit();
    focusScreen();
  });
  fit();

  // --- the keys -------------------------------------------------------------------
  // The screen has the keys when the page opens and again whenever one of the
  // page's controls is done with; while it lacks them it says so. The key the
  // program never reads (Ctrl+M) moves on to the page's controls.
  function focusScreen() {
    if (ended.hidden && !about.open) canvas.focus({preventScroll: true});
  }
  canvas.addEventListener('focus', function() {
    focusNote.hidden = true;
  });
  canvas.addEventListener('blur', function() {
    focusNote.hidden = !ended.hidden;
  });
  focusNote.addEventListener('click', focusScreen);
  canvas.addEventListener('keydown', function(e) {
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'm' || e.key === 'M')) {
      e.preventDefault();
      e.stopPropagation();
      keyboardPicker.focus();
    }
  });
  document.addEventListener('mousedown', function(e) {
    if (!e.target.closest('button, input, select, a, dialog')) {
      e.preventDefault();
      focusScreen();
    }
  });
  // A key on no control at all (the focus on the page itself) is the
  // screen's: it takes the focus back and the key goes on to the program.
  document.addEventListener('keydown', function(e) {
    if (e.target === document.body || e.target === document.documentElement) focusScreen();
  }, true);

  keyboardPicker.addEventListener('change', function() {
    pick('keyboard', keyboardPicker.value);
  });
  languagePicker.addEventListener('change', function() {
    pick('language', languagePicker.value);
  });
  [keyboardPicker, languagePicker].forEach(function(picker) {
    picker.addEventListener('keydown', function(e) {
      if (e.key === 'Escape') focusScreen();
    });
  });
  fullButton.addEventListener('click', function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(focusScreen);
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(focusScreen);
    }
  });
  aboutButton.addEventListener('click', function() {
    about.showModal();
  });
  about.addEventListener('close', focusScreen);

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

  // Only a file the program can take is offered to it: one too large or
  // empty is refused here with the reason; the program judges the rest.
  function takeText(file) {
    if (!file) return;
    if (file.size > TEXT_MAX_BYTES) {
      say(text('tooLarge', {name: file.name}));
      return;
    }
    if (file.size === 0) {
      say(text('empty', {name: file.name}));
      return;
    }
    file.arrayBuffer().then(function(bytes) {
      var name = textName(file.name);
      Module['FS'].writeFile(TEXT_FOLDER + '/' + name, new Uint8Array(bytes));
      say(text('ready', {name: file.name, file: name}));
      focusScreen();
    }, function() {
      say(text('unreadable', {name: file.name}));
    });
  }

  // The chooser closes with a file (change) or without one (cancel, or only
  // the window's focus coming back in a browser without that event): either
  // way the keys go back to the screen.
  var choosing = false;
  openButton.addEventListener('click', function() {
    choosing = true;
    fileInput.click();
  });
  window.addEventListener('focus', function() {
    if (!choosing) return;
    choosing = false;
    setTimeout(focusScreen, 0);
  });
  fileInput.addEventListener('change', function() {
    choosing = false;
    takeText(fileInput.files[0]);
    fileInput.value = '';
    focusScreen();
  });
  fileInput.addEventListener('cancel', function() {
    choosing = false;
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
    focusScreen();
  });

  // --- the end ----------------------------------------------------------------
  function showEnd(message) {
    loading.hidden = true;
    focusNote.hidden = true;
    endedText.textContent = message;
    ended.hidden = false;
    again.focus();
  }
  again.addEventListener('click', function() {
    window.location.reload();
  });

  // --- offline --------------------------------------------------------------------
  // The service worker keeps the site, so that it opens without the network.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function(err) {
      console.warn('KEYSTRIDER works online only: ' + err);
    });
  }

  // --- the program -------------------------------------------------------------
  window.Module = {
      canvas: canvas,
      preRun: [function() {
        Module['FS'].mkdirTree(TEXT_FOLDER);
        Module['FS'].chdir(TEXT_FOLDER);
      }],
      print: function(line) {
        console.log(line);
      },
      printErr: function(line) {
        console.error(line);
        errors.push(line);
      },
      onFirstFrame: function() {
        loading.hidden = true;
      },
      onScreenshot: function(name) {
        say(text('screenshot', {name: name}));
      },
      onEnded: function(code) {
        if (code === 0) {
          showEnd(text('ended'));
        } else {
          var last = errors.filter(function(line) { return line.trim() !== ''; }).slice(-2);
          showEnd(text('stopped', {name: code}) + (last.length ? ': ' + last.join(' ') : '.'));
        }
      },
      onAbort: function() {
        showEnd(text('cannotRun'));
      },
  };
  function start(keyboard) {
    keyboardPicker.value = keyboard;
    Module['arguments'] = ['-K' + keyboard, '-L' + language];
    var script = document.createElement('script');
    script.src = 'kstrider.js';
    script.onerror = function() {
      showEnd(text('cannotLoad'));
    };
    document.body.appendChild(script);
  }
  focusScreen();
  findKeyboard().then(start);
})();
