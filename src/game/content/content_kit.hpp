#pragma once
// The few calls every builder of the game's scene content is made of: objects placed under
// a parent, plain coloured materials, particle effects, blob shadows and colours written
// as hex codes.
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/material.hpp"

namespace tz::quarn::game {

// 0xRRGGBB as an opaque colour.
constexpr platform::Color rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

// A new object under `parent`, at `localPosition` in the parent's space.
platform::GameObject& child(platform::GameObject& parent, const std::string& name,
                            const platform::Vec3& localPosition = platform::Vec3(0.0f));

// A material of one colour ("_BaseColor").
platform::Material colored(const std::string& name, const platform::Color& color);

// A new object under `parent` at `localPosition`, scaled to `size` and drawn as `mesh`
// with `material` by a renderer of kind R (a MeshRenderer, or a SkinnedMeshRenderer for a
// piece of an animated figure): the one call that props, gear and hazard pieces are made of.
template <class R>
platform::GameObject& shapedChild(platform::GameObject& parent, const std::string& name,
                                  const platform::Vec3& localPosition, const platform::Vec3& size, const char* mesh,
                                  const platform::Material& material) {
    platform::GameObject& o = child(parent, name, localPosition);
    o.transform().setLocalScale(size);
    o.addComponent<R>(mesh, material);
    return o;
}

platform::ParticleEffect effect(const char* name, platform::ParticleKind kind, const platform::Color& color, int count,
                                float lifetime);

// A soft shadow on the ground under `object`, `size` wide (x) and deep (z): every figure,
// hazard and pickup of the game has one, in the one shade of the game's shadows.
void blobShadow(platform::GameObject& object, const platform::Vec2& size);

}  // namespace tz::quarn::game
