#include "render/gl_epoch.h"

namespace eng {

namespace {
unsigned g_counter = 0;
bool g_alive = false;
}  // namespace

// made() is idempotent so that a Renderer made on a HeadlessGl context does
// not start a second epoch for the same context.
void GlEpoch::made() {
  if (g_alive) return;
  ++g_counter;
  g_alive = true;
}

void GlEpoch::gone() {
  g_alive = false;
}

unsigned GlEpoch::current() {
  return g_alive ? g_counter : 0;
}

}  // namespace eng
