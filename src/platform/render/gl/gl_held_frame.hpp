#pragma once
// The GL side of a held picture (see held_picture.hpp): a target the scene about to go is
// drawn into, at the framebuffer's size and with its samples, and the small program that
// shows it again over the whole framebuffer mixed with a colour.
#include <GLES2/gl2.h>

#include "platform/core/math.hpp"
#include "platform/render/gl/gl_multisample.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gl_scene_target.hpp"

namespace tz::quarn::platform::gl {

class HeldFrame {
public:
    // Binds the target to draw the picture into; false when the context cannot make one.
    bool begin(int width, int height, const Multisampling& multisampling);
    // The picture is drawn: it is kept, and the framebuffer bound before begin() is again.
    void end();
    bool holds() const { return texture_ != 0; }
    // Draws the picture over the bound framebuffer (the viewport as it is set), each pixel
    // gone `tint.a` of the way to the tint's colour. `corners` is the renderer's strip of
    // the framebuffer's corners (clip x, y, then u, v).
    void draw(GLuint corners, const Color& tint);
    // Gives the picture's GPU memory back (and with `program`, the program's); the next
    // begin() makes it anew.
    void release(bool program = false);
    // The names died with a lost context: forgotten, never deleted.
    void forget();

private:
    SceneTarget target_;
    Program program_;
    GLint picture_ = -1, tint_ = -1;
    GLint outer_ = 0;
    GLuint texture_ = 0;
};

}  // namespace tz::quarn::platform::gl
