/*
 * Finds the two entry points that instanced drawing needs in the current context. The extension
 * list and the version string decide which API may be asked, and findInstancing() returns the
 * first one that yields both functions, or an empty Instancing. A context must be current, since
 * the answers come from glGetString.
 */
#include "platform/render/gl/gl_instancing.hpp"

#include <cstring>

#ifdef __EMSCRIPTEN__
#define GL_GLEXT_PROTOTYPES 1
#include <GLES2/gl2ext.h>
#endif

namespace tz::quarn::platform::gl {

bool hasExtension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        // Only a whole space-separated name counts. strstr also finds "GL_EXT_a" inside
        // "GL_EXT_ab", so both ends are checked and the search goes on one character further.
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

int esMajorVersion() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* prefix = "OpenGL ES ";
    // "OpenGL ES 3.2" has its digit right after the prefix and gives 3; "OpenGL ES-CM 1.1" fails
    // the prefix test and gives 2.
    if (!version || std::strncmp(version, prefix, std::strlen(prefix)) != 0) return 2;
    const char digit = version[std::strlen(prefix)];
    return digit >= '0' && digit <= '9' ? digit - '0' : 2;
}

Instancing findInstancing(ProcLoader loader) {
    Instancing found;
#ifdef __EMSCRIPTEN__
    (void)loader;
    // The page enables the extension with the context; its name carries the GL_ prefix.
    if (hasExtension("GL_ANGLE_instanced_arrays")) {
        found.divisor = glVertexAttribDivisorANGLE;
        found.drawElements = glDrawElementsInstancedANGLE;
        found.source = "ANGLE_instanced_arrays";
    }
#else
    if (!loader) return found;
    struct Names {
        bool usable;
        const char* divisor;
        const char* draw;
        const char* source;
    };
    // In order of preference, core functions first.
    const Names choices[] = {
        {esMajorVersion() >= 3, "glVertexAttribDivisor", "glDrawElementsInstanced", "GL ES 3"},
        {hasExtension("GL_ANGLE_instanced_arrays"), "glVertexAttribDivisorANGLE", "glDrawElementsInstancedANGLE",
         "GL_ANGLE_instanced_arrays"},
        {hasExtension("GL_EXT_instanced_arrays"), "glVertexAttribDivisorEXT", "glDrawElementsInstancedEXT",
         "GL_EXT_instanced_arrays"},
        {hasExtension("GL_NV_instanced_arrays") && hasExtension("GL_NV_draw_instanced"), "glVertexAttribDivisorNV",
         "glDrawElementsInstancedNV", "GL_NV_instanced_arrays"},
    };
    for (const Names& c : choices) {
        if (!c.usable) continue;
        found.divisor = reinterpret_cast<Instancing::Divisor>(loader(c.divisor));
        found.drawElements = reinterpret_cast<Instancing::DrawElements>(loader(c.draw));
        // A loader may return null for either name even when the context claims support; the next
        // choice then overwrites both pointers.
        if (found.available()) {
            found.source = c.source;
            return found;
        }
    }
    // Drops a half-found pair left by the last choice tried.
    found = Instancing{};
#endif
    return found;
}

}  // namespace tz::quarn::platform::gl
