#pragma once
// Instanced drawing where the context has it: GL ES 3 and WebGL 2 as core, GL ES 2 and
// WebGL 1 through ANGLE_instanced_arrays (or its EXT and NV kin). Without it the renderer
// draws each instance on its own with the same shader.
#include <string>

#include <GLES2/gl2.h>

namespace tz::quarn::platform::gl {

// Looks up a GL entry point by name (eglGetProcAddress, glfwGetProcAddress).
using ProcLoader = void* (*)(const char* name);

// Whether the current context names this extension ("GL_OES_depth24"; the page's carry the
// GL_ prefix too).
bool hasExtension(const char* name);
// "OpenGL ES 3.2 Mesa ..." and the like: the major version of the current ES context, 2
// when unsure.
int esMajorVersion();

struct Instancing {
    using Divisor = void(GL_APIENTRYP)(GLuint index, GLuint divisor);
    using DrawElements = void(GL_APIENTRYP)(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                            GLsizei instances);
    Divisor divisor = nullptr;
    DrawElements drawElements = nullptr;
    std::string source;  // which API it came from, for the log

    bool available() const { return divisor && drawElements; }
};

// What the current context offers. Natively the entry points come through `loader` (none:
// no instancing); in the browser they are the page's own.
Instancing findInstancing(ProcLoader loader);

}  // namespace tz::quarn::platform::gl
