/*
 * Finds taps that bring a chosen set of tiles home, by a best-first search over the cells of those
 * tiles and the gap. The constructor tabulates the lone-tile moves that estimate() reads and seeds
 * the search; step() then takes nodes off the _open heap, expand() makes their neighbours, and
 * consider() stores or improves them. Parents, heap entries and the _index hash table all name a
 * node by its index in _nodes. When a node's estimate is 0, finish() turns its chain of parents
 * into taps.
 */
#include "rules/stage_search.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint8_t UNUSED = 0xFF;
// Lone-tile distances not yet found (never left once all are).
constexpr std::uint8_t UNREACHED = 0xFF;

template <std::size_t N>
std::uint64_t hash_of(const std::array<std::uint8_t, N>& key) {
  std::uint64_t h = 0x632BE59BD9B4E019ull;
  for (std::size_t i = 0; i + 8 <= N; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, key.data() + i, 8);
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  return h;
}

}  // namespace

// The heap functions keep the greatest element in front, so true means that a leaves the heap
// later than b: of priorities 12 and 10, the 10 comes out first.
bool StageSearch::after(const Open& a, const Open& b) {
  return a.priority != b.priority ? a.priority > b.priority : a.g < b.g;
}

StageSearch::StageSearch(const Puzzle& board, int offset, std::vector<int> tiles, Effort effort)
    : _side(board.n), _offset(offset), _tiles(std::move(tiles)), _effort(effort) {
  assert(static_cast<int>(_tiles.size()) <= MAX_TILES && "a stage brings at most 15 tiles home");
  _start.fill(UNUSED);
  for (int c = 0; c < _side * _side; ++c) {
    const auto it = std::find(_tiles.begin(), _tiles.end(), board.cells[static_cast<std::size_t>(c)]);
    if (it != _tiles.end())
      _start[static_cast<std::size_t>(it - _tiles.begin())] = static_cast<std::uint8_t>(c);
  }
  _start[_tiles.size()] = static_cast<std::uint8_t>(board.hole());
  // The tables have to be filled first, since restart() estimates the start position from them.
  measure_lone_tiles();
  restart();
}

void StageSearch::restart() {
  _nodes.clear();
  _open.clear();
  // Room for every node up to the limit (an expansion adds at most four
  // past it) at most half full, so that no step has to stop to rehash.
  const auto most = static_cast<std::size_t>(_effort.node_limit) + 4;
  _nodes.reserve(most);
  // A power of two lets slot_of() wrap with a mask: a limit of 60000 gives at most 60004 nodes and
  // 131072 slots.
  _index.assign(std::bit_ceil(2 * most), -1);
  const auto h = static_cast<std::uint16_t>(estimate(_start));
  _nodes.push_back({_start, -1, 0, h});
  _index[slot_of(_start)] = 0;
  if (h == 0) {
    finish(0);
    return;
  }
  push(0);
}

std::size_t StageSearch::slot_of(const Key& key) const {
  const std::size_t mask = _index.size() - 1;
  std::size_t slot = hash_of(key) & mask;
  while (_index[slot] >= 0 && _nodes[static_cast<std::size_t>(_index[slot])].key != key)
    slot = (slot + 1) & mask;
  return slot;
}

void StageSearch::measure_lone_tiles() {
  const int cells = _side * _side;
  const auto inside = [&](int cell) { return cell / _side >= _offset && cell % _side >= _offset; };
  const auto near = [&](int cell, int d) {
    const int r = cell / _side + (d == 0 ? -1 : d == 1 ? 1 : 0);
    const int c = cell % _side + (d == 2 ? -1 : d == 3 ? 1 : 0);
    return r < _offset || r >= _side || c < _offset || c >= _side ? -1 : r * _side + c;
  };
  for (const int home : _tiles) {
    // Breadth-first from every way of being home, moves being reversible.
    std::vector<std::uint8_t> alone(static_cast<std::size_t>(cells * cells), UNREACHED);
    std::vector<int> queue;
    for (int gap = 0; gap < cells; ++gap)
      if (gap != home && inside(gap)) {
        alone[static_cast<std::size_t>(home * cells + gap)] = 0;
        queue.push_back(home * cells + gap);
      }
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int tile = queue[head] / cells;
      const int gap = queue[head] % cells;
      for (int d = 0; d < 4; ++d) {
        const int to = near(gap, d);
        if (to < 0) continue;
        // Stepping onto the tile swaps the two. On a side of 5, tile 24 with gap 23 is state 623;
        // the gap moving right leads to tile 23 with gap 24, state 599.
        const int next = to == tile ? gap * cells + to : tile * cells + to;
        if (alone[static_cast<std::size_t>(next)] != UNREACHED) continue;
        alone[static_cast<std::size_t>(next)] =
            static_cast<std::uint8_t>(alone[static_cast<std::size_t>(queue[head])] + 1);
        queue.push_back(next);
      }
    }
    std::vector<std::uint8_t> placed(static_cast<std::size_t>(cells), UNREACHED);
    for (int tile = 0; tile < cells; ++tile)
      for (int d = 0; d < 4; ++d)
        if (const int gap = near(tile, d); gap >= 0 && inside(tile))
          placed[static_cast<std::size_t>(tile)] = std::min(
              placed[static_cast<std::size_t>(tile)], alone[static_cast<std::size_t>(tile * cells + gap)]);
    _alone.push_back(std::move(alone));
    _placed.push_back(std::move(placed));
  }
}

