// The unit tests under Node see the real files through NODEFS mounts of every top-level folder (the
// sources, the fixtures, temporary folders), while the standard streams stay emscripten's own, so
// GoogleTest can capture standard output (it duplicates descriptor 1, which NODERAWFS cannot).
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var fs = require('fs');
  fs.readdirSync('/').forEach(function(name) {
    if (['dev', 'proc', 'sys'].indexOf(name) >= 0)
      return;
    var path = '/' + name;
    try {
      if (!fs.statSync(path).isDirectory())
        return;
    } catch (e) {
      return;
    }
    try {
      FS.mkdir(path);
    } catch (e) {
      // already there (tmp, home)
    }
    FS.mount(NODEFS, {root: path}, path);
  });
  FS.chdir(process.cwd());
});
