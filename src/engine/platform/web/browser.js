// The page's side of the platform in a web browser, a JavaScript library for
// em++ (--js-library): the per-user directory kept in IndexedDB, the files
// the page fetches after start, the page being hidden, shown again or
// closed, the browser's back, and what the window and the device learn of
// the page (page.h: the safe area, the touch screen, vibration). It calls
// web_launch.cpp's vq_browser_* functions and is called by them.
//
// The page lists the files it fetches after start in Module.laterFiles
// (paths from the root of the program's file system, which are also their
// addresses relative to the page). They are fetched a few at a time, those
// the game hurried for first, and written where the game reads them. Where
// the page names its version's offline cache (Module.offlineCache, which
// its service worker serves from), each comes from there when it is in it,
// and goes into it when it had to come from the network.
mergeInto(LibraryManager.library, {
  $VqBrowser: {
    userDir: '',
    queue: [],           // the files still to fetch, the next first
    fetching: 0,
    storing: false,      // a store to IndexedDB is under way
    storeAgain: false,   // and another one was asked for meanwhile
    gameMade: false,
    FETCHES_AT_ONCE: 4,

    call: function (name, path) {
      Module.ccall(name, null, path === undefined ? [] : ['string'], path === undefined ? [] : [path]);
    },

    // The response for url: from the offline cache when it holds it, else
    // from the network, then kept in the cache for the next start (quietly
    // not, when the browser's storage is full or off). The page makes the
    // cache itself on its first visit, before its service worker runs.
    fetchCached: function (url) {
      var name = Module.offlineCache;
      if (!name || typeof caches === 'undefined') return fetch(url);
      return caches.open(name).then(function (cache) {
        return cache.match(url).then(function (kept) {
          if (kept) return kept;
          return fetch(url).then(function (response) {
            if (response.ok) cache.put(url, response.clone()).catch(function () {});
            return response;
          });
        });
      }, function () {
        return fetch(url);
      });
    },

    // Fetches path and writes it where the game reads it; then done().
    fetchOne: function (path, done) {
      VqBrowser.fetchCached(path.substring(1))
        .then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then(function (bytes) {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, new Uint8Array(bytes));
        })
        .catch(function (error) {
          console.error('varlo-quendra-15: could not fetch ' + path + ': ' + error.message);
        })
        .finally(function () {
          // A file that did not come stays missing; either way it is no
          // longer on its way.
          VqBrowser.call('vq_browser_arrived', path);
          done();
        });
    },

    // Keeps FETCHES_AT_ONCE fetches going; allDone (when given) runs once
    // the queue is empty and the last fetch is in.
    fetchNext: function (allDone) {
      while (VqBrowser.fetching < VqBrowser.FETCHES_AT_ONCE && VqBrowser.queue.length) {
        VqBrowser.fetching++;
        VqBrowser.fetchOne(VqBrowser.queue.shift(), function () {
          VqBrowser.fetching--;
          VqBrowser.fetchNext(allDone);
        });
      }
      if (allDone && VqBrowser.fetching === 0 && VqBrowser.queue.length === 0) allDone();
    },

    // The per-user directory written back to IndexedDB; one store at a
    // time, a store asked for meanwhile follows it.
    store: function () {
      if (!VqBrowser.userDir) return;
      if (VqBrowser.storing) {
        VqBrowser.storeAgain = true;
        return;
      }
      VqBrowser.storing = true;
      FS.syncfs(false, function (error) {
        if (error) console.error('varlo-quendra-15: the save could not be stored: ' + error);
        VqBrowser.storing = false;
        if (VqBrowser.storeAgain) {
          VqBrowser.storeAgain = false;
          VqBrowser.store();
        }
      });
    },

    // The per-user directory's files put into IndexedDB in one transaction,
    // begun and committed before this returns: a page being closed or
    // reloaded runs no more callbacks, and FS.syncfs needs several before it
    // writes. (IDBFS's own record format, through its own helpers; the
    // database is open since the first load.) Files removed meanwhile go at
    // the next FS.syncfs.
    storeNow: function () {
      var dir = VqBrowser.userDir;
      if (!dir) return;
      IDBFS.getDB(dir, function (error, db) {
        if (error) {
          console.error('varlo-quendra-15: the save could not be stored: ' + error);
          return;
        }
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        FS.readdir(dir).forEach(function (name) {
          var path = dir + '/' + name;
          if (!FS.isFile(FS.stat(path).mode)) return;
          IDBFS.loadLocalEntry(path, function (error, entry) {
            if (!error) IDBFS.storeRemoteEntry(files, path, entry, function () {});
          });
        });
        // Committed now rather than when this task ends, which a page
        // going away may not see.
        if (transaction.commit) transaction.commit();
      });
    },

    // Hidden or closed, the page gets no more frames: the game saves now and
    // the save goes to IndexedDB while the page still runs.
    hidden: function () {
      if (!VqBrowser.gameMade) return;
      VqBrowser.call('vq_browser_hidden');
      VqBrowser.storeNow();
    },

    // The browser's back (a phone's back gesture or button): while the game
    // would take a back, the page keeps a history entry of its own on top,
    // and the back that pops it is the game's. Anywhere else (the menu)
    // there is none, and back leaves the page as it would any other.
    backDropping: false,  // the page is popping its entry itself
    holdsBack: function () {
      return !!(history.state && history.state.vqBack);
    },
    wantBack: function (wanted) {
      if (VqBrowser.backDropping || wanted === VqBrowser.holdsBack()) return;
      if (wanted) {
        history.pushState({ vqBack: true }, '');
      } else {
        VqBrowser.backDropping = true;
        history.back();
      }
    },
    popped: function (event) {
      if (VqBrowser.backDropping) {
        VqBrowser.backDropping = false;
        return;
      }
      // Forward into the entry again is no back.
      if (event.state && event.state.vqBack) return;
      if (VqBrowser.gameMade) VqBrowser.call('vq_browser_back');
    },

    // A probe element padded by the safe area's insets as the browser gives
    // them (non-zero under a notch or a home bar once the page covers the
    // whole screen: viewport-fit=cover).
    safeProbe: null,
    safeInsets: function () {
      if (!VqBrowser.safeProbe) {
        var probe = document.createElement('div');
        probe.style.cssText = 'position:fixed;top:0;left:0;visibility:hidden;pointer-events:none;' +
          'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
          'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
        VqBrowser.safeProbe = probe;
      }
      var style = getComputedStyle(VqBrowser.safeProbe);
      return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(function (v) {
        return parseFloat(v) || 0;
      });
    },
  },

  vq_browser_start__deps: ['$FS', '$IDBFS', '$VqBrowser'],
  vq_browser_start: function (userDir, allFilesFirst) {
    VqBrowser.userDir = UTF8ToString(userDir);
    VqBrowser.queue = (Module.laterFiles || []).slice();
    VqBrowser.queue.forEach(function (path) {
      VqBrowser.call('vq_browser_expect', path);
    });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') VqBrowser.hidden();
      else if (VqBrowser.gameMade) VqBrowser.call('vq_browser_shown');
    });
    window.addEventListener('pagehide', VqBrowser.hidden);
    window.addEventListener('popstate', VqBrowser.popped);
    var makeGame = function () {
      VqBrowser.gameMade = true;
      VqBrowser.call('vq_browser_ready');
    };
    var loaded = function (error) {
      if (error) console.error('varlo-quendra-15: the stored files could not be read: ' + error);
      if (allFilesFirst) {
        VqBrowser.fetchNext(makeGame);
        return;
      }
      // The game is made first, so that what it hurries for comes first.
      makeGame();
      VqBrowser.fetchNext(null);
    };
    if (!VqBrowser.userDir) {
      loaded(null);
      return;
    }
    FS.mkdirTree(VqBrowser.userDir);
    FS.mount(IDBFS, {}, VqBrowser.userDir);
    FS.syncfs(true, loaded);
  },

  vq_browser_hurry__deps: ['$VqBrowser'],
  vq_browser_hurry: function (path) {
    path = UTF8ToString(path);
    var at = VqBrowser.queue.indexOf(path);
    if (at > 0) VqBrowser.queue.unshift(VqBrowser.queue.splice(at, 1)[0]);
  },

  vq_browser_store__deps: ['$VqBrowser'],
  vq_browser_store: function () {
    VqBrowser.store();
  },

  vq_browser_frame_shown: function () {
    performance.mark('vq-first-frame');
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  vq_browser_want_back__deps: ['$VqBrowser'],
  vq_browser_want_back: function (wanted) {
    VqBrowser.wantBack(!!wanted);
  },

  vq_page_safe_insets__deps: ['$VqBrowser'],
  vq_page_safe_insets: function (out) {
    VqBrowser.safeInsets().forEach(function (inset, i) {
      HEAPF32[(out >> 2) + i] = inset;
    });
  },

  vq_page_touch_screen: function () {
    return navigator.maxTouchPoints > 0 ? 1 : 0;
  },

  vq_page_can_vibrate: function () {
    return typeof navigator.vibrate === 'function' && navigator.maxTouchPoints > 0 ? 1 : 0;
  },

  vq_page_vibrate: function (ms) {
    navigator.vibrate(ms);
  },
});
