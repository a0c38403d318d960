#pragma once
// Lower bounds on the moves a set of tiles needs to reach home on a board of
// side up to 6: the grid distances of the tiles plus their linear conflicts
// (two tiles in their home row, or column, in the wrong order: one of them
// must leave the line and come back, two moves that no distance counts; per
// line, all but the longest run already in order must leave).
//
// Taken over every tile it bounds the distance of a whole board, the figure
// the solver's lengths are compared with on 5×5 and 6×6, and guides the
// beam that solves them; over some tiles it guides the searches that bring
// those tiles home; with another board's cells for homes it bounds the way
// between two boards (WaySearch).
//
// Not for: the distance of 3×3 and 4×4 boards to solved, which their
// pattern databases bound much tighter (SolverTables).

#include <cstdint>
#include <span>

// One tile: the cell it is in and its home cell.
struct TilePlace {
  std::uint8_t at = 0;
  std::uint8_t home = 0;
};

// Grid distances plus linear conflicts of the given tiles on a board of side.
int distance_with_conflicts(int side, std::span<const TilePlace> tiles);

// The moves the conflicts of one line add: homes[i] is the place along the
// line where the tile in its i-th cell belongs if that is on this line, else
// −1. A search that moves one tile at a time counts again only the line its
// tile belongs to and keeps the rest (BeamSearch, by the table below).
int line_conflicts(std::span<const int> homes);
// line_conflicts of every line of a board of side (3 to 6) by the line's
// code, the places of homes as digits of radix side + 1 (side for −1), the
// first cell's lowest: 7⁶ entries for side 6, made at compile time.
std::span<const std::uint8_t> line_conflicts_by_code(int side);
