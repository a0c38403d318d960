#pragma once
// Puzzle: the rule book and the state of one sliding-tile board — which tile
// stands in which cell, which tiles may slide, what a slide does, how a board
// is shuffled into a solvable position, how far it is from solved, how many
// moves earn how many stars, and the snapshot form of an unfinished board.
//
// Cells run 0 … n²−1 row by row from the top-left; tile t belongs in cell t;
// the id n²−1 is the gap (the "hole"), so cells is always a permutation.
// It has no presence on screen and no shared state: the controller owns the
// current board, the attract loop its own, the board view reads them.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/pcg32.h"

class Puzzle {
 public:
  using Json = nlohmann::json;

  // Grid coordinates (column, row), row 0 at the top; also a direction:
  // (−1, 0) left, (1, 0) right, (0, −1) up, (0, 1) down.
  struct Coord {
    int col = 0;
    int row = 0;
    bool operator==(const Coord&) const = default;
  };

  // One tile movement of a slide; as a record {"tile", "from", "to"}.
  struct MoveRecord {
    int tile = 0;
    int from = 0;
    int to = 0;
    bool operator==(const MoveRecord&) const = default;
    Json to_json() const { return {{"tile", tile}, {"from", from}, {"to", to}}; }
  };

  // A solved board of side size. seed ≥ 0 seeds the board's generator (one
  // seed, one shuffle, on every device); a negative seed takes a
  // time-varying one.
  explicit Puzzle(int size = 4, std::int64_t seed = -1);

  int n = 4;
  std::vector<std::int32_t> cells;  // cells[i]: the tile in cell i
  int moves = 0;                    // tile movements since the shuffle or restore
  eng::Pcg32 rng;                   // used only by shuffle()

  int hole_id() const { return n * n - 1; }
  // The first cell holding hole_id, or −1.
  int hole() const;
  Coord cell(int i) const { return {i % n, i / n}; }
  int index(Coord c) const { return c.row * n + c.col; }

  bool is_solved() const;
  // Tiles in their home cell, the hole never counted.
  int in_place() const;
  // Sum of the tiles' grid distances from home, the hole left out.
  int manhattan() const;
  // Pairs out of order in the tile sequence without the hole.
  int inversions() const;
  bool is_solvable() const;

  // A random solvable, unsolved arrangement meeting the distance floor and
  // the in-place ceiling when one is found in 200 attempts; moves becomes 0.
  void shuffle();

  // Whether cell i holds a tile in the hole's row or column.
  bool can_slide(int i) const;
  // Slides the run of tiles from the hole up to cell i one step toward the
  // hole; the records run from the tile nearest the hole to the tile of i.
  // Empty (and nothing changes) when can_slide(i) is false.
  std::vector<MoveRecord> slide(int i);
  // The cell whose tile moves one step in direction dir into the hole, or −1.
  int cell_for_dir(Coord dir) const;

  // {"n", "cells", "moves"}.
  Json snapshot() const;
  // A board from a snapshot record; missing or mistyped entries take their
  // defaults, and cells that are no permutation of the right length leave the
  // solved arrangement.
  static Puzzle from_snapshot(const Json& d);

  // Three-star and two-star move bounds for a board of size that started
  // start_distance from solved.
  struct Par {
    int three = 0;
    int two = 0;
    bool operator==(const Par&) const = default;
  };
  static Par par_for(int size, int start_distance);
  // 3, 2 or 1 stars for a solve in used moves.
  static int stars_for(int size, int start_distance, int used);

  // Shuffle thresholds: accepted boards are at least this far from solved…
  static int distance_floor(int size);
  // …and have at most this many tiles at home.
  static int in_place_ceiling(int size);

 private:
  void set_solved();
};
