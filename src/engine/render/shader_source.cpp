#include "render/shader_source.h"

#include <cctype>
#include <locale>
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
    // The number at the word's start, read with a point whatever the
    // locale (std::from_chars would do, but the web's C++ library has no
    // floating-point one).
    std::istringstream number(word);
    number.imbue(std::locale::classic());
    float v = 0.0f;
    if (number >> v) param.value[i] = v;
  }
}

std::string_view skip_space(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  return s;
}

// Takes a word (letters, digits, underscores) off the front, after spaces.
std::string_view take_word(std::string_view& s) {
  s = skip_space(s);
  std::size_t n = 0;
  while (n < s.size() && (std::isalnum(static_cast<unsigned char>(s[n])) || s[n] == '_')) ++n;
  const auto word = s.substr(0, n);
  s.remove_prefix(n);
  return word;
}

// The file name of a line `#include "name"`, or nothing.
std::optional<std::string> include_of(std::string_view line) {
  line = skip_space(line);
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  if (take_word(line) != "include") return std::nullopt;
  line = skip_space(line);
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  const auto end = line.find('"');
  if (end == std::string_view::npos || end == 0 || !skip_space(line.substr(end + 1)).empty())
    return std::nullopt;
  return std::string(line.substr(0, end));
}

// The parameter a line `uniform [precision] type name; // ...` declares.
std::optional<ShaderParam> uniform_of(std::string_view line) {
  if (take_word(line) != "uniform") return std::nullopt;
  auto type_word = take_word(line);
  if (type_word == "highp" || type_word == "mediump" || type_word == "lowp") type_word = take_word(line);
  const auto type = param_type(std::string(type_word));
  const auto name = take_word(line);
  line = skip_space(line);
  if (!type || name.empty() || !line.starts_with(';') || name.starts_with("vq_")) return std::nullopt;
  ShaderParam param{std::string(name), *type};
  if (const auto at = line.find("@default"); at != std::string_view::npos)
    read_default(line.substr(at + 8), param);
  return param;
}

bool expand(std::string_view text, const ShaderSource::Reader& read, int depth, std::string& out) {
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (const auto name = include_of(line)) {
      if (depth >= MAX_INCLUDE_DEPTH) return false;
      const auto included = read(*name);
      if (!included || !expand(*included, read, depth + 1, out)) return false;
      continue;
    }
    out += line;
    out += '\n';
  }
  return true;
}

}  // namespace

std::optional<ShaderSource> ShaderSource::parse(std::string_view text, const Reader& read) {
  ShaderSource source;
  if (!expand(text, read, 0, source._body)) return std::nullopt;

  std::istringstream in{source._body};
  std::string line;
  while (std::getline(in, line))
    if (auto param = uniform_of(line)) source._params.push_back(std::move(*param));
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

}  // namespace eng
