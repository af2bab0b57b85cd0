#pragma once
// The renderer's shaders, in GLSL ES 1.00 so that WebGL 1 runs them unchanged.
//
// Meshes: the mesh's own vertices (object space) and, per instance, the rows of the model
// matrix and the colour, as instanced attributes or (without instancing) as constant
// attributes set before each draw. Lighting is per vertex, as the meshes are low-poly and
// the fragment stage is what software rasterisers pay for; the normal goes through the
// cofactor matrix, which is the inverse transpose up to a scale that the normalising
// removes, so no inverse is needed per object. The fragment stage reads no texture: on a
// software rasteriser that fetch is a third of a frame.
//
// Quads (labels, cards, UI): flat and unlit, coverage from the atlas.
//
// The backdrop (the sky's bands): quads of the same stream, but solid colour only, so its
// pixels cost no texture fetch; they share the meshes' fragment stage.
//
// Blob shadows: instances of a flat disc in rings, unlit; the vertex stage shades each
// ring by its distance from the middle (solid inside, softening to nothing at the rim), so
// a shadow's pixels cost no more than a plain colour's (it shares the meshes' fragment
// stage): fill is what software pays for.
namespace tz::quarn::platform::gl {

inline constexpr const char* kMeshVertexShader = R"(#version 100
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec4 a_row0;
attribute vec4 a_row1;
attribute vec4 a_row2;
attribute vec4 a_tint;
uniform mat4 u_toClip;
uniform vec3 u_towardLight;
uniform vec2 u_light;  // ambient, diffuse
varying vec4 v_color;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p));
    vec3 c0 = vec3(a_row0.x, a_row1.x, a_row2.x);
    vec3 c1 = vec3(a_row0.y, a_row1.y, a_row2.y);
    vec3 c2 = vec3(a_row0.z, a_row1.z, a_row2.z);
    vec3 k0 = cross(c1, c2);
    // A mirroring matrix has a negative determinant, which would turn the normal inward.
    float side = dot(c0, k0) < 0.0 ? -1.0 : 1.0;
    vec3 n = side * (k0 * a_normal.x + cross(c2, c0) * a_normal.y + cross(c0, c1) * a_normal.z);
    float shade = u_light.x + u_light.y * max(dot(normalize(n), u_towardLight), 0.0);
    v_color = vec4(a_tint.rgb * shade, a_tint.a);
    gl_Position = u_toClip * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragmentShader = R"(#version 100
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

inline constexpr const char* kQuadVertexShader = R"(#version 100
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_toClip;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_toClip * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kBackdropVertexShader = R"(#version 100
attribute vec3 a_position;
attribute vec4 a_color;
uniform mat4 u_toClip;
varying vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_toClip * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kQuadFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_atlas, v_uv).a);
}
)";

inline constexpr const char* kShadowVertexShader = R"(#version 100
attribute vec3 a_position;
attribute vec4 a_row0;
attribute vec4 a_row1;
attribute vec4 a_row2;
attribute vec4 a_tint;
uniform mat4 u_toClip;
varying vec4 v_color;
void main() {
    vec4 p = vec4(a_position, 1.0);
    // The disc's radius is 0.5: a solid core that softens over its outer part, to nothing
    // at the rim.
    float fromMiddle = 4.0 * dot(a_position.xz, a_position.xz);
    v_color = vec4(a_tint.rgb, a_tint.a * (1.0 - smoothstep(0.3, 1.0, fromMiddle)));
    gl_Position = u_toClip * vec4(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p), 1.0);
}
)";

// The scene, drawn at fewer pixels, stretched over the whole framebuffer (corners in clip space).
inline constexpr const char* kPresentVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

inline constexpr const char* kPresentFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_atlas;
varying vec2 v_uv;
void main() {
    gl_FragColor = vec4(texture2D(u_atlas, v_uv).rgb, 1.0);
}
)";

}  // namespace tz::quarn::platform::gl
