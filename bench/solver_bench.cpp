// Figures for the solver. With --figures, before the benchmarks, on one
// thread:
//   - the tables: bytes and build time of the 3×3 table and the 4×4 ones,
//     and their size on disk and load time once saved;
//   - Korf's 100 random 4×4 boards (bench/data/korf100.txt): how many get
//     exactly their published optimal length, and the mean, median and
//     largest time and search nodes;
//   - 200 game shuffles each of 5×5 and 6×6 (Puzzle(n, seed).shuffle()):
//     the solution's length over the board's lower bound (mean and largest)
//     and the time per solution, and whether every one replays to solved;
//   - the longest slice when the slowest board of each kind is solved again
//     by step_for(2 ms).
// The benchmarks then time single solves: the table read-off of a 3×3
// board, a quick Korf board, a 5×5 and a 6×6 shuffle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "board_text.h"
#include "rules/solver.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct KorfBoard {
  Puzzle board;
  int optimal = 0;
};

std::vector<KorfBoard> korf_boards() {
  std::vector<KorfBoard> boards;
  for (const BoardLine& line : read_board_file(VQ_SOURCE_DIR "/bench/data/korf100.txt", GapAt::first))
    boards.push_back({line.board, line.stated_length});
  return boards;
}

// Mean, median and largest of some figures.
struct Spread {
  double mean = 0;
  double median = 0;
  double largest = 0;
};

Spread spread_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return {std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n),
          n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.back()};
}

bool replays_to_solved(Puzzle board, const Solution& way) {
  for (int cell : way.taps)
    if (board.slide(cell).size() != 1) return false;
  return board.is_solved();
}

void table_figures() {
  SolverTables own;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vq_solver_bench";
  for (int side : {3, 4}) {
    auto start = Clock::now();
    own.build(side);
    const double built = ms_since(start);
    const std::filesystem::path file = dir / ("tables" + std::to_string(side) + ".pdb");
    own.save(side, file);
    SolverTables loaded;
    start = Clock::now();
    const bool ok = loaded.load(side, file);
    std::printf("tables %dx%d: %.2f MB, built in %.0f ms; saved, %.2f MB on disk, loaded in %.1f ms%s\n",
                side, side, static_cast<double>(own.bytes(side)) / 1e6, built,
                static_cast<double>(std::filesystem::file_size(file)) / 1e6, ms_since(start),
                ok ? "" : " (FAILED)");
  }
  std::filesystem::remove_all(dir);
}

// A board solved again in slices of 2 ms, as a frame loop runs it.
void slice_figures(const std::string& name, const Puzzle& board) {
  Solver sliced(board);
  int slices = 0;
  double longest = 0;
  for (bool ready = false; !ready; ++slices) {
    const auto start = Clock::now();
    ready = sliced.step_for(std::chrono::microseconds(2000));
    longest = std::max(longest, ms_since(start));
  }
  std::printf("%s in 2 ms slices: %d slices, longest %.2f ms, length %d\n", name.c_str(), slices, longest,
              sliced.solution().length());
}

void korf_figures() {
  SolverTables::shared().build(4);
  std::vector<double> times;
  std::vector<double> nodes;
  int exact = 0;
  int slowest = 0;
  const std::vector<KorfBoard> boards = korf_boards();
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const auto start = Clock::now();
    Solver solver(boards[i].board);
    while (!solver.step(1 << 20)) {
    }
    times.push_back(ms_since(start));
    nodes.push_back(static_cast<double>(solver.nodes()));
    if (times.back() > times[static_cast<std::size_t>(slowest)]) slowest = static_cast<int>(i);
    const Solution& way = solver.solution();
    if (way.length() == boards[i].optimal && replays_to_solved(boards[i].board, way)) ++exact;
  }
  const Spread t = spread_of(times);
  const Spread n = spread_of(nodes);
  std::printf("korf100: %d of %zu solved with their optimal length\n", exact, boards.size());
  std::printf("korf100 time ms: mean %.1f, median %.1f, largest %.1f (board %d); total %.1f s\n", t.mean,
              t.median, t.largest, slowest + 1, t.mean * static_cast<double>(times.size()) / 1000);
  std::printf("korf100 nodes: mean %.0f, median %.0f, largest %.0f\n", n.mean, n.median, n.largest);

  slice_figures("korf100 board " + std::to_string(slowest + 1),
                boards[static_cast<std::size_t>(slowest)].board);
}

void large_figures(int side, int count) {
  SolverTables::shared().build(4);
  std::vector<double> ratios;
  std::vector<double> times;
  std::vector<double> lengths;
  int replayed = 0;
  int slowest = 1;
  for (int seed = 1; seed <= count; ++seed) {
    Puzzle board(side, seed);
    board.shuffle();
    const auto start = Clock::now();
    const Solution way = solve(board);
    times.push_back(ms_since(start));
    if (times.back() >= *std::max_element(times.begin(), times.end())) slowest = seed;
    lengths.push_back(way.length());
    ratios.push_back(static_cast<double>(way.length()) / lower_bound(board));
    if (replays_to_solved(board, way)) ++replayed;
  }
  const Spread r = spread_of(ratios);
  const Spread t = spread_of(times);
  const Spread l = spread_of(lengths);
  std::printf(
      "%dx%d, %d shuffles: %d replay to solved; length over lower bound: mean %.3f, largest %.3f; "
      "length mean %.1f\n",
      side, side, count, replayed, r.mean, r.largest, l.mean);
  std::printf("%dx%d time ms: mean %.1f, median %.1f, largest %.1f (seed %d)\n", side, side, t.mean, t.median,
              t.largest, slowest);
  Puzzle board(side, slowest);
  board.shuffle();
  slice_figures(std::to_string(side) + "x" + std::to_string(side) + " seed " + std::to_string(slowest),
                board);
}

void solve_3x3(benchmark::State& state) {
  SolverTables::shared().build(3);
  Puzzle board(3, 7);
  board.shuffle();
  for (auto _ : state) benchmark::DoNotOptimize(solve(board).taps.data());
}
BENCHMARK(solve_3x3);

void solve_korf_quick(benchmark::State& state) {
  SolverTables::shared().build(4);
  const std::vector<KorfBoard> boards = korf_boards();
  // Korf's board 79, one of the quickest.
  const Puzzle board = boards.at(78).board;
  for (auto _ : state) benchmark::DoNotOptimize(solve(board).taps.data());
}
BENCHMARK(solve_korf_quick)->Unit(benchmark::kMillisecond);

void solve_shuffle(benchmark::State& state) {
  SolverTables::shared().build(4);
  Puzzle board(static_cast<int>(state.range(0)), 2025);
  board.shuffle();
  for (auto _ : state) benchmark::DoNotOptimize(solve(board).taps.data());
}
BENCHMARK(solve_shuffle)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bool figures = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--figures") == 0) figures = true;
  benchmark::Initialize(&argc, argv);
  if (figures) {
    table_figures();
    korf_figures();
    large_figures(5, 200);
    large_figures(6, 200);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
