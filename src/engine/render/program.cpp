/*
 * Turns shader text into linked GL programs and caches them by path. load() resolves the path,
 * tries the cache and otherwise hands the text to from_source(), which expands includes, compiles
 * both stages, links and looks up the parameter locations. A load or build error is recorded
 * through failed() and yields a null reference. The root, cache and failure list are shared by all
 * calls without a lock, so calls belong on the thread that owns the GL context.
 */
#include "render/program.h"

#include "render/gl_epoch.h"

#include "render/gl_api.h"

#include <cassert>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace eng {

namespace {

std::filesystem::path g_root = ".";

struct CacheEntry {
  // Kept beside the program because a failed load stores a null one, which has no epoch of its own
  // to check.
  unsigned epoch;
  ProgramRef program;
};
std::map<std::filesystem::path, CacheEntry> g_cache;
std::vector<std::string> g_failures;
// The include that could not be read while a program's text was expanded.
std::string g_missing_include;

void failed(const std::string& what) {
  std::cerr << what << '\n';
  g_failures.push_back(what);
}

std::optional<std::string> read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> read_include(const std::string& name) {
  const std::filesystem::path file = g_root / "shaders" / name;
  std::optional<std::string> text = read_text(file);
  // Left for from_source(), which uses it to tell an unreadable include from nesting that is too
  // deep.
  if (!text) g_missing_include = file.string();
  return text;
}

ShaderDialect dialect() {
  return desktop_gl() ? ShaderDialect::gl330 : ShaderDialect::gles300;
}

GLuint compile(GLenum kind, const std::string& text, const std::string& label) {
  const GLuint shader = glCreateShader(kind);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    failed(label + (kind == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log);
    glDeleteShader(shader);
    // GL never gives a shader the name 0, so callers can test for it as failure.
    return 0;
  }
  return shader;
}

}  // namespace

void Program::set_root(const std::filesystem::path& root) {
  g_root = root;
}

const std::vector<std::string>& Program::failures() {
  return g_failures;
}

ProgramRef Program::load(const std::filesystem::path& path) {
  // With root "data", "shaders/tile.glsl" becomes "data/shaders/tile.glsl"; an absolute path
  // ignores the root. The result is the cache key as spelled, so "a/./b" and "a/b" are separate
  // entries.
  const auto full = path.is_absolute() ? path : g_root / path;
  const auto found = g_cache.find(full);
  if (found != g_cache.end() && GlEpoch::alive(found->second.epoch)) return found->second.program;
  const auto text = read_text(full);
  if (!text) failed(full.string() + ": missing or unreadable");
  ProgramRef program = text ? from_source(*text, full.string()) : nullptr;
  // A failed load is remembered too, so a broken file is reported once.
  g_cache[full] = {GlEpoch::current(), program};
  return program;
}

ProgramRef Program::from_source(std::string_view text, const std::string& label) {
  assert(GlEpoch::current() != 0 && "Program: no GL context");
  // Cleared so that a name left by an earlier failure cannot appear in this one's message.
  g_missing_include.clear();
  auto source = ShaderSource::parse(text, read_include);
  if (!source) {
    failed(label + (g_missing_include.empty()
                        ? ": #include nested too deeply"
                        : ": the included " + g_missing_include + " is missing or unreadable"));
    return nullptr;
  }
  const GLuint vs = compile(GL_VERTEX_SHADER, source->stage(ShaderStage::vertex, dialect()), label);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, source->stage(ShaderStage::fragment, dialect()), label);
  // Tested only after both stages are compiled, so errors in both are reported in one run.
  // glDeleteShader ignores 0, so the stage that failed needs no test of its own.
  if (!vs || !fs) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return nullptr;
  }
  // The constructor is private, which rules out make_shared. From here the reference owns the GL
  // program, so the early return after a failed link deletes it through the destructor.
  ProgramRef program(new Program(std::move(*source)));
  glAttachShader(program->_id, vs);
  glAttachShader(program->_id, fs);
  glLinkProgram(program->_id);
  // An attached shader is only marked for deletion here; GL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program->_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program->_id, sizeof log, nullptr, log);
    failed(label + " (link): " + log);
    return nullptr;
  }
  // Filled in params() order, so one index serves both. A parameter the linker dropped gets -1,
  // which Material::bind() skips.
  for (const auto& param : program->params())
    program->_param_locations.push_back(glGetUniformLocation(program->_id, param.name.c_str()));
  return program;
}

Program::Program(ShaderSource source)
    : _source(std::move(source)), _id(glCreateProgram()), _epoch(GlEpoch::current()) {}

Program::~Program() {
  // After a context change the same number may name another object, so only a program of the
  // living context is deleted.
  if (GlEpoch::alive(_epoch)) glDeleteProgram(_id);
}

int Program::param_index(std::string_view name) const {
  const auto& all = params();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return static_cast<int>(i);
  return -1;
}

int Program::uniform(const std::string& name) const {
  const auto found = _uniforms.find(name);
  if (found != _uniforms.end()) return found->second;
  // A result of -1 is stored too, so GL is asked once per name even for a uniform that does not
  // exist.
  return _uniforms[name] = glGetUniformLocation(_id, name.c_str());
}

void Program::use() const {
  glUseProgram(_id);
}

}  // namespace eng
