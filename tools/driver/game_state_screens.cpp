#include "driver/game_state.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::tools {

void writeScreenState(platform::Engine& engine, Json& out) {
    (void)engine;
    out["phase"] = "board";
    out["panels"] = Json{{"success", false}, {"fail", false}, {"settings", false}};
}

std::optional<platform::Vec2> controlCentre(platform::Engine& engine, const std::string& name) {
    platform::Scene* scene = engine.scene();
    if (!scene) return std::nullopt;
    // An on/off pair presses whichever of its two buttons is showing.
    platform::GameObject* object = scene->find(name);
    if (!object) {
        platform::GameObject* on = scene->find(name + "-on");
        platform::GameObject* off = scene->find(name + "-off");
        object = on && on->activeInHierarchy() ? on : off && off->activeInHierarchy() ? off : on ? on : off;
    }
    if (!object) return std::nullopt;
    auto* rect = object->getComponent<platform::UiRect>();
    if (!rect) return std::nullopt;
    auto r = rect->screenRect();
    return platform::Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
}

bool isPanelOpen(platform::Engine& engine, const std::string& panel) {
    (void)engine;
    (void)panel;
    return false;
}

}  // namespace tz::quarn::tools
