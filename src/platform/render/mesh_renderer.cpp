/*
 * Resolves a mesh name to its library data on demand, and ties draw list membership to the
 * component being enabled.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/draw_list.hpp"
#include "platform/render/meshes.hpp"

namespace tz::quarn::platform {

void Renderer::setMesh(std::string mesh) {
    mesh_ = std::move(mesh);
    meshLooked_ = false;
}

const MeshData* Renderer::meshData() const {
    if (!meshLooked_) {
        meshData_ = meshes::find(mesh_);
        // Set for a null result too, so an unknown name is not searched for again.
        meshLooked_ = true;
    }
    return meshData_;
}

void Renderer::onEnable() { DrawList::join(Drawable::Mesh, *this); }
void Renderer::onDisable() { DrawList::leave(Drawable::Mesh, *this); }

Material& Renderer::material() {
    if (materials_.empty()) materials_.emplace_back();
    return materials_.front();
}

}  // namespace tz::quarn::platform
