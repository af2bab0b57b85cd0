/*
 * Wraps the engine's object, material, particle and shadow calls, so that a scene builder states
 * just the values that differ between its pieces.
 */
#include "game/content/content_kit.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/blob_shadow.hpp"

namespace tz::quarn::game {

platform::GameObject& child(platform::GameObject& parent, const std::string& name,
                            const platform::Vec3& localPosition) {
    // The parent is given at creation, so the position set next is already relative to it.
    platform::GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.transform().setLocalPosition(localPosition);
    return o;
}

platform::Material colored(const std::string& name, const platform::Color& color) {
    platform::Material m(name);
    m.setColor(platform::kBaseColor, color);
    return m;
}

platform::ParticleEffect effect(const char* name, platform::ParticleKind kind, const platform::Color& color, int count,
                                float lifetime) {
    // Fields not set here keep the defaults of ParticleEffect; a builder needing others changes
    // them on the returned copy.
    platform::ParticleEffect e;
    e.name = name;
    e.kind = kind;
    e.color = color;
    e.particleCount = count;
    e.lifetime = lifetime;
    return e;
}

void blobShadow(platform::GameObject& object, const platform::Vec2& size) {
    // A deep blue-grey rather than black, so the shadows sit in the pale, sunny scene.
    constexpr platform::Color kShade{0.10f, 0.12f, 0.24f, 0.38f};
    object.addComponent<platform::BlobShadow>(size, kShade);
}

}  // namespace tz::quarn::game
