/*
 * Reads the driver's renderer string and searches such a string for known software rasterizers.
 */
#include "render/gl_info.h"

#include "render/gl_api.h"

#include <algorithm>
#include <array>

namespace eng {

std::string gl_renderer_name() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString gives null on failure, and a std::string must not be built from that.
  return name ? name : "";
}

bool draws_in_software(std::string_view renderer_name) {
  constexpr std::array<std::string_view, 3> SOFTWARE{"llvmpipe", "softpipe", "SwiftShader"};
  return std::any_of(SOFTWARE.begin(), SOFTWARE.end(),
                     [&](std::string_view s) { return renderer_name.find(s) != std::string_view::npos; });
}

}  // namespace eng
