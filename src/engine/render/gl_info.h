#pragma once
// What the current GL context tells about the GPU behind it, for choices
// that depend on how dear a frame is.
//
// Not here: GL's limits that a unit checks for itself (a texture's largest
// size, multisampling), which stay with the code that needs them.

#include <string>
#include <string_view>

namespace eng {

// GL_RENDERER of the current context.
std::string gl_renderer_name();
// Whether a renderer of that name draws on the processor: Mesa's llvmpipe
// and softpipe, SwiftShader.
bool draws_in_software(std::string_view renderer_name);

}  // namespace eng
