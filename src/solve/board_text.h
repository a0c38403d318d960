#pragma once
// Boards and solutions as text, for vq-solve and the solver's benchmark: a
// board is one line of the numbers of the tiles in its cells, row by row,
// separated by spaces, 0 for the gap; the count of numbers (9, 16, 25 or
// 36) gives the size. Two conventions of numbering are read:
//   GapAt::last   tile k (1 … n²−1) belongs in cell k−1, the gap in the last
//                 cell (the game's own order);
//   GapAt::first  tile k belongs in cell k, the gap in the first cell
//                 (the order of published 15-puzzle instance sets).
// A second convention is the first one turned half a turn, with each tile
// renumbered, so both reach the game's Puzzle and distances are the same.
//
// Not for: the game's save file (Puzzle::snapshot) or any other format.

#include <string>
#include <string_view>
#include <vector>

#include "rules/puzzle.h"

enum class GapAt { last, first };

struct BoardLine {
  enum class Kind {
    skip,   // blank, or a comment starting with '#'
    board,  // a board that can be solved
    error,  // no board, or one that cannot be solved: why is in error
  };
  Kind kind = Kind::skip;
  Puzzle board{3, 0};
  std::string error;
  int stated_length = -1;  // the "N" of a trailing ": N", else −1
};

// Reads one line. A trailing ": N" (a length, as instance files give it) is
// kept in stated_length; vq-solve ignores it.
BoardLine read_board_line(std::string_view line, GapAt numbering);
// Every line of a file that is not skipped, such as a set of instances.
std::vector<BoardLine> read_board_file(const std::string& path, GapAt numbering);

// The numbers of the tiles that the taps slide, in turn, from board, in the
// given numbering.
std::vector<int> tiles_moved(Puzzle board, const std::vector<int>& taps, GapAt numbering);
