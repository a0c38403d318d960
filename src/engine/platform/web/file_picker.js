// The page's side of platform/file_picker.h: a hidden file input that the
// game opens, and files dropped on the page. Each file is written into the
// program's file system under /picked/ and its path handed to the game
// (web_launch.cpp's vq_browser_file_in), which hears it as a dropped file.
mergeInto(LibraryManager.library, {
  $VqFiles: {
    input: null,
    count: 0,

    // Copies the file into a folder of its own under /picked/ (two files of
    // one name do not meet; the name stays the file's, which titles a photo)
    // and tells the game.
    take: function (file) {
      if (!file) return;
      var reader = new FileReader();
      reader.onload = function () {
        var dir = '/picked/' + (++VqFiles.count);
        FS.mkdirTree(dir);
        var path = dir + '/' + file.name.replace(/[\/\\]/g, '_');
        FS.writeFile(path, new Uint8Array(reader.result));
        Module.ccall('vq_browser_file_in', null, ['string'], [path]);
      };
      reader.onerror = function () {
        console.error('varlo-quendra-15: could not read ' + file.name);
      };
      reader.readAsArrayBuffer(file);
    },
  },

  vq_file_picker_start__deps: ['$VqFiles', '$FS'],
  vq_file_picker_start: function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/jpeg,image/png';
    input.style.display = 'none';
    input.addEventListener('change', function () {
      VqFiles.take(input.files[0]);
      input.value = '';
    });
    document.body.appendChild(input);
    VqFiles.input = input;
    var target = Module.canvas || document.body;
    target.addEventListener('dragover', function (event) { event.preventDefault(); });
    target.addEventListener('drop', function (event) {
      event.preventDefault();
      if (event.dataTransfer && event.dataTransfer.files.length) VqFiles.take(event.dataTransfer.files[0]);
    });
  },

  vq_file_picker_open__deps: ['$VqFiles'],
  vq_file_picker_open: function () {
    if (VqFiles.input) VqFiles.input.click();
  },
});
