#pragma once
// Short-lived pictures and texts that stand at a point of the world, facing the camera, and
// move, grow and fade over their life: a number rising from a hit, a flash over a body, a
// ring widening from a merge. They run on game time, so a paused game holds them where they
// are, and a finished one is switched off and kept for the next spawn of its kind, so that
// effects during play cost no new objects.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/image_graphic.hpp"

namespace tz::quarn::platform {

class Scene;
class GameObject;

// How one spawn moves over its life; t runs from 0 to 1 over `lifetime` game seconds.
struct FloatMotion {
    float lifetime = 0.8f;
    // World units travelled by the end, decelerating (a number that rises and settles).
    Vec3 travel{0.0f, 1.0f, 0.0f};
    // Size at the start and at the end, times the spawn's size, eased out.
    float startScale = 1.0f;
    float endScale = 1.0f;
    // Share of the life after which it fades to nothing; 0 fades from the start.
    float fadeFrom = 0.6f;
};

class FloatingFx : public Component {
public:
    explicit FloatingFx(FloatMotion motion = {}) : motion_(motion) {}

    // Starts again from `origin` with the size and colour the graphic has as its base.
    void start(const Vec3& origin, const FloatMotion& motion, float baseSize, const Color& baseColor);
    bool isPlaying() const { return playing_; }
    // Game seconds since start(); frozen while the game is paused.
    double age() const;
    const FloatMotion& motion() const { return motion_; }

protected:
    void onFrame() override;

private:
    void apply(float t);

    FloatMotion motion_;
    Vec3 origin_{0.0f};
    float baseSize_ = 1.0f;
    Color baseColor_{};
    double startTime_ = 0.0;
    bool playing_ = false;
};

// A text of `fontSize` world units, spawned at `position`. Returns its object.
GameObject* spawnFloatingText(Scene& scene, const std::string& name, const std::string& text, float fontSize,
                              const Color& color, const Vec3& position, const FloatMotion& motion);
// A square picture `size` world units wide, spawned at `position`. Returns its object.
GameObject* spawnFloatingImage(Scene& scene, const std::string& name, const Sprite& sprite, float size,
                               const Color& color, const Vec3& position, const FloatMotion& motion);

}  // namespace tz::quarn::platform
