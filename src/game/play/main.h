#pragma once
// Main: the root of the game scene and the only unit that changes the state
// of play. It makes the scene units (World, Fx, BoardView, Hud, WayFinder),
// answers every request of the interface, runs a game from its drop-in
// through the shuffle and the moves to the solve and its booking, keeps the
// one unfinished game in the save file (and the window's place as the game
// ends), counts the play time and the hints, maps the player's
// keys, pad buttons, taps and swipes to moves, and plays the menu's attract
// loop, a 3×3 board that scrambles and solves itself picture after picture.
//
// Hints: the bulb, H or the pad's Y ask WayFinder for the next move from
// the board as it stands; when it answers, the board shows the tile and its
// way (BoardView::show_hint) and the hint counts, until the next slide ends
// it. The shuffle's fewest moves are searched from the start of the game;
// both go into the saved game (hints, best, and the start board while best
// is unknown) and onto the solved sheet.
//
// Every move, from every device and from the self-test, goes through tap().
// Every delayed step of a game or of the attract loop goes through _later,
// which drops the step when a newer game or the menu has begun meanwhile
// (the generation counter _gen), so an abandoned game never touches the
// board of the next one.
//
// Not here: how the board looks or animates (BoardView), the camera
// (World), the screens (Hud), the rules of a board (Puzzle) or the player's
// records (Game).

#include "core/input_event.h"
#include "core/node3d.h"
#include "core/random.h"
#include "kit/stage.h"
#include "rules/puzzle.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Autotest;
class BoardView;
class Fx;
class Hud;
class WayFinder;
class World;
struct Solution;

class Main : public eng::Node3D {
 public:
  using Json = nlohmann::json;
  enum class State { MENU, INTRO, PLAYING, SOLVED };

  // A release closer than this to its press (in viewport units) is a tap,
  // one at this distance or farther a swipe.
  static constexpr float TAP_RADIUS = 28.0f;
  // The attract loop's board, and how many random moves scramble it.
  static constexpr int DEMO_SIZE = 3;
  static constexpr int DEMO_MOVES = 16;
  // A running game's play time reaches the save file at least this often
  // (seconds of play), so that a crash or a kill between moves loses no
  // more of it.
  static constexpr double TIME_SAVED_EVERY = 10.0;
  // A hint not found this long after it was asked for says it is coming.
  static constexpr double HINT_WAIT = 0.8;

  explicit Main(Stage& stage);
  ~Main() override;

  // The scene units, children of this node, made when it enters the scene.
  World* world = nullptr;
  Fx* fx = nullptr;
  BoardView* board = nullptr;
  Hud* hud = nullptr;
  WayFinder* way = nullptr;

  // Where play stands, and the game in progress (or the attract loop's
  // board in the menu).
  State state = State::MENU;
  std::optional<Puzzle> puzzle;
  std::string key;
  int n = 4;
  bool daily = false;
  double elapsed = 0.0;  // play time of the current game, seconds
  int start_dist = 0;    // the board's distance from solved right after its shuffle
  int hints = 0;         // hints shown in the current game
  // The fewest moves that solve the board the shuffle gave, once known
  // (3×3 and 4×4 only).
  std::optional<int> best;

  // Leaves any game for the menu and its attract loop.
  void go_menu();
  // Starts picture k at size, or restores it: from snapshot (a saved-game
  // record) when given, else from the saved game when it is this one,
  // unless fresh forbids restoring.
  void start_game(const std::string& k, int size, bool is_daily, bool fresh = false,
                  const Json& snapshot = Json::object());
  // Continues the saved game, or starts the next picture when there is none.
  void resume_saved();
  // The one entry of a move: slides the tile of cell (−1: none) when play allows.
  void tap(int cell);
  // Asks for the next move's hint, when play allows.
  void ask_hint();

  // The platform's input that the interface did not take; true when used.
  bool input(const eng::InputEvent& event);
  // Whether a back request now would do something: close a dialog, pause
  // the game, leave the solved sheet. In the menu it would not (but on
  // Android, where it quits).
  bool takes_back() const;

 protected:
  void on_enter() override;
  void on_step(double dt) override;

 private:
  friend class Autotest;

  void _update_hud();
  // Writes the game in play; false when there is none.
  bool _save_current();
  // However the window goes: the game in play and the window's place.
  void _save_on_close();
  void _on_solved(double after);
  void _on_peek(bool on);
  // WayFinder's answers: the cell to tap next, the shuffle's solution.
  void _show_hint(int cell);
  void _on_start_solved(const Solution& solution);
  // What a saved game knows of its hints and its fewest moves.
  void _restore_way(const Json& saved);
  void _frame();
  void _later(double seconds, std::function<void()> step);
  void _fresh_intro();
  void _connect_hud();

  // Input.
  void _key(const eng::InputEvent& event);
  void _pad(eng::PadButton button);
  void _pointer(const eng::InputEvent& event);
  void _motion(glm::vec2 at);
  int _cell_at(glm::vec2 screen) const;
  void _swipe(glm::vec2 d);
  void _back();
  void _move(Puzzle::Coord dir);
  void _away();

  // The attract loop.
  void _demo_new_picture(bool first = false);
  void _demo_step(double delta);
  void _demo_scramble();
  void _demo_replay();

  Stage& _stage;
  eng::Random _random;
  int _gen = 0;
  std::size_t _slide_i = 0;
  std::set<std::string> _milestone;
  double _unsaved_play = 0.0;  // play time since the game was last written
  // The board the shuffle gave, while its fewest moves are still searched for.
  std::optional<Puzzle> _start;

  bool _press = false;
  glm::vec2 _press_pos{0.0f};
  int _press_cell = -1;

  std::vector<int> _demo_path;
  std::string _demo_phase;
  double _demo_t = 0.0;
};
