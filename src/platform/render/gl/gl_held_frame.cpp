/*
 * Captures a scene offscreen and shows it again mixed with a tint. begin() builds the program if
 * needed, notes the bound framebuffer and binds the target; once the scene is drawn, end() passes
 * that framebuffer to the target and keeps the texture it returns. draw() samples that texture, so
 * it belongs after a successful begin() and its end().
 */
#include "platform/render/gl/gl_held_frame.hpp"

#include <string>

#include "platform/render/gl/gl_shaders.hpp"

namespace tz::quarn::platform::gl {

namespace {

constexpr const char* kHeldFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_picture;
uniform vec4 u_tint;
varying vec2 v_uv;
void main() {
    gl_FragColor = vec4(mix(texture2D(u_picture, v_uv).rgb, u_tint.rgb, u_tint.a), 1.0);
}
)";

}  // namespace

bool HeldFrame::begin(int width, int height, const Multisampling& multisampling) {
    if (!program_.id()) {
        std::string error;
        if (!program_.build(kPresentVertexShader, kHeldFragmentShader, error)) return false;
        picture_ = program_.uniform("u_picture");
        tint_ = program_.uniform("u_tint");
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer_);
    // Cleared before binding, so holds() is false while a new picture is drawn and stays false if
    // the target fails.
    texture_ = 0;
    if (!target_.bind(width, height, multisampling)) return false;
    return true;
}

void HeldFrame::end() { texture_ = target_.finish(static_cast<GLuint>(outer_)); }

void HeldFrame::draw(GLuint corners, const Color& tint) {
    glUseProgram(program_.id());
    glUniform1i(picture_, 0);
    glUniform4f(tint_, tint.r, tint.g, tint.b, tint.a);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    // A corner is four floats, 16 bytes, with uv at byte 8. Only the pointers are set here: the
    // attribute arrays must already be enabled.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void HeldFrame::release(bool program) {
    target_.release();
    if (program) program_.release();
    texture_ = 0;
}

void HeldFrame::forget() {
    target_.forget();
    program_.forget();
    texture_ = 0;
}

}  // namespace tz::quarn::platform::gl
