#pragma once
// What a frame draws, by kind, in dense lists that the drawable components keep up to date
// themselves: each joins its list when it goes live (onEnable) and leaves it when it stops
// (onDisable, destruction). The frame is built from these lists instead of a walk over every
// object and component of the scene. A list keeps the order in which its members went live.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/scene_system.hpp"

namespace tz::quarn::platform {

class Component;
class Scene;

enum class Drawable : std::uint8_t {
    Mesh,        // mesh renderers
    Shadow,      // blob shadows
    Particles,   // particle systems
    WorldLabel,  // texts standing in the world
    WorldImage,  // images standing in the world
    Canvas,      // screen-space UI trees
    Sky,         // skies behind the world (the first live one is drawn)
};
inline constexpr std::size_t kDrawableKinds = 7;

class DrawList : public SceneSystem {
public:
    explicit DrawList(Scene&) {}
    FramePhases steppedPhases() const override { return 0; }
    void onSceneTeardown() override;

    void add(Drawable kind, Component& member);
    void remove(Drawable kind, Component& member);
    const std::vector<Component*>& of(Drawable kind) const { return lists_[static_cast<std::size_t>(kind)]; }
    // Counts the changes of a list, so that what is worked out from it can be kept until it changes.
    std::uint64_t changes(Drawable kind) const { return changes_[static_cast<std::size_t>(kind)]; }

    // Joins or leaves the scene's list of `kind` as `member` goes live or stops.
    static void join(Drawable kind, Component& member);
    static void leave(Drawable kind, Component& member);

private:
    std::array<std::vector<Component*>, kDrawableKinds> lists_;
    std::array<std::uint64_t, kDrawableKinds> changes_{};
    bool tornDown_ = false;
};

}  // namespace tz::quarn::platform
