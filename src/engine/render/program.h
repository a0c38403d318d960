#pragma once
// Program: a compiled GPU shader program made from one file under shaders/
// (the format is described in shader_source.h), with its named parameters
// and their defaults. Programs are cached by path and shared; a Material
// holds one together with the values of its parameters.
//
// Usage:
//     Program::set_root(data_dir);                 // once; default "."
//     auto prog = Program::load("shaders/round_rect.glsl");
//     if (!prog) ...                               // missing file or GLSL error
//     Material box(prog);
//
// A file that is missing or fails to compile gives no program; the GLSL log
// goes to stderr, since only a developer can fix it. Not for: setting values
// (Material) or drawing (Canvas2D, Renderer).

#include "render/shader_source.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Program {
 public:
  // The folder that relative program paths are resolved against.
  static void set_root(const std::filesystem::path& root);
  // The program of a file, compiled once per path and GL context.
  static std::shared_ptr<Program> load(const std::filesystem::path& path);
  // A program of text; includes are read relative to the root's shaders/.
  static std::shared_ptr<Program> from_source(std::string_view text, const std::string& label);
  // Every program that failed to load or build so far, each as its file
  // and what was wrong ("shaders/tile.glsl: missing"). Each failure is also
  // said on standard error once, when it happens.
  static const std::vector<std::string>& failures();

  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const std::vector<ShaderParam>& params() const { return _source.params(); }
  // Index into params(), or -1.
  int param_index(std::string_view name) const;
  // GL location of the parameter at an index, or of any uniform by name.
  int param_location(int index) const { return _param_locations[index]; }
  int uniform(const std::string& name) const;
  void use() const;
  unsigned id() const { return _id; }

 private:
  explicit Program(ShaderSource source);
  ShaderSource _source;
  std::vector<int> _param_locations;
  mutable std::unordered_map<std::string, int> _uniforms;
  unsigned _id = 0;
  unsigned _epoch = 0;
};

using ProgramRef = std::shared_ptr<Program>;

}  // namespace eng
