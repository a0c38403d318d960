#pragma once
// TileLook: how alike the tiles of a picture look when it is cut into an
// n×n board — whether a player can still tell where each one belongs by
// its picture alone. A tile is summed up as an 8×8 grid of its block means
// (its signature: about the detail a player takes in when scanning a board
// for the tile that belongs in a cell), and two tiles look alike when their
// signatures differ by less than ALIKE_BELOW on average per channel value.
//
// The shipped pictures are checked with it never to have two tiles alike at
// 6×6; a photo of the player's own may (a clear sky, a white wall), and the
// game then shows the numbers on its tiles.
//
// Not for where tiles are on a board (Puzzle) or how they are drawn.

#include <vector>

#include "image/image.h"

class TileLook {
 public:
  // Signatures are this many blocks a side.
  static constexpr int SIGNATURE = 8;
  // Two patches of one smooth sky, or of one even texture such as cobbles
  // or grass, differ by 3…7 and cannot be told apart on a board; tiles that
  // a player tells apart at a glance differ by 9 and more, most pairs by 20
  // and more (0…255 scale).
  static constexpr double ALIKE_BELOW = 8.0;
  // A board with at least this share of its tiles alike to another one is
  // no fair puzzle by the picture alone.
  static constexpr double TOO_ALIKE_SHARE = 0.25;

  // A rectangle of pixels, x0 … x1 and y0 … y1, the ends not included.
  struct Area {
    int x0, y0, x1, y1;
  };

  // The cell (column, row) of an n×n division of an image of width × height.
  static Area cell(int column, int row, int n, int width, int height);
  // The mean of each channel (the first three) over each block of a
  // grid × grid division of area, row by row.
  static std::vector<double> signature(const eng::Image& image, Area area, int grid = SIGNATURE);
  // The mean absolute difference of two signatures per value, 0…255.
  static double difference(const std::vector<double>& a, const std::vector<double>& b);
  // The share of the n×n − 1 tiles of a board cut from image (the gap's is
  // not on the board) that look alike to at least one other of them.
  static double alike_share(const eng::Image& image, int n);
  // Whether that share reaches TOO_ALIKE_SHARE.
  static bool too_alike(const eng::Image& image, int n);
};
