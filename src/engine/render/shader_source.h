#pragma once
// ShaderSource: the text of one shader program file, split into what the GPU
// compiles and what the game may set. It is pure text work, with no GL call,
// so the format is tested without a GPU.
//
// A program file under shaders/ holds both stages. Code common to both comes
// first; the vertex stage sits inside `#ifdef VERTEX … #endif` and the
// fragment stage inside `#ifdef FRAGMENT … #endif`. Write the files without
// a #version line: the loader prepends "#version 330 core" on desktop GL or
// "#version 300 es" (with highp defaults) on GLES 3.0 / WebGL2, defines
// VERTEX or FRAGMENT, and defines VARYING as `out` in the vertex stage and
// `in` in the fragment stage, so one declaration serves both:
//
//     uniform vec4 albedo;        // @default 1 1 1 1
//     uniform float glow;         // @default 0
//     uniform sampler2D photo;    // @default white
//     VARYING vec2 v_uv;
//     #ifdef VERTEX
//     layout(location = 0) in vec3 vq_position;
//     ...
//     #endif
//
// Named parameters. Every `uniform` of type float, vec2, vec3, vec4 or
// sampler2D declared at the start of a line is a parameter a material may
// set (real, pair, 3-vector, colour, texture), unless its name starts with
// `vq_`: those belong to the renderer (matrices, lights, the screen size).
// GLSL ES forbids uniform initialisers, so a default is written as a comment
// on the same line, `// @default` followed by the values (missing ones are 0)
// or, for a texture, `white` or `black`. Without one, numbers default to 0
// and textures to white.
//
// `#include "name"` on a line of its own is replaced by the file shaders/name
// (resolved by the caller's reader), so lit custom programs share the
// renderer's lighting code. Includes may nest up to 8 deep.
//
// Not for: compiling (Program does that) or checking GLSL itself.

#include <glm/vec4.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ParamType { real, pair, vec3, colour, texture };

// One named parameter with its default; a texture's default is white or black.
struct ShaderParam {
  std::string name;
  ParamType type = ParamType::real;
  glm::vec4 value{0.0f};
  bool black_texture = false;
};

enum class ShaderStage { vertex, fragment };
enum class ShaderDialect { gl330, gles300 };

class ShaderSource {
 public:
  // Reads an included file by its name; nothing when it is missing.
  using Reader = std::function<std::optional<std::string>(const std::string& name)>;

  // Parses a program's text, expanding its includes through read. Nothing
  // when an include is missing or nests too deep.
  static std::optional<ShaderSource> parse(std::string_view text, const Reader& read);

  const std::vector<ShaderParam>& params() const { return _params; }
  // The complete text of one stage in one dialect, ready to compile.
  std::string stage(ShaderStage stage, ShaderDialect dialect) const;

 private:
  std::string _body;
  std::vector<ShaderParam> _params;
};

}  // namespace eng
