#pragma once
// A linked GLSL ES 1.00 program with its attribute slots fixed before linking, so that
// every vertex layout binds the same numbers natively and on WebGL.
#include <string>

#include <GLES2/gl2.h>

namespace tz::quarn::platform::gl {

enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the compiler's or linker's words in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace tz::quarn::platform::gl
