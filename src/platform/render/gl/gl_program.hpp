#pragma once
// A linked GLSL ES 1.00 program with its attribute slots fixed before linking, so that
// every vertex layout binds the same numbers natively and on WebGL.
#include <string>

#include <GLES2/gl2.h>

namespace tz::quarn::platform::gl {

// The rows and the tint are a mesh instance's (see gl_shaders.hpp): slots of their own, so
// that their per-instance setting never touches the quads' per-vertex colour.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kRow0 = 4, kRow1 = 5, kRow2 = 6, kTint = 7 };

class Program {
public:
    Program() = default;
    ~Program();  // deletes the program; call forget() first when its context is gone
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the compiler's or linker's words in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    // build() in two halves: begin() hands both shaders to the driver, compiles and links
    // them without asking how it went, and finish() asks. Between the two the driver works
    // on its own (in the browser, in another process), so a renderer begins all its
    // programs first and asks once they are done, instead of waiting on each in turn.
    void begin(const char* vertexSource, const char* fragmentSource);
    bool finish(std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    // Deletes the program on the current context.
    void release();
    // Lets go of the program without deleting it: its context is gone, and with it the name.
    void forget();

private:
    GLuint id_ = 0;
    // Between begin() and finish(): the program being linked and its two shaders.
    GLuint pending_ = 0, vertex_ = 0, fragment_ = 0;
};

}  // namespace tz::quarn::platform::gl
