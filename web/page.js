// The page around the game: the canvas, the keys, the game's folder in the
// browser's storage, and the options from the page's address. The game
// (zelkora.js, built from src/program/web_main.cpp) calls Module.page; all
// that the page keeps is in this function.
'use strict';

(function () {
  const width = 640, height = 400;
  const folder = '/zelkora'; // the game's current folder, kept in IndexedDB
  const params = new URLSearchParams(location.search);

  // The page's address is outside input: a bounded number of bounded
  // arguments, and a language by its plain name only.
  function argumentsOf(text) {
    return String(text || '').slice(0, 1000).split(/\s+/).filter(Boolean).slice(0, 32);
  }
  const lang = /^[a-z]{2,8}$/.test(params.get('lang') || '') ? params.get('lang') : '';
  const args = argumentsOf(params.get('args'));
  if (lang) args.push('--lang=' + lang);

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const typing = document.getElementById('typing');
  const keysRow = document.getElementById('keys');
  const notice = document.getElementById('notice');
  const output = document.getElementById('output');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(width, height);
  const rgba = new Uint32Array(image.data.buffer);
  // The eight digital colours (bit 0 blue, bit 1 red, bit 2 green) as the
  // RGBA words of a little-endian machine.
  const palette = new Uint32Array(8);
  for (let i = 0; i < 8; ++i)
    palette[i] = 0xff000000 | (i & 1 ? 0xff0000 : 0) | (i & 4 ? 0xff00 : 0) | (i & 2 ? 0xff : 0);

  if (lang === 'en') {
    document.documentElement.lang = 'en';
    for (const e of document.querySelectorAll('[data-en]')) e.textContent = e.dataset.en;
  }

  // Times in milliseconds from the start of the page's navigation, and
  // counts, for the page's tests and benchmarks.
  const stats = { storageReady: 0, runtimeReady: 0, main: 0, font: 0, firstPaint: 0,
                  firstWait: 0, waits: 0, paintedRows: 0, storageWrites: 0, ended: null };

  // What the game is to read: each entry one key as a terminal sends it, or
  // one typed character in UTF-8.
  // A key held down or a long text pasted never piles up more than a few
  // screens of typing.
  const encoder = new TextEncoder();
  const inputs = [];
  const mostInputs = 256;
  let wake = null;
  function give(text) {
    if (!text || stats.ended) return;
    // A key's sequence stays whole; typed text goes a character at a time.
    const pieces = text.length > 1 && !/^[\x00-\x1f]/.test(text) ? Array.from(text) : [text];
    for (const piece of pieces.slice(0, mostInputs - inputs.length))
      inputs.push(encoder.encode(piece));
    if (wake) { const w = wake; wake = null; w(); }
  }

  const page = {
    paint(pixels, top, bottom) {
      for (let i = top * width, end = bottom * width; i < end; ++i) rgba[i] = palette[pixels[i] & 7];
      context.putImageData(image, 0, 0, 0, top, width, bottom - top);
      stats.paintedRows += bottom - top;
      if (!stats.firstPaint) stats.firstPaint = performance.now();
    },
    nextInput() { return inputs.shift(); },
    // Resolved by the next input, or after `timeout` ms (-1: never).
    waitInput(timeout) {
      if (inputs.length) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = 0;
        wake = () => { clearTimeout(timer); resolve(); };
        if (timeout >= 0) timer = setTimeout(() => { wake = null; resolve(); }, timeout);
      });
    },
    waiting(row, column) {
      ++stats.waits;
      if (!stats.firstWait) stats.firstWait = performance.now();
      placeTyping(row, column);
    },
    // The canvas's own PNG encoder, at the scale the game was given.
    screenshot(pixels, scale) {
      const picture = document.createElement('canvas');
      picture.width = width; picture.height = height;
      const c = picture.getContext('2d');
      const im = c.createImageData(width, height);
      const out = new Uint32Array(im.data.buffer);
      for (let i = 0; i < out.length; ++i) out[i] = palette[pixels[i] & 7];
      c.putImageData(im, 0, 0);
      let file = picture;
      if (scale > 1) {
        file = document.createElement('canvas');
        file.width = width * scale; file.height = height * scale;
        const f = file.getContext('2d');
        f.imageSmoothingEnabled = false;
        f.drawImage(picture, 0, 0, file.width, file.height);
      }
      const name = screenshotName(new Date());
      file.toBlob((blob) => download(blob, name), 'image/png');
    },
    mark(step) { stats[step] = performance.now(); },
    ended(status) {
      stats.ended = { status };
      const recording = args.find((a) => a.startsWith('--record='));
      if (recording) downloadFile(recording.slice('--record='.length));
      showNotice(lang === 'en' ? 'The game has ended.' : 'ゲームは終わりました。',
                 lang === 'en' ? 'Play again' : 'もう一度', () => location.reload());
    },
  };

  function two(n) { return String(n).padStart(2, '0'); }
  function screenshotName(d) {
    return 'ZELKORA-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
           two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.png';
  }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // A file of the game's folder, as its bytes (the log is CP932).
  function downloadFile(name) {
    let bytes;
    try { bytes = FS.readFile(folder + '/' + name); } catch (_) { return false; }
    download(new Blob([bytes], { type: 'application/octet-stream' }), name);
    return true;
  }

  function showNotice(text, action, onAction) {
    notice.textContent = '';
    const span = document.createElement('span');
    span.textContent = text;
    notice.appendChild(span);
    if (action) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = action;
      b.addEventListener('click', onAction);
      notice.appendChild(b);
    }
  }

  // Keys that type no text, as a terminal (xterm) sends them, so that the
  // game's one key decoding reads them. Esc asks the game's Ctrl+C question,
  // since the browser keeps Ctrl+C for copying.
  const sequences = {
    Enter: '\r', Backspace: '\x7f', Escape: '\x03', Tab: '\t',
    ArrowUp: '\x1b[A', ArrowDown: '\x1b[B', ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D',
    Home: '\x1b[H', End: '\x1b[F', Insert: '\x1b[2~', Delete: '\x1b[3~',
    PageUp: '\x1b[5~', PageDown: '\x1b[6~',
    F1: '\x1bOP', F2: '\x1bOQ', F3: '\x1bOR', F4: '\x1bOS', F5: '\x1b[15~',
    F6: '\x1b[17~', F7: '\x1b[18~', F8: '\x1b[19~', F9: '\x1b[20~', F10: '\x1b[21~',
    F12: '\x1b[24~',
  };

  function typingToGame() {
    return document.activeElement === typing || document.activeElement === document.body;
  }

  document.addEventListener('keydown', (e) => {
    if (e.isComposing || e.keyCode === 229) return; // the input method's own keys
    if (!typingToGame()) return; // the options form, say
    if (e.key === 'F11') { e.preventDefault(); toggleFullScreen(); return; }
    if (e.ctrlKey && !e.altKey && !e.metaKey && e.key.length === 1) {
      const letter = e.key.toUpperCase();
      if (letter === 'C' && String(getSelection())) return; // copying
      if (letter >= '@' && letter <= '_') {
        e.preventDefault();
        give(String.fromCharCode(letter.charCodeAt(0) - 64));
      }
      return;
    }
    const sequence = sequences[e.key];
    if (sequence !== undefined && !e.altKey && !e.metaKey) {
      e.preventDefault();
      give(sequence);
    }
    // Keys that type text reach the hidden field, through the input method
    // where one is on.
  });

  // Text typed into the hidden field, whole characters only: what an input
  // method composes arrives when the composition ends.
  let composing = false;
  typing.addEventListener('compositionstart', () => { composing = true; });
  typing.addEventListener('compositionend', () => { composing = false; takeTyped(); });
  typing.addEventListener('input', (e) => { if (!composing && !e.isComposing) takeTyped(); });
  function takeTyped() {
    const text = typing.value;
    typing.value = '';
    give(text.replace(/\r\n?|\n/g, '\r'));
  }

  function placeTyping(row, column) {
    const r = canvas.getBoundingClientRect(), s = stage.getBoundingClientRect();
    const scale = r.width / width;
    const top = row > 0 ? (row - 1) * 16 : 0, left = column > 0 ? (column - 1) * 8 : 0;
    typing.style.left = (r.left - s.left + left * scale) + 'px';
    typing.style.top = (r.top - s.top + top * scale) + 'px';
  }

  // Where there is no keyboard (a phone), the on-screen keys; a tap never
  // takes the focus, so no soft keyboard opens over the picture.
  const coarse = matchMedia('(hover: none) and (pointer: coarse)').matches;
  if (coarse) keysRow.classList.add('shown');
  keysRow.addEventListener('pointerdown', (e) => e.preventDefault());
  keysRow.addEventListener('click', (e) => {
    const button = e.target.closest('button');
    if (button) give(button.dataset.keys);
  });
  function refocus() { if (!coarse) typing.focus({ preventScroll: true }); }
  document.getElementById('showkeys').addEventListener('click', () => {
    keysRow.classList.toggle('shown');
    fit();
    refocus();
  });
  document.getElementById('fullscreen').addEventListener('click', () => {
    toggleFullScreen();
    refocus();
  });
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  refocus();
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    closePanels();
    refocus();
  });

  // The largest whole scale of the screen's own pixels that fits, black
  // around it. Where not even the picture's own size fits (a phone), it fills
  // the room it has, scaled smoothly, so that the 16-dot text stays readable.
  function fit() {
    const r = stage.getBoundingClientRect();
    const dpr = devicePixelRatio || 1;
    const fits = Math.min(r.width / width, r.height / height);
    const whole = fits >= 1 ? Math.max(1, Math.floor(fits * dpr)) / dpr : 0;
    const scale = whole || fits;
    canvas.style.width = width * scale + 'px';
    canvas.style.height = height * scale + 'px';
    canvas.classList.toggle('whole', whole > 0);
  }
  new ResizeObserver(fit).observe(stage);
  fit();

  // The panels over the picture: the options, the files, what the program
  // printed.
  const panels = { options: document.getElementById('options'),
                   files: document.getElementById('files'),
                   output: document.getElementById('outputpanel') };
  function closePanels() { for (const p of Object.values(panels)) p.hidden = true; }
  function togglePanel(name) {
    const open = panels[name].hidden;
    closePanels();
    panels[name].hidden = !open;
    if (name === 'files' && open) listFiles();
    if (!open) refocus();
  }
  document.getElementById('showoptions').addEventListener('click', () => togglePanel('options'));
  document.getElementById('showfiles').addEventListener('click', () => togglePanel('files'));

  // The options form starts the page anew with its options in the address,
  // which can then be kept as a bookmark.
  const form = panels.options;
  form.elements.args.value = args.filter((a) => !a.startsWith('--lang=')).join(' ');
  form.elements.lang.value = lang;
  function startWith(argsText, language) {
    const query = new URLSearchParams();
    if (argsText.trim()) query.set('args', argsText.trim());
    if (language) query.set('lang', language);
    location.search = query.toString();
  }
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    startWith(form.elements.args.value, form.elements.lang.value);
  });
  // A button with data-run starts the program with those options, and what
  // it prints shows in the output panel (--help; the records when the
  // program has them).
  for (const b of document.querySelectorAll('[data-run]'))
    b.addEventListener('click', () => startWith(b.dataset.run, lang));

  function print(text) {
    output.textContent += text + '\n';
    closePanels();
    panels.output.hidden = false;
  }

  // The log as its own bytes (CP932).
  document.getElementById('downloadlog').addEventListener('click', (e) => {
    e.preventDefault();
    if (!downloadFile('ZELKORA.LOG'))
      showNotice(lang === 'en' ? 'There is no log yet.' : 'ログはまだありません。');
    refocus();
  });

  // The files of the game's folder, each a download; files given to the page
  // (a drop or the picker) go into it.
  function listFiles() {
    const list = document.getElementById('filelist');
    list.textContent = '';
    let names = [];
    try { names = FS.readdir(folder).filter((n) => n !== '.' && n !== '..').sort(); } catch (_) {}
    for (const name of names) {
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.href = '#';
      a.textContent = name;
      a.addEventListener('click', (e) => { e.preventDefault(); downloadFile(name); });
      li.appendChild(a);
      list.appendChild(li);
    }
  }
  const maxFileSize = 1 << 20;
  async function takeFiles(files) {
    const taken = [];
    for (const file of Array.from(files).slice(0, 16)) {
      if (!/^[A-Za-z0-9_.-]{1,64}$/.test(file.name) || file.size > maxFileSize) {
        showNotice((lang === 'en' ? 'Not taken: ' : '受け取れません: ') + file.name);
        continue;
      }
      FS.writeFile(folder + '/' + file.name, new Uint8Array(await file.arrayBuffer()));
      taken.push(file.name);
    }
    if (!taken.length) return;
    await new Promise((resolve) => FS.syncfs(false, resolve));
    const recording = taken.find((n) => /\.zrec$/i.test(n));
    if (recording) form.elements.args.value = '--replay=' + recording;
    showNotice((lang === 'en' ? 'Into the game\'s folder: ' : 'ゲームのフォルダへ: ') +
               taken.join(', '));
    listFiles();
    closePanels();
    (recording ? panels.options : panels.files).hidden = false;
  }
  document.getElementById('pick').addEventListener('change', (e) => takeFiles(e.target.files));
  addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    if (e.dataTransfer && e.dataTransfer.files.length) takeFiles(e.dataTransfer.files);
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(() => {});
  // Storage that the browser may clear when space runs short would lose the
  // log; ask to keep it.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // The game's code is fetched at once, beside its script, and compiled as
  // it arrives. A page whose script holds the code (the one to open as a
  // local file) names no file of it.
  const wasmFile = document.currentScript.dataset.wasm;
  const wasm = wasmFile ? fetch(wasmFile, { credentials: 'same-origin' }) : null;

  window.Module = {
    page,
    arguments: args,
    noExitRuntime: true,
    preInit: [() => {
      // The game's folder is read from IndexedDB while the browser compiles
      // the game; every file the game makes sure on the disk (the log, once
      // a turn) is written back there before the game goes on.
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      FS.chdir(folder);
      addRunDependency('storage');
      FS.syncfs(true, (err) => {
        if (err) console.error('zelkora: the storage cannot be read: ' + err);
        stats.storageReady = performance.now();
        removeRunDependency('storage');
      });
      countStorageWrites();
      holdTheFolder();
    }],
    instantiateWasm: wasm ? (imports, receive) => {
      WebAssembly.instantiateStreaming(wasm, imports)
        .catch(() => wasm.then((r) => r.clone().arrayBuffer())
          .then((bytes) => WebAssembly.instantiate(bytes, imports)))
        .then((r) => receive(r.instance, r.module))
        .catch((e) => console.error('zelkora: the game cannot be loaded: ' + e));
      return {};
    } : undefined,
    onRuntimeInitialized: () => { stats.runtimeReady = performance.now(); },
    print,
    printErr: (text) => { print(text); console.warn(text); },
  };

  // Each write of the folder to IndexedDB: the game's own (a file made
  // sure on the disk) and the page's.
  function countStorageWrites() {
    const sync = IDBFS.syncfs;
    IDBFS.syncfs = (mount, populate, callback) => {
      if (!populate) ++stats.storageWrites;
      return sync.call(IDBFS, mount, populate, callback);
    };
  }

  // One game at a time writes the folder: a second tab waits until the
  // first is closed.
  function holdTheFolder() {
    if (!navigator.locks) return;
    addRunDependency('folder');
    let held = false;
    navigator.locks.request('zelkora-folder', () => {
      held = true;
      notice.textContent = '';
      removeRunDependency('folder');
      return new Promise(() => {}); // kept while the page is open
    });
    setTimeout(() => {
      if (!held)
        showNotice(lang === 'en' ? 'The game is open in another tab; close it to play here.'
                                 : 'ゲームは別のタブで開いています。そちらを閉じるとここで遊べます。');
    }, 500);
  }

  // For the page's tests and benchmarks.
  window.zelkora = { stats, give, folder, idle: () => inputs.length === 0 && wake !== null };
})();
