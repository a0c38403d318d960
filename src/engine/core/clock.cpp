#include "core/clock.h"

#include <chrono>

namespace eng {
namespace {
// Set during static initialisation, before main runs.
const std::chrono::steady_clock::time_point PROGRAM_START = std::chrono::steady_clock::now();
}  // namespace

std::uint64_t ticks_msec() {
  const auto since = std::chrono::steady_clock::now() - PROGRAM_START;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

Date local_date(std::time_t when) {
  std::tm parts{};
#if defined(_WIN32)
  localtime_s(&parts, &when);
#else
  localtime_r(&when, &parts);  // the thread-safe form; std::localtime shares one buffer
#endif
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

Date today() {
  return local_date(std::time(nullptr));
}

}  // namespace eng
