#pragma once
// The renderer's shaders, in GLSL ES 1.00 so that WebGL 1 runs them unchanged. Both share
// the vertex stage; lighting is per vertex, as the meshes are low-poly and the fragment
// stage is what software rasterisers pay for. Opaque world geometry is never textured
// (palettes are resolved into its vertex colour), so its fragment stage skips the atlas:
// on a software rasteriser that fetch is a third of a frame.
namespace tz::quarn::platform::gl {

inline constexpr const char* kVertexShader = R"(#version 100
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_toClip;
uniform vec3 u_towardLight;
uniform vec2 u_light;  // ambient, diffuse
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    float shade = 1.0;
    // A zero normal marks a flat, unlit vertex (text, sprites).
    if (dot(a_normal, a_normal) > 0.25) {
        shade = u_light.x + u_light.y * max(dot(normalize(a_normal), u_towardLight), 0.0);
    }
    v_color = vec4(a_color.rgb * shade, a_color.a);
    v_uv = a_uv;
    gl_Position = u_toClip * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kSolidFragmentShader = R"(#version 100
precision mediump float;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

inline constexpr const char* kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_atlas, v_uv).a);
}
)";

}  // namespace tz::quarn::platform::gl