// On a side of 5, let a tile with home 24 stand at 23 and the gap at 19: alone is 2 and placed is
// 1, so the lead is 1 and the estimate 1 + 1 = 2. With more tiles away, each adds its placed
// moves, but only the smallest lead is added.
int StageSearch::estimate(const Key& key) const {
  const std::size_t count = _tiles.size();
  const int cells = _side * _side;
  const int gap = key[count];
  int sum = 0;
  int first = -1;
  for (std::size_t i = 0; i < count; ++i) {
    if (key[i] == _tiles[i]) continue;
    const int placed = _placed[i][key[i]];
    sum += placed;
    // The gap's way to the first tile it serves counts once.
    const int lead = _alone[i][static_cast<std::size_t>(key[i] * cells + gap)] - placed;
    first = first < 0 ? lead : std::min(first, lead);
  }
  return first < 0 ? 0 : sum + first;
}

void StageSearch::push(std::int32_t id) {
  const Node& node = _nodes[static_cast<std::size_t>(id)];
  // Multiplying through by the denominator keeps g + weight × h in whole numbers: at 3/2, g = 10
  // and h = 20 give 2 × 10 + 3 × 20 = 80.
  const int priority = _effort.weight_den * node.g + _effort.weight_num * node.h;
  _open.push_back({priority, node.g, id});
  std::push_heap(_open.begin(), _open.end(), after);
}

void StageSearch::consider(const Key& key, std::int32_t parent, std::uint16_t g) {
  const std::size_t slot = slot_of(key);
  std::int32_t id = _index[slot];
  if (id >= 0) {
    Node& known = _nodes[static_cast<std::size_t>(id)];
    // This also drops the step straight back to the parent, whose g is smaller.
    if (known.g <= g) return;
    // A shorter way to a position seen before: it is looked at again.
    known.g = g;
    known.parent = parent;
  } else {
    id = static_cast<std::int32_t>(_nodes.size());
    const auto h = static_cast<std::uint16_t>(estimate(key));
    _nodes.push_back({key, parent, g, h});
    _index[slot] = id;
    // The goal is taken as soon as it is made, not when it would leave the heap, so a shorter way
    // may remain unexplored.
    if (h == 0) {
      finish(id);
      return;
    }
  }
  push(id);
}

void StageSearch::expand(std::int32_t id) {
  const Node node = _nodes[static_cast<std::size_t>(id)];
  const std::size_t count = _tiles.size();
  std::array<std::int8_t, 36> holder{};
  holder.fill(-1);
  for (std::size_t i = 0; i < count; ++i) holder[node.key[i]] = static_cast<std::int8_t>(i);
  const int gap = node.key[count];
  const int row = gap / _side;
  const int col = gap % _side;
  const std::array<std::pair<int, int>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  for (const auto& [dr, dc] : steps) {
    const int r = row + dr;
    const int c = col + dc;
    if (r < _offset || r >= _side || c < _offset || c >= _side) continue;
    const int to = r * _side + c;
    Key key = node.key;
    // A tile of the set slides into the gap's old cell; for other tiles only the gap's entry in
    // the key changes.
    if (holder[static_cast<std::size_t>(to)] >= 0)
      key[static_cast<std::size_t>(holder[static_cast<std::size_t>(to)])] = static_cast<std::uint8_t>(gap);
    key[count] = static_cast<std::uint8_t>(to);
    consider(key, id, static_cast<std::uint16_t>(node.g + 1));
    if (_done) return;
  }
}

bool StageSearch::step(std::int64_t nodes) {
  while (!_done && nodes-- > 0) {
    // From 1/1 the weight goes to 3/2, then 9/4. A restart uses up one of the nodes asked for, as
    // does an outdated heap entry, but neither adds to _expanded, which runs on over restarts.
    if (static_cast<int>(_nodes.size()) > _effort.node_limit) {
      _effort.weight_num *= 3;
      _effort.weight_den *= 2;
      restart();
      continue;
    }
    assert(!_open.empty() && "every set of tiles can be brought home");
    std::pop_heap(_open.begin(), _open.end(), after);
    const Open top = _open.back();
    _open.pop_back();
    // An entry left behind when a shorter way to its node was found.
    if (top.g != _nodes[static_cast<std::size_t>(top.node)].g) continue;
    ++_expanded;
    expand(top.node);
  }
  return _done;
}

void StageSearch::finish(std::int32_t goal) {
  const std::size_t gap_slot = _tiles.size();
  // The start alone has parent −1 and is no tap. A gap going 24, 23, 18 is collected as 18, 23 and
  // then reversed to 23, 18.
  for (std::int32_t id = goal; _nodes[static_cast<std::size_t>(id)].parent >= 0;
       id = _nodes[static_cast<std::size_t>(id)].parent)
    _taps.push_back(_nodes[static_cast<std::size_t>(id)].key[gap_slot]);
  std::reverse(_taps.begin(), _taps.end());
  _done = true;
  // The answer is all that is kept.
  std::vector<Node>().swap(_nodes);
  std::vector<std::int32_t>().swap(_index);
  std::vector<Open>().swap(_open);
}
