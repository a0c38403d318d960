// What lib/mesh_vertex.glsl hands to the fragment stage.
VARYING vec3 v_world;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec3 v_shadow;   // the point in the shadow map's texture space
