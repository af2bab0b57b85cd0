/*
 * Builds a GL program in two halves, so that other work can run between starting the compile and
 * asking for its result. begin() puts the new program and its shaders in the pending fields, and
 * finish() checks them and moves the program to id_. build() does both at once. A program already
 * in id_ stays usable until a new one has linked.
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
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1) return "no details";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// The status is not asked for here, because asking can make the driver finish compiling first;
// compiled() reads it later, when the link has failed.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

bool compiled(GLuint shader, const char* what, std::string& error) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    error = std::string(what) + " shader: " + infoLog(shader, false);
    return false;
}

}  // namespace

// Deletes GL names, so the context must be current unless forget() has zeroed them.
Program::~Program() { release(); }

void Program::release() {
    if (pending_) {
        glDeleteProgram(pending_);
        glDeleteShader(vertex_);
        glDeleteShader(fragment_);
    }
    if (id_) glDeleteProgram(id_);
    id_ = pending_ = vertex_ = fragment_ = 0;
}

void Program::forget() { id_ = pending_ = vertex_ = fragment_ = 0; }

bool Program::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    begin(vertexSource, fragmentSource);
    return finish(error);
}

void Program::begin(const char* vertexSource, const char* fragmentSource) {
    // A second begin() without a finish() drops the unfinished attempt and leaves id_ alone.
    if (pending_) {
        glDeleteProgram(pending_);
        glDeleteShader(vertex_);
        glDeleteShader(fragment_);
    }
    vertex_ = compile(GL_VERTEX_SHADER, vertexSource);
    fragment_ = compile(GL_FRAGMENT_SHADER, fragmentSource);
    pending_ = glCreateProgram();
    glAttachShader(pending_, vertex_);
    glAttachShader(pending_, fragment_);
    // Names a shader does not use are bound harmlessly.
    glBindAttribLocation(pending_, kPosition, "a_position");
    glBindAttribLocation(pending_, kNormal, "a_normal");
    glBindAttribLocation(pending_, kUv, "a_uv");
    glBindAttribLocation(pending_, kColor, "a_color");
    glBindAttribLocation(pending_, kRow0, "a_row0");
    glBindAttribLocation(pending_, kRow1, "a_row1");
    glBindAttribLocation(pending_, kRow2, "a_row2");
    glBindAttribLocation(pending_, kTint, "a_tint");
    // A shader that did not compile fails the link; finish() then says which one it was.
    glLinkProgram(pending_);
}

bool Program::finish(std::string& error) {
    if (!pending_) {
        error = "shader link: nothing was begun";
        return false;
    }
    const GLuint program = pending_;
    const GLuint vs = vertex_, fs = fragment_;
    // The names move to locals, so each path below must delete the shaders and either delete or
    // keep the program.
    pending_ = vertex_ = fragment_ = 0;
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // compiled() writes the error itself when it fails, and the && stops at the first bad
        // shader. The link log is used only when both compiled.
        if (compiled(vs, "vertex", error) && compiled(fs, "fragment", error)) {
            error = "shader link: " + infoLog(program, true);
        }
    }
    // Shaders still attached are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return false;
    }
    // Reached only after a good link, so a failed rebuild keeps the old program. Uniform locations
    // belong to one program and must be looked up again after this swap.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace tz::quarn::platform::gl
