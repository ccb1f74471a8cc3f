// Start-up of the browser build, run before the game's main(): the saves live in the browser's
// IndexedDB. Their folder is mounted and read in before main() runs (so the store opens on
// what was saved), and written back whenever the game commits a save (hatchlingPersist, called
// from the engine's storage layer).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/saves';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  // The game's data folder (store, skins, log) and settings folder, both kept.
  ENV.XDG_DATA_HOME = root + '/data';
  ENV.XDG_CONFIG_HOME = root + '/config';
  addRunDependency('hatchling-saves');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window of some browsers) the game still runs; it keeps
    // nothing past the tab, and the page says so.
    if (err) {
      console.warn('the saves could not be read from this browser:', err);
      if (Module.onSavesUnavailable) Module.onSavesUnavailable();
    }
    removeRunDependency('hatchling-saves');
  });
});

(function () {
  var writing = false;
  var again = false;
  // Write-backs never overlap: one asked for while another runs follows it, and every
  // request during that one is served by the same follow-up.
  Module.hatchlingPersist = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('the saves could not be written to this browser:', err);
      Module.savesWritten = (Module.savesWritten || 0) + 1;
      if (again) {
        again = false;
        Module.hatchlingPersist();
      }
    });
  };
  Module.savesPending = function () {
    return writing || again;
  };
})();

// Called after each frame: what the page (and its tests) can see of the game.
Module.hatchling = {scene: -1, frames: 0, fps: 0};
Module.hatchlingReport = function (scene, frames, fps) {
  Module.hatchling.scene = scene;
  Module.hatchling.frames = frames;
  Module.hatchling.fps = fps;
};
