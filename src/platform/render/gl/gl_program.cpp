/*
 * Compiles a vertex and a fragment shader, fixes the attribute slots and links them into one
 * program. On failure build deletes what it made, puts the GL log in `error` and returns false.
 * The member id changes only after a successful link, so a failed build leaves the earlier program
 * in use.
 */
#include "platform/render/gl/gl_program.hpp"

#include <vector>

namespace tz::quarn::platform::gl {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the closing zero, so 1 is an empty log.
    if (length <= 1) return "no details";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// Returns 0 on failure, with the stage's name before the log in `error`; otherwise the caller owns
// the shader and must delete it.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() { release(); }

void Program::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool Program::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Names a shader does not use are bound harmlessly.
    glBindAttribLocation(program, kPosition, "a_position");
    // Slots take effect at the next link, so they are all bound before it.
    glBindAttribLocation(program, kNormal, "a_normal");
    glBindAttribLocation(program, kUv, "a_uv");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kRow0, "a_row0");
    glBindAttribLocation(program, kRow1, "a_row1");
    glBindAttribLocation(program, kRow2, "a_row2");
    glBindAttribLocation(program, kTint, "a_tint");
    glLinkProgram(program);
    // The program keeps attached shaders alive; this only marks them to go with it, whether or not
    // the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace tz::quarn::platform::gl
