// The 3D scene onto the screen in one pass: linear tone mapping with
// exposure, clamped to the displayable range, the glow (its levels already
// added up by glow_sum.glsl) screen-blended with it, and the result laid over the 2D layers beneath by
// the scene's coverage (blend ONE, ONE_MINUS_SRC_ALPHA). composite_smooth.glsl
// is the same pass with the scene's edges smoothed on the way.
//
// Screen blending is 1 − (1 − x)(1 − g) for the image x beneath. Where the
// scene covers the screen x is the scene and the blend is exact; where it
// lets the layers beneath show, the glow's largest channel stands in for all
// three in the factor that dims them, which is exact for white glow.
#include "lib/fullscreen.glsl"
#include "lib/compose_scene.glsl"

#ifdef FRAGMENT
void main() {
  vq_compose(texture(vq_source, v_uv));
}
#endif
