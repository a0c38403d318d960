// The smoke test's IndexedDB check, a JavaScript library for em++
// (--js-library): mounts IndexedDB at /save and counts the page loads in the
// file at path, saying each step on the console. IndexedDB is read
// asynchronously, so the count is there only once the first sync is back.
mergeInto(LibraryManager.library, {
  smoke_keep_file__deps: ['$FS', '$IDBFS'],
  smoke_keep_file: function (path) {
    path = UTF8ToString(path);
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    FS.syncfs(true, function (error) {
      if (error) {
        console.log('FAIL idbfs load ' + error);
        return;
      }
      var loads = FS.analyzePath(path).exists ? Number(FS.readFile(path, { encoding: 'utf8' })) : 0;
      console.log('idbfs loads before ' + loads);
      FS.writeFile(path, String(loads + 1));
      FS.syncfs(false, function (error) {
        console.log(error ? 'FAIL idbfs store ' + error : 'idbfs stored');
      });
    });
  },
});
