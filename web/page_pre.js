// The page's side of the program, before it starts: the command line from the
// page's address, the save folder on IndexedDB, the driver script fetched, audio
// resumed at the first press or key, and the driver's end told to the console and
// the title.
//   index.html?script=URL&seed=N&fresh=1&set=KEY=VALUE (set may repeat)
var tlParams = new URLSearchParams(location.search);
var tlDataDir = '/data';
Module['arguments'] = ['--data-dir', tlDataDir];
if (tlParams.has('seed')) Module['arguments'].push('--seed', tlParams.get('seed'));
tlParams.getAll('set').forEach(function(kv) { Module['arguments'].push('--set', kv); });
if (tlParams.has('script')) Module['arguments'].push('--script', '/tl/driver.script');

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir(tlDataDir);
  FS.mount(IDBFS, {}, tlDataDir);
  addRunDependency('tl-data');
  FS.syncfs(true, function(err) {
    if (err) console.error('tightline: cannot read the saved data: ' + err);
    if (tlParams.get('fresh') == '1') {
      FS.readdir(tlDataDir).forEach(function(name) {
        if (name == '.' || name == '..') return;
        try { FS.unlink(tlDataDir + '/' + name); } catch (e) { console.error('tightline: ' + e); }
      });
    }
    removeRunDependency('tl-data');
  });
  if (!tlParams.has('script')) return;
  // A path on the same server only: the address is taken relative to the page.
  var url = new URL(tlParams.get('script'), location.href);
  if (url.origin != location.origin) {
    console.error('tightline: the script must come from this server');
    return;
  }
  addRunDependency('tl-script');
  fetch(url).then(function(r) {
    if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
    return r.text();
  }).then(function(text) {
    FS.mkdir('/tl');
    FS.writeFile('/tl/driver.script', text);
    removeRunDependency('tl-script');
  }).catch(function(e) {
    console.error('tightline: cannot fetch ' + url + ': ' + e);
    removeRunDependency('tl-script');
  });
});

// Writes the save folder back to IndexedDB; one copy at a time, the last one wins.
var tlPersisting = false, tlPersistAgain = false;
Module['tlPersisted'] = 0;  // copies finished (tests wait for the next one)
Module['tlPersist'] = function() {
  if (tlPersisting) { tlPersistAgain = true; return; }
  tlPersisting = true;
  FS.syncfs(false, function(err) {
    if (err) console.error('tightline: cannot keep the saved data: ' + err);
    tlPersisting = false;
    ++Module['tlPersisted'];
    if (tlPersistAgain) { tlPersistAgain = false; Module['tlPersist'](); }
  });
};

// True when no copy to IndexedDB is under way (tests wait for it before a reload).
Module['tlPersistIdle'] = function() { return !tlPersisting && !tlPersistAgain; };

Module['print'] = function(text) { console.log(text); };
Module['printErr'] = function(text) { console.warn(text); };
Module['onExit'] = function(code) {
  Module['tlPersist']();
  if (!tlParams.has('script')) return;
  console.log('driver: exit ' + code);
  document.title = 'tightline exit ' + code;
};

function tlResumeAudio() {
  if (typeof AL == 'undefined' || !AL.contexts) return;
  for (var id in AL.contexts) {
    var c = AL.contexts[id];
    if (c && c.audioCtx && c.audioCtx.state == 'suspended') c.audioCtx.resume();
  }
}
['pointerdown', 'touchstart', 'keydown'].forEach(function(type) {
  window.addEventListener(type, tlResumeAudio, true);
});
