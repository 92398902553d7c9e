// The progress folder of the browser build (the store's data folder, see
// DefaultDataDir) lives in IndexedDB: it is read back before the game starts,
// and written after every save (the store's folder sync calls
// Module.windloftPersist). Under node there is no IndexedDB: the folder is
// the page's memory alone.
(function () {
  const folder = "/progress";
  let mounted = false, syncing = false, again = false;

  // One write at a time, and one more after it when a save came in between:
  // each write is one IndexedDB transaction holding whole files, so what is
  // stored is always a complete save, the last one whose write finished.
  function persist() {
    if (!mounted) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("windloft: the progress could not be written to IndexedDB: " + err);
      if (again) { again = false; persist(); }
    });
  }
  Module.windloftPersist = persist;

  function mount() {
    FS.mkdir(folder);
    if (typeof indexedDB === "undefined") return;
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      console.warn("windloft: no IndexedDB, progress lasts this page only: " + e);
      return;
    }
    addRunDependency("windloft-progress");
    FS.syncfs(true, (err) => {
      if (err) console.warn("windloft: IndexedDB cannot be read, progress lasts this page only: " + err);
      else mounted = true;
      removeRunDependency("windloft-progress");
    });
  }

  // One page at a time plays with the progress, as one process at a time
  // does on the desktop: a second tab would undo the first one's saves. The
  // lock is the browser's, held while the page lives. A reload waits a
  // moment for the page it replaces to let go.
  function lock() {
    if (typeof navigator === "undefined" || !navigator.locks) return;
    addRunDependency("windloft-lock");
    const done = (held) => {
      Module.windloftProgressHeldElsewhere = !held;
      removeRunDependency("windloft-lock");
    };
    const wait = typeof AbortSignal !== "undefined" && AbortSignal.timeout
      ? { signal: AbortSignal.timeout(3000) } : { ifAvailable: true };
    navigator.locks.request("windloft-progress", wait, (held) => {
      done(!!held);
      return held ? new Promise(() => {}) : undefined;
    }).catch(() => done(false));  // not granted within the wait
  }

  Module.preRun = [].concat(Module.preRun || [], mount, lock);
})();
