// The pass of composite.glsl for a scene drawn without multisampling whose
// edges are to be smooth: the scene's image is read through
// lib/smooth_edges.glsl. A program of its own, since software GL would run
// the smoothing for every pixel of a program that only might take it.
#include "lib/fullscreen.glsl"
#include "lib/compose_scene.glsl"
#include "lib/smooth_edges.glsl"
uniform vec2 vq_texel;        // one texel of vq_source

#ifdef FRAGMENT
void main() {
  vq_compose(vq_smooth_edges(vq_source, v_uv, vq_texel, vq_scene_rect, vq_exposure));
}
#endif
