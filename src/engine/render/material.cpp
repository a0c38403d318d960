/*
 * Keeps parameter values and textures in two vectors that run parallel to the program's params(),
 * and turns them into uniforms, texture bindings and GL state in bind(). The setters find a name
 * through Program::param_index, refuse one of the wrong kind, and raise the revision only when the
 * stored value changes. bind() makes the program current first, because glUniform calls write to
 * the program in use. It sets blending, depth and culling on every call, so none of these carries
 * over from the material bound before.
 */
#include "render/material.h"

#include "render/gl_epoch.h"
#include "render/gl_texture.h"

#include "render/gl_api.h"

namespace eng {

namespace {

// A texture parameter nobody set samples one of these, per GL context.
const GlTexture& fallback_texture(bool black) {
  // Slot 0 holds the white pixel and slot 1 the black one. Each is made on first need and again
  // once its epoch is no longer alive.
  static std::shared_ptr<GlTexture> made[2];
  static unsigned epoch[2] = {0, 0};
  const int i = black ? 1 : 0;
  if (!made[i] || !GlEpoch::alive(epoch[i])) {
    Image pixel(1, 1, 4);
    const float v = black ? 0.0f : 1.0f;
    const float rgba[4] = {v, v, v, 1.0f};
    pixel.fill(rgba);
    made[i] = GlTexture::from_image(pixel);
    epoch[i] = GlEpoch::current();
  }
  return *made[i];
}

void apply_blend(Material::Blend blend) {
  if (blend == Material::Blend::opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // The alpha channel of the target keeps coverage (src + dst × (1 − a)) in
  // every mode, so a layer drawn into an offscreen target composes later.
  switch (blend) {
    case Material::Blend::alpha:
      // Alpha has its own factors: 0.5 drawn over a target alpha of 0.5 gives 0.5 + 0.5 × 0.5 =
      // 0.75, where the colour factors would give only 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Material::Blend::premultiplied:
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    default:
      // The additive case: a colour of 0.5 at alpha 0.4 over 0.3 gives 0.2 + 0.3 = 0.5, and the
      // target's alpha stays as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

}  // namespace

Material::Material(ProgramRef program) : _program(std::move(program)) {
  if (!_program) return;
  for (const auto& param : _program->params()) {
    // Both vectors get an entry per parameter whatever its type, so one index serves params(),
    // _values and _textures.
    _values.push_back(param.value);
    _textures.emplace_back();
  }
}

bool Material::set(std::string_view name, TextureRef texture) {
  const int i = _program ? _program->param_index(name) : -1;
  if (i < 0 || _program->params()[i].type != ParamType::texture) return false;
  if (_textures[i] != texture) ++_revision;
  _textures[i] = std::move(texture);
  return true;
}

bool Material::set_value(std::string_view name, glm::vec4 v) {
  const int i = _program ? _program->param_index(name) : -1;
  if (i < 0 || _program->params()[i].type == ParamType::texture) return false;
  if (_values[i] != v) ++_revision;
  _values[i] = v;
  return true;
}

std::optional<glm::vec4> Material::value(std::string_view name) const {
  const int i = _program ? _program->param_index(name) : -1;
  if (i < 0 || _program->params()[i].type == ParamType::texture) return std::nullopt;
  return _values[i];
}

TextureRef Material::texture(std::string_view name) const {
  const int i = _program ? _program->param_index(name) : -1;
  // Needs no type check: set() refuses a texture for any other type, so such a slot stays null.
  return i < 0 ? nullptr : _textures[i];
}

int Material::bind() const {
  if (!_program) return -1;
  _program->use();
  const auto& params = _program->params();
  int unit = 0;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int loc = _program->param_location(static_cast<int>(i));
    if (loc < 0) continue;  // declared but optimised away
    const glm::vec4& v = _values[i];
    switch (params[i].type) {
      case ParamType::real:
        glUniform1f(loc, v.x);
        break;
      case ParamType::pair:
        glUniform2f(loc, v.x, v.y);
        break;
      case ParamType::vec3:
        glUniform3f(loc, v.x, v.y, v.z);
        break;
      case ParamType::colour:
        glUniform4f(loc, v.x, v.y, v.z, v.w);
        break;
      case ParamType::texture: {
        // Making a fallback uploads it through the active unit; select this
        // parameter's unit first so the texture bound for the previous one stays.
        glActiveTexture(GL_TEXTURE0 + unit);
        // The cast gives null both for an unset texture and for one that is not a GlTexture;
        // either way the fallback is bound.
        const auto* tex = dynamic_cast<const GlTexture*>(_textures[i].get());
        (tex ? *tex : fallback_texture(params[i].black_texture)).bind(unit);
        // A sampler uniform takes the unit number, not the texture name. Skipped parameters use no
        // unit, so three live textures take 0, 1 and 2 and bind() returns 3.
        glUniform1i(loc, unit++);
        break;
      }
    }
  }
  apply_blend(blend);
  if (depth_test)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  // With the depth test disabled GL writes no depth either, whatever this mask says.
  glDepthMask(depth_write ? GL_TRUE : GL_FALSE);
  if (cull == Cull::none)
    glDisable(GL_CULL_FACE);
  else {
    glEnable(GL_CULL_FACE);
    glCullFace(cull == Cull::back ? GL_BACK : GL_FRONT);
  }
  return unit;
}

}  // namespace eng
