/*
 * Turns lines of numbers into checked boards, and a solution's taps back into tile numbers. A line
 * is trimmed, split at an optional colon and read as numbers, then checked for size, range,
 * repeats and solvability; the first check that fails ends it with an error line. Both numberings
 * are mapped to the same ids, in which the gap has the highest, by two functions that undo each
 * other.
 */
#include "board_text.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

namespace {

constexpr int MIN_SIDE = 3;
constexpr int MAX_SIDE = 6;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// The whole numbers of text separated by spaces; false at anything else.
bool read_numbers(std::string_view text, std::vector<long>& numbers) {
  while (!(text = trimmed(text)).empty()) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number must stop at a space or at the end, so "1,2" and "3x" fail, as does a value beyond
    // long.
    if (error != std::errc() || (end != text.data() + text.size() && !is_space(*end))) return false;
    numbers.push_back(value);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  }
  return true;
}

BoardLine failed(std::string why) {
  BoardLine line;
  line.kind = BoardLine::Kind::error;
  line.error = std::move(why);
  return line;
}

// The game's id of the tile numbered number, and back, on a board of count cells.
int id_of(long number, int count, GapAt numbering) {
  // On nine cells, tile 1 gets id 7 when the gap is first and id 0 when it is last; the gap gets
  // id 8 both ways.
  if (numbering == GapAt::first) return count - 1 - static_cast<int>(number);
  return number == 0 ? count - 1 : static_cast<int>(number) - 1;
}
int number_of(int id, int count, GapAt numbering) {
  if (numbering == GapAt::first) return count - 1 - id;
  return id == count - 1 ? 0 : id + 1;
}

}  // namespace

BoardLine read_board_line(std::string_view text, GapAt numbering) {
  text = trimmed(text);
  if (text.empty() || text.front() == '#') return {};
  std::vector<long> numbers;
  std::vector<long> length;
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    if (!read_numbers(text.substr(colon + 1), length) || length.size() != 1 || length[0] < 0 ||
        length[0] > std::numeric_limits<int>::max())
      return failed("not a board: after ':' only a length may follow");
    text = text.substr(0, colon);
  }
  if (!read_numbers(text, numbers)) return failed("not a board: only whole numbers separated by spaces");
  const auto count = static_cast<int>(numbers.size());
  // Ten numbers round to side 3, and the product test then refuses them, since 9 is not 10.
  const int side = static_cast<int>(std::lround(std::sqrt(count)));
  if (side < MIN_SIDE || side > MAX_SIDE || side * side != count)
    return failed("not a board: " + std::to_string(count) + " numbers, not 9, 16, 25 or 36");
  BoardLine line;
  line.kind = BoardLine::Kind::board;
  line.board = Puzzle(side, 0);
  // With count numbers, all in range and none repeated, every tile and the gap must be there
  // exactly once.
  std::vector<bool> seen(static_cast<std::size_t>(count), false);
  for (int c = 0; c < count; ++c) {
    const long number = numbers[static_cast<std::size_t>(c)];
    if (number < 0 || number >= count)
      return failed("not a board: " + std::to_string(number) + " is no tile");
    if (seen[static_cast<std::size_t>(number)])
      return failed("not a board: " + std::to_string(number) + " appears twice");
    seen[static_cast<std::size_t>(number)] = true;
    // The half turn: on a 3x3 board the first number of a gap-first line goes to cell 8.
    const int cell = numbering == GapAt::first ? count - 1 - c : c;
    line.board.cells[static_cast<std::size_t>(cell)] = id_of(number, count, numbering);
  }
  if (!line.board.is_solvable())
    return failed("cannot be solved: no slides lead from this board to the goal");
  if (!length.empty()) line.stated_length = static_cast<int>(length[0]);
  return line;
}

std::vector<BoardLine> read_board_file(const std::string& path, GapAt numbering) {
  std::vector<BoardLine> lines;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) {
    BoardLine line = read_board_line(text, numbering);
    if (line.kind != BoardLine::Kind::skip) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<int> tiles_moved(Puzzle board, const std::vector<int>& taps, GapAt numbering) {
  const int count = board.n * board.n;
  std::vector<int> tiles;
  for (int cell : taps) {
    // Read before the slide, which moves the tile out of that cell; board is a copy, so the
    // caller's is untouched.
    tiles.push_back(number_of(board.cells[static_cast<std::size_t>(cell)], count, numbering));
    board.slide(cell);
  }
  return tiles;
}
