// launch in a web browser: the per-user directory is loaded from IndexedDB
// (browser.js) before the game is made, and the browser's animation frames
// drive it from then on, under the desktop's idle rules. The page's signals
// (hidden, shown, the browser's back) reach the game between frames.
#include "platform/launch.h"

#include "platform/file_picker.h"

#include "files/file_io.h"
#include "files/pending_files.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

// browser.js, the page's side of the platform.
extern "C" {
void vq_browser_start(const char* user_dir, int all_files_first);
void vq_browser_hurry(const char* path);
void vq_browser_store();
void vq_browser_frame_shown();
void vq_browser_want_back(int wanted);
// file_picker.js
void vq_file_picker_start();
void vq_file_picker_open();
}

namespace eng {

namespace {

// The page's one game and what its loop remembers between animation frames.
struct Page {
  Launch launch;
  Launched game;
  bool shown = false;  // the first frame has run
  double last_ms = 0.0;
  double wake_ms = 0.0;  // when an idle game's next frame is due
  std::uint64_t arrivals_seen = 0;
  std::uint64_t replaced_seen = 0;
};

Page& page() {
  static Page p;
  return p;
}

void end_game(int exit_code) {
  std::printf("exit code %d\n", exit_code);
  std::fflush(stdout);
  emscripten_cancel_main_loop();
  page().game = {};
  vq_browser_store();
}

// Whether a frame could change the picture, as the desktop loop would have
// woken for it: input or a resize, a busy scene, a timer or wake come due,
// the longest idle wait (for the music's stream), a file that arrived, and
// every frame of a scripted run.
bool frame_due(App& app, double now_ms, bool arrived) {
  return arrived || app.fixed_step() > 0.0 || app.scene().busy() || now_ms >= page().wake_ms ||
         app.window().has_events();
}

void animation_frame() {
  Page& p = page();
  App& app = *p.game.app;
  // The first frame shows the pictures it was made with, not stand-ins.
  if (!p.shown && hurried_on_their_way() > 0) return;
  const double now = emscripten_get_now();
  const bool arrived = arrivals() != p.arrivals_seen;
  if (p.shown && !frame_due(app, now, arrived)) return;
  p.arrivals_seen = arrivals();
  if (arrived) app.invalidate();
  const double dt = p.shown ? (now - p.last_ms) / 1000.0 : 0.0;
  p.last_ms = now;
  const bool going = app.frame(dt);
  if (!p.shown) vq_browser_frame_shown();
  p.shown = true;
  if (files_replaced() != p.replaced_seen) {
    p.replaced_seen = files_replaced();
    vq_browser_store();
  }
  if (!going) {
    end_game(app.exit_code());
    return;
  }
  // Scripted runs have no player to press back.
  if (app.fixed_step() <= 0.0) vq_browser_want_back(app.takes_back() ? 1 : 0);
  p.wake_ms = now + 1000.0 * std::min(app.scene().idle_for(), App::MAX_IDLE);
}

// A signal of the page for the game, at once; the next animation frame
// runs, to show what it did.
void tell(InputEvent::Kind kind) {
  Page& p = page();
  if (!p.game.app) return;
  p.game.app->signal(kind);
  p.wake_ms = 0.0;
}

}  // namespace

bool has_file_picker() {
  return true;
}

void open_file_picker() {
  vq_file_picker_open();
}

int launch(Launch launch) {
  Page& p = page();
  vq_file_picker_start();
  p.launch = std::move(launch);
  set_hurry([](const std::filesystem::path& path) { vq_browser_hurry(path.c_str()); });
  vq_browser_start(p.launch.user_dir.c_str(), p.launch.all_files_first ? 1 : 0);
  return 0;
}

}  // namespace eng

// Called by browser.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vq_browser_expect(const char* path) {
  eng::expect_file(path);
}

EMSCRIPTEN_KEEPALIVE void vq_browser_arrived(const char* path) {
  eng::file_arrived(path);
}

// The stored files are loaded (and, when asked, every file has arrived).
EMSCRIPTEN_KEEPALIVE void vq_browser_ready() {
  eng::Page& p = eng::page();
  p.game = p.launch.make();
  if (!p.game.app) {
    eng::end_game(p.game.exit_code);
    return;
  }
  // 0 frames a second: the browser's animation frames.
  emscripten_set_main_loop(eng::animation_frame, 0, false);
}

// The page is being hidden or closed: its frames stop, so the game hears it now.
EMSCRIPTEN_KEEPALIVE void vq_browser_hidden() {
  eng::tell(eng::InputEvent::Kind::PAUSED);
}

// The page is shown again.
EMSCRIPTEN_KEEPALIVE void vq_browser_shown() {
  eng::tell(eng::InputEvent::Kind::RESUMED);
}

// The browser's back, while the game said it would take one.
EMSCRIPTEN_KEEPALIVE void vq_browser_back() {
  eng::tell(eng::InputEvent::Kind::BACK);
}

// A file picked or dropped on the page, now in the program's file system: a
// dropped file to the game.
EMSCRIPTEN_KEEPALIVE void vq_browser_file_in(const char* path) {
  if (eng::App* app = eng::page().game.app) app->deliver(eng::InputEvent::drop(path));
}
}
