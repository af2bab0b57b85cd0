/*
 * Spawns short-lived text and images in the world that travel, scale and fade out, and reuses
 * their objects instead of making new ones. A spawn function takes a parked object of the same
 * name from the scene's pool or builds one, sets its content and calls start(). From then on
 * onFrame() drives apply() until the lifetime is over, when the object is switched off and parked
 * again. Reuse matches by name alone, so one name must stay with one kind of effect, text or
 * image.
 */
#include "platform/ui/floating_fx.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::platform {

namespace {

// Fast at first and at rest by the end: 0 gives 0, 0.5 gives 0.75, 1 gives 1.
float easeOut(float t) { return t * (2.0f - t); }

// Finished spawns by name, switched off, waiting for the next spawn of their name.
class FloatingFxPool : public SceneSystem {
public:
    explicit FloatingFxPool(Scene&) { parked_.reserve(64); }
    FramePhases steppedPhases() const override { return 0; }

    // The longest-parked match wins. Entries whose object is gone are skipped here and swept out
    // only when no match is found.
    GameObject* take(const std::string& name) {
        for (auto it = parked_.begin(); it != parked_.end(); ++it) {
            GameObject* o = it->get();
            if (!o || o->destroyRequested() || o->activeSelf() || o->name() != name) continue;
            const auto* fx = o->getComponent<FloatingFx>();
            if (!fx || fx->isPlaying()) continue;
            parked_.erase(it);
            return o;
        }
        std::erase_if(parked_, [](const Ref<GameObject>& r) { return !r || r->destroyRequested(); });
        return nullptr;
    }
    void park(GameObject& o) { parked_.push_back(o.ref()); }

private:
    std::vector<Ref<GameObject>> parked_;
};

// `make` runs only for a newly built object, so callers must set again whatever may differ on a
// reused one.
template <class Make>
GameObject* spawn(Scene& scene, const std::string& name, const Vec3& position, const FloatMotion& motion, Make make) {
    FloatingFxPool& pool = scene.system<FloatingFxPool>();
    GameObject* o = pool.take(name);
    if (!o) {
        Scene::BuildBlock block(scene);
        o = &scene.createObject(name);
        o->setActive(false);
        o->addComponent<FloatingFx>(motion);
        make(*o);
    }
    o->transform().setPosition(position);
    o->setActive(true);
    return o;
}

}  // namespace

void FloatingFx::start(const Vec3& origin, const FloatMotion& motion, float baseSize, const Color& baseColor) {
    motion_ = motion;
    origin_ = origin;
    baseSize_ = baseSize;
    baseColor_ = baseColor;
    startTime_ = engine().time().time;
    playing_ = true;
    // Puts the first pose in place at once, so a reused object doesn't show the end of its
    // previous run.
    apply(0.0f);
}

double FloatingFx::age() const { return playing_ ? engine().time().time - startTime_ : 0.0; }

void FloatingFx::onFrame() {
    if (!playing_) return;
    // The floor keeps a zero or negative lifetime from breaking the division below.
    const float life = std::max(motion_.lifetime, 1e-3f);
    const float t = static_cast<float>(age()) / life;
    if (t >= 1.0f) {
        playing_ = false;
        gameObject().setActive(false);
        scene().system<FloatingFxPool>().park(gameObject());
        return;
    }
    apply(t);
}

void FloatingFx::apply(float t) {
    const float e = easeOut(t);
    transform().setPosition(origin_ + motion_.travel * e);
    const float scale = motion_.startScale + (motion_.endScale - motion_.startScale) * e;
    // Fade follows plain time, not the eased value: with fadeFrom 0.6, t = 0.8 gives 1 - 0.2 / 0.4
    // = 0.5. A fadeFrom of 1 or more never fades, which also avoids dividing by zero.
    const float fade = motion_.fadeFrom >= 1.0f || t <= motion_.fadeFrom
                           ? 1.0f
                           : 1.0f - (t - motion_.fadeFrom) / (1.0f - motion_.fadeFrom);
    Color c = baseColor_;
    c.a *= std::clamp(fade, 0.0f, 1.0f);
    if (auto* label = gameObject().getComponent<WorldLabel>()) {
        // Keeps the font size above zero when the motion shrinks to nothing.
        label->setFontSize(std::max(baseSize_ * scale, 1e-3f));
        label->setColor(c);
    }
    if (auto* image = gameObject().getComponent<WorldImage>()) {
        image->setSize(Vec2(baseSize_ * scale));
        image->setColor(c);
    }
}

GameObject* spawnFloatingText(Scene& scene, const std::string& name, const std::string& text, float fontSize,
                              const Color& color, const Vec3& position, const FloatMotion& motion) {
    GameObject* o = spawn(scene, name, position, motion,
                                      [&](GameObject& made) { made.addComponent<WorldLabel>(text, fontSize); });
    o->getComponent<WorldLabel>()->setText(text);
    o->getComponent<FloatingFx>()->start(position, motion, fontSize, color);
    return o;
}

GameObject* spawnFloatingImage(Scene& scene, const std::string& name, const Sprite& sprite, float size,
                               const Color& color, const Vec3& position, const FloatMotion& motion) {
    GameObject* o = spawn(scene, name, position, motion, [&](GameObject& made) {
        made.addComponent<WorldImage>(sprite, color, Vec2(size));
    });
    o->getComponent<WorldImage>()->setSprite(sprite);
    o->getComponent<FloatingFx>()->start(position, motion, size, color);
    return o;
}

}  // namespace tz::quarn::platform
