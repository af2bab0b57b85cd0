#pragma once
// What a scene object looks like: a mesh by name and its materials, one per sub-mesh.
// Materials belong to the renderer (each renderer its own copies), so game code changes
// them through material() without touching the template or other copies. The renderer
// backend draws from these values; headless runs just keep them.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace tz::quarn::platform {

struct MeshData;

class Renderer : public Component {
public:
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string mesh);
    // The library mesh of that name, looked up once a name (nullptr: the library has none).
    const MeshData* meshData() const;

    // The first material, made (empty) when the renderer has none.
    Material& material();
    const std::vector<Material>& materials() const { return materials_; }
    std::vector<Material>& materials() { return materials_; }
    void setMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
    std::size_t materialCount() const { return materials_.size(); }
    // An animated body, posed by the nearest animator above it (SkinnedMeshRenderer).
    bool skinned() const { return skinned_; }

    // How far the object keeps its mesh's coarser forms: they are drawn up to this many times
    // the size on screen at which the library hands them over (meshes::coarseBelowPixels).
    // Above 1 for a piece whose curves stay thin however near it comes (a fin, a rim), so
    // that it takes the coarser form where its outline still holds.
    float lodBias() const { return lodBias_; }
    void setLodBias(float bias) { lodBias_ = bias > 0.0f ? bias : 1.0f; }

protected:
    Renderer() = default;
    Renderer(std::string mesh, std::vector<Material> materials)
        : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

    // A live renderer is on its scene's draw list (see DrawList), which the frame is built from.
    void onEnable() final;
    void onDisable() final;

    bool skinned_ = false;

private:
    std::string mesh_;
    std::vector<Material> materials_;
    float lodBias_ = 1.0f;
    mutable const MeshData* meshData_ = nullptr;
    mutable bool meshLooked_ = false;
};

// Static geometry (slots, hazards, props).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string mesh, std::vector<Material> materials) : Renderer(std::move(mesh), std::move(materials)) {}
    MeshRenderer(std::string mesh, Material material) : Renderer(std::move(mesh), {std::move(material)}) {}
};

// Animated bodies (the units, enemies); the renderer poses them from the Animator on the
// same object or its nearest parent.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() { skinned_ = true; }
    SkinnedMeshRenderer(std::string mesh, std::vector<Material> materials)
        : Renderer(std::move(mesh), std::move(materials)) {
        skinned_ = true;
    }
    SkinnedMeshRenderer(std::string mesh, Material material) : Renderer(std::move(mesh), {std::move(material)}) {
        skinned_ = true;
    }
};

}  // namespace tz::quarn::platform
