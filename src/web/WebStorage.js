// The game's data folder in the browser: a folder of the module's file system kept in the
// page's IndexedDB. It is read in once at the start; every change to a file in it (a save, a
// setting, a rename) marks it changed, and the host writes it back at the end of that frame,
// so closing the tab loses at most the move still being animated.
Module['pyramidStorage'] = {
  path: '',
  ready: false,
  changed: false,
  writing: false,
  again: false,
  failed: false,

  mount: function (path) {
    var self = this;
    self.path = path;
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    self.watch();
    FS.syncfs(true, function (error) {
      if (error) console.warn('[storage] the saved data cannot be read: ' + error);
      self.ready = true;
    });
  },

  // Wraps the file system calls that change files, to note a change inside the data folder.
  watch: function () {
    var self = this;
    var inside = function (p) { return typeof p === 'string' && p.indexOf(self.path + '/') === 0; };
    var wrap = function (name, pathOf) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        if (self.ready && inside(pathOf(arguments))) self.changed = true;
        return result;
      };
    };
    wrap('write', function (a) { return a[0] && a[0].path; });
    wrap('close', function (a) { return a[0] && a[0].path; });
    wrap('rename', function (a) { return a[1]; });
    wrap('unlink', function (a) { return a[0]; });
    wrap('rmdir', function (a) { return a[0]; });
    wrap('truncate', function (a) { return a[0]; });
  },

  // Writes the folder back when something in it changed; one write at a time.
  flushIfChanged: function () {
    var self = this;
    if (!self.ready || !self.changed) return;
    if (self.writing) { self.again = true; return; }
    self.changed = false;
    self.writing = true;
    FS.syncfs(false, function (error) {
      self.writing = false;
      if (error) {
        if (!self.failed) console.warn('[storage] the saved data cannot be written: ' + error);
        self.failed = true;
      }
      if (self.again) { self.again = false; self.changed = true; self.flushIfChanged(); }
    });
  }
};
