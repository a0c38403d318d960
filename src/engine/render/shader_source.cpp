#include "render/shader_source.h"

#include <charconv>
#include <regex>
#include <sstream>

namespace eng {

namespace {

constexpr int MAX_INCLUDE_DEPTH = 8;

std::optional<ParamType> param_type(const std::string& glsl) {
  if (glsl == "float") return ParamType::real;
  if (glsl == "vec2") return ParamType::pair;
  if (glsl == "vec3") return ParamType::vec3;
  if (glsl == "vec4") return ParamType::colour;
  if (glsl == "sampler2D") return ParamType::texture;
  return std::nullopt;
}

// Fills param's default from the text after "@default"; bad numbers stay 0.
void read_default(std::string_view text, ShaderParam& param) {
  if (param.type == ParamType::texture) {
    param.black_texture = text.find("black") != std::string_view::npos;
    return;
  }
  std::istringstream in{std::string(text)};
  for (int i = 0; i < 4; ++i) {
    std::string word;
    if (!(in >> word)) break;
    float v = 0.0f;
    const auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (err == std::errc()) param.value[i] = v;
    (void)end;
  }
}

bool expand(std::string_view text, const ShaderSource::Reader& read, int depth, std::string& out) {
  static const std::regex include_line(R"(^\s*#\s*include\s+"([^"]+)\"\s*$)");
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, include_line)) {
      if (depth >= MAX_INCLUDE_DEPTH) return false;
      const auto included = read(m[1].str());
      if (!included || !expand(*included, read, depth + 1, out)) return false;
      continue;
    }
    out += line;
    out += '\n';
  }
  return true;
}

} // namespace

std::optional<ShaderSource> ShaderSource::parse(std::string_view text, const Reader& read) {
  ShaderSource source;
  if (!expand(text, read, 0, source._body)) return std::nullopt;

  static const std::regex uniform_line(
      R"(^\s*uniform\s+(?:(?:highp|mediump|lowp)\s+)?(\w+)\s+(\w+)\s*;(.*)$)");
  std::istringstream in{source._body};
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, uniform_line)) continue;
    const auto type = param_type(m[1].str());
    const std::string name = m[2].str();
    if (!type || name.starts_with("vq_")) continue;
    ShaderParam param{name, *type};
    const std::string rest = m[3].str();
    if (const auto at = rest.find("@default"); at != std::string::npos)
      read_default(std::string_view(rest).substr(at + 8), param);
    source._params.push_back(std::move(param));
  }
  return source;
}

std::string ShaderSource::stage(ShaderStage stage, ShaderDialect dialect) const {
  std::string text = dialect == ShaderDialect::gl330 ? "#version 330 core\n" : "#version 300 es\n";
  // Desktop GLSL accepts and ignores precision statements; GLSL ES needs them
  // in the fragment stage and has no default for shadow samplers anywhere.
  text += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
  text += stage == ShaderStage::vertex ? "#define VERTEX 1\n#define VARYING out\n"
                                       : "#define FRAGMENT 1\n#define VARYING in\n";
  text += _body;
  return text;
}

} // namespace eng
