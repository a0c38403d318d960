// vq-solve: solves sliding-tile boards read from standard input, one a
// line, with the game's own solver; see usage() for the formats.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "board_text.h"
#include "rules/solver.h"

namespace {

constexpr int EXIT_BAD_LINE = 1;
// Also the exit code when a table file cannot be written.
constexpr int EXIT_BAD_ARGUMENT = 2;

void usage(std::ostream& out) {
  out << "usage: vq-solve [--blank-first] [--optimal-only] < boards\n"
         "       vq-solve --write-tables DIR\n"
         "\n"
         "Reads boards from standard input, one a line: the numbers of the tiles in\n"
         "the cells, row by row, separated by spaces, 0 for the gap. The count of\n"
         "numbers gives the size: 9 (3x3), 16 (4x4), 25 (5x5) or 36 (6x6). Tile k\n"
         "belongs in cell k (counting from 1) and the gap in the last cell.\n"
         "A trailing ': N' (a length, as instance files give it) is ignored; blank\n"
         "lines and lines starting with '#' are skipped.\n"
         "\n"
         "For each board prints one line:  LENGTH: T1 T2 ...\n"
         "the number of moves, then the numbers of the tiles to slide into the gap,\n"
         "one tile per move, in order. 3x3 and 4x4 solutions are shortest; 5x5 and\n"
         "6x6 ones are short but not always shortest.\n"
         "\n"
         "A line that is no board, or a board that cannot be solved, prints nothing\n"
         "on standard output and a message naming its line on standard error; the\n"
         "other lines are still answered, and the exit code is 1 at the end.\n"
         "\n"
         "  --blank-first   the goal is 0 1 2 ...: the gap belongs in the first\n"
         "                  cell and tile k in cell k (counting from 0)\n"
         "  --optimal-only  refuse 5x5 and 6x6 boards (as bad lines)\n"
         "  --help          this text\n"
         "\n"
         "--write-tables builds the solver's tables of 3x3 and 4x4 boards anew (some\n"
         "seconds) and writes them into DIR as the files the game and this tool read\n"
         "at their first 4x4 board instead of building them.\n";
}

// Builds the tables of every side that has them and writes their files.
int write_tables(const std::filesystem::path& dir) {
  // Tables of their own, which no older file can stand in for.
  SolverTables tables;
  // The error code keeps a failure to make the directory from throwing; the result that is checked
  // is each save's below.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  for (const int side : {3, 4}) {
    tables.build(side);
    const std::filesystem::path file = dir / SolverTables::file_name(side);
    // The first failed save ends the run, so a 3x3 file already written stays in place when side 4
    // fails.
    if (!tables.save(side, file)) {
      std::cerr << "vq-solve: cannot write " << file.string() << '\n';
      return EXIT_BAD_ARGUMENT;
    }
  }
  return 0;
}

}  // namespace

// Options are read in order before any input; after that each line is read, checked, solved and
// answered before the next one is read.
int main(int argc, char** argv) {
  GapAt numbering = GapAt::last;
  bool optimal_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--blank-first") {
      numbering = GapAt::first;
    } else if (arg == "--optimal-only") {
      optimal_only = true;
    } else if (arg == "--write-tables" && i + 1 < argc) {
      // Acts at once, so later arguments are not looked at; with no DIR after it, the option fails
      // the test above and is reported as unknown.
      return write_tables(argv[i + 1]);
    } else if (arg == "--help") {
      usage(std::cout);
      return 0;
    } else {
      std::cerr << "vq-solve: unknown argument '" << arg << "'\n";
      usage(std::cerr);
      return EXIT_BAD_ARGUMENT;
    }
  }
  int status = 0;
  std::string text;
  // Skipped lines are counted too, so the number in a message is the line's place in the input.
  for (int number = 1; std::getline(std::cin, text); ++number) {
    BoardLine line = read_board_line(text, numbering);
    // Turning the board into an error line sends it down the same path as a bad one: message, exit
    // code, next line.
    if (line.kind == BoardLine::Kind::board && optimal_only && line.board.n > 4) {
      line.kind = BoardLine::Kind::error;
      line.error = "refused: a shortest solution is only known for 3x3 and 4x4 boards (--optimal-only)";
    }
    if (line.kind == BoardLine::Kind::error) {
      std::cerr << "vq-solve: line " << number << ": " << line.error << '\n';
      status = EXIT_BAD_LINE;
      continue;
    }
    if (line.kind == BoardLine::Kind::skip) continue;
    // Only solvable boards get here. For 1 2 3 4 5 6 7 0 8 with the gap last, one tap on cell 8
    // moves id 7, which is tile 8, and the line printed is "1: 8".
    const Solution way = solve(line.board);
    std::cout << way.length() << ':';
    for (int tile : tiles_moved(line.board, way.taps, numbering)) std::cout << ' ' << tile;
    // Flushes after each board, so a reader on a pipe has this answer before the next board is
    // solved.
    std::cout << std::endl;
  }
  return status;
}
