#pragma once
// A GoogleTest fixture for the board scene's tests that draw or need GPU
// objects: one offscreen GL context of SIDE × SIDE pixels for the whole
// program (making one costs more than most cases), each case skipped when
// the machine has none.

#include "render/headless_gl.h"

#include <gtest/gtest.h>

template <int SIDE>
class WithGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!context) context = eng::HeadlessGl::make(SIDE, SIDE).release();
  }
  void SetUp() override {
    if (!context) GTEST_SKIP() << "no GL 3.3 context";
  }

  static inline eng::HeadlessGl* context = nullptr;
};
