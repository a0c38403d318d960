#pragma once
// Autotest: the harness that takes over from the menu when the game starts
// with a test or capture flag. It plays the real game through Main's own
// operations while everything runs as usual, nothing replaced: the
// self-test (checks of the rules and the catalogue, then a scripted
// play-through with screenshots), the store screenshots, the card picture,
// the icon picture, the trailer run and the menu shot. It writes a log,
// prints it, and quits with 1 when a check failed, else 0.
//
// A run is a queue of steps: calls, waits (one-shot timers of the scene in
// game time, which the app advances by a fixed step in these runs, so every
// run shows the same frames however slow the machine) and screenshots,
// taken right after the next frame is drawn.
//
// Not here: what the game does (Main and the scene units), or saving (test
// runs never write the save file).

#include "core/node.h"
#include "kit/stage.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Main;

class Autotest : public eng::Node {
 public:
  // renders: where the run writes its screenshots and its log; left empty,
  // renders/ in the data directory, or in the per-user directory when the
  // data directory is read-only.
  Autotest(Main& main, Stage& stage, std::filesystem::path renders = {});

  Main& main;

  void log_line(const std::string& line);
  void check(bool ok, const std::string& text);

  // Building blocks that act on Main's board at once.
  void set_cells(const std::vector<int>& tiles);
  void near_solved(int extra = 1);

 protected:
  void on_enter() override;

 private:
  struct Step {
    enum class Kind { call, wait, shot, finish_solve } kind;
    std::function<void()> fn;
    double seconds = 0.0;
    std::filesystem::path path;  // of a shot, relative to _renders
    int taps = 0;                // of a finish_solve: the taps made so far
  };

  // Queues a step at the end of the run.
  void call(std::function<void()> fn);
  void wait(double seconds);
  void shot(const std::string& name, const std::string& dir = "game/");
  // Solves the board through the game's own taps, 0.35 s apart, at most 6;
  // a board still unsolved after them fails a check.
  void finish_solve();
  // One tap, then a wait, count times; cell picks the cell at each tap.
  void taps(int count, const std::function<int(int index)>& cell,
            const std::function<double(int index)>& pause);

  // Runs steps until one has to wait for time or a drawn frame.
  void run();
  // The step of finish_solve after taps taps: the next tap, or the end.
  void finish_solve_step(int taps);
  void take_shot(const std::filesystem::path& path);
  void finish();

  // The runs.
  void unit_tests();
  void self_test();
  void store();
  void card();
  void icon();
  void trailer();
  void menu_shot();

  // The cells right of (or, in the last column, left of) and below (or, in
  // the last row, above) the hole.
  int beside_hole() const;
  int under_hole() const;
  void size_window(int w, int h);
  // Hides the whole interface and frames the board into the whole viewport
  // (the card and the icon show the board alone).
  void board_alone();
  // The numbers setting and the board's labels together.
  void show_numbers(bool on);

  Stage& _stage;
  std::deque<Step> _steps;
  // The log so far: "ok   " or "FAIL " and a check's text, or "shot " and
  // the path of a screenshot written. A screenshot that could not be
  // written is a failed check.
  std::vector<std::string> _log;
  int _errors = 0;
  // Where the run writes: the directory it was given, else renders/ in the
  // data directory, or in the per-user directory when that is read-only.
  std::filesystem::path _renders;
};
