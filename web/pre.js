// Runs inside nalo.js before the game: the player's folder /data lives in the browser's
// IndexedDB. It is read in before main() starts, and written back after every save (the game's
// atomic write calls Module.naloPersist once its rename is done: an fsync does not reach
// IndexedDB) and when the page is hidden or left.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('nalo-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('nalo: the saved game cannot be read from the browser\'s storage: ' + error);
    removeRunDependency('nalo-saves');
  });
});

(function () {
  var writing = false;
  var again = false;
  // One write at a time; saves made meanwhile go in one more write after it.
  Module.naloPersist = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('nalo: the game cannot be saved in the browser\'s storage: ' + error);
      if (again) {
        again = false;
        Module.naloPersist();
      }
    });
  };
  // True while a save is on its way to IndexedDB.
  Module.naloPersisting = function () {
    return writing || again;
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) Module.naloPersist();
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module.naloPersist();
  });
})();
