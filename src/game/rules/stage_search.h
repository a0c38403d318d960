#pragma once
// StageSearch: a short way to bring a set of tiles home on a 5×5 or 6×6
// board while sliding only inside its lower-right part (the rows and columns
// from offset on), the step by which Solver shrinks a large board towards a
// 4×4 one where its BeamSearch stalled. Tiles of the set that are home already may be moved away, as
// long as they are back at the end.
//
// It is a weighted best-first search over the cells of the set's tiles and
// of the gap alone (the other tiles are alike to it, which makes positions
// that differ only in them one). Its estimate of the way left takes each
// tile away from home as if it were alone on the part: the exact moves that
// bring a lone tile home with the gap best placed beside it (a tile walks
// about five moves a cell, the gap going round it), plus the gap's own way
// to the first of them. That is near what placing tiles one by one costs,
// so it steers far better than grid distances, which count one move a cell;
// it may overestimate, which is why it finds short ways, not shortest ones.
// The weight trades length for speed; a search that outgrows its node limit
// starts again with a larger weight, so it always ends. It runs in slices:
// step() expands a number of nodes and says when the answer is ready.
//
// Not for: finding the shortest way, or boards smaller than 5×5.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/puzzle.h"

class StageSearch {
 public:
  // How hard to look: the weight of the distance to go, as a fraction, and
  // the nodes after which to look again with the weight times 3/2.
  struct Effort {
    int weight_num = 1;
    int weight_den = 1;
    int node_limit = 60000;
  };

  StageSearch(const Puzzle& board, int offset, std::vector<int> tiles, Effort effort);

  // Expands about nodes nodes; true once the answer is ready.
  bool step(std::int64_t nodes);
  bool done() const { return _done; }
  // The cells to tap, in order; complete once done().
  const std::vector<int>& taps() const { return _taps; }
  std::int64_t nodes() const { return _expanded; }

 private:
  static constexpr int MAX_TILES = 15;
  // The cell of each tile of the set, then the gap's; unused bytes 0xFF.
  using Key = std::array<std::uint8_t, MAX_TILES + 1>;

  struct Node {
    Key key{};
    std::int32_t parent = -1;
    std::uint16_t g = 0;
    std::uint16_t h = 0;  // the estimate of the way left
  };
  struct Open {
    std::int32_t priority = 0;
    std::uint16_t g = 0;
    std::int32_t node = 0;
  };

  // Heap order: lower priority first; on a tie the node further along,
  // which finds the goal sooner without making the way longer.
  static bool after(const Open& a, const Open& b);
  void restart();
  void expand(std::int32_t id);
  void consider(const Key& key, std::int32_t parent, std::uint16_t g);
  // The stored node with key, or the free slot where it would go.
  std::size_t slot_of(const Key& key) const;
  int estimate(const Key& key) const;
  // Fills _alone and _placed for every tile of the set.
  void measure_lone_tiles();
  void push(std::int32_t id);
  void finish(std::int32_t goal);

  int _side;
  int _offset;
  std::vector<int> _tiles;
  // _alone[i][tile cell × cells + gap cell]: the moves that bring tile i
  // home from there on a board of nothing else but alike tiles, inside the
  // part; _placed[i][cell]: the same with the gap best placed beside it.
  std::vector<std::vector<std::uint8_t>> _alone;
  std::vector<std::vector<std::uint8_t>> _placed;
  Key _start{};
  Effort _effort;
  std::vector<Node> _nodes;
  std::vector<std::int32_t> _index;  // open addressing over _nodes, −1 free
  std::vector<Open> _open;           // a binary heap
  std::vector<int> _taps;
  std::int64_t _expanded = 0;
  bool _done = false;
};
