/*
 * Calling material() on an empty renderer raises materialCount() from 0 to 1.
 */
#include "platform/render/mesh_renderer.hpp"

namespace tz::quarn::platform {

Material& Renderer::material() {
    if (materials_.empty()) materials_.emplace_back();
    return materials_.front();
}

}  // namespace tz::quarn::platform
