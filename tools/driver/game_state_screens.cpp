#include "driver/game_state.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_control.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::tools {

namespace {

// Every control that `tap` names, in the order the state lists them.
constexpr const char* kControls[] = {"buy",   "start", "next",  "restart",  "settings", "settings-close",
                                     "sound", "haptic", "music", "joystick", "privacy"};

// The object of a named control. An on/off pair answers with whichever of its two buttons
// is showing (the "-on" one when neither is).
platform::GameObject* findControl(platform::Scene& scene, const std::string& name) {
    if (platform::GameObject* object = scene.find(name)) return object;
    platform::GameObject* on = scene.find(name + "-on");
    platform::GameObject* off = scene.find(name + "-off");
    if (on && on->activeInHierarchy()) return on;
    if (off && off->activeInHierarchy()) return off;
    return on ? on : off;
}

// `until` asks for the panels every frame; a search of the whole scene by name each time
// costs more than the frame itself, so the driver remembers the panel it found. The handle
// goes empty with its scene, and a panel of another engine's scene is not this one's.
bool isPanelActive(platform::Scene& scene, const char* name, platform::Ref<platform::GameObject>& remembered) {
    platform::GameObject* object = remembered.get();
    if (!object || &object->scene() != &scene) {
        object = scene.find(name);
        remembered = object ? object->ref() : platform::Ref<platform::GameObject>();
    }
    return object && object->activeInHierarchy();
}

std::string labelText(platform::Scene& scene, const char* name) {
    platform::GameObject* object = scene.find(name);
    const auto* label = object ? object->getComponent<platform::Label>() : nullptr;
    return label ? label->text() : std::string();
}

bool isMuted(platform::GameObject* object) {
    const auto* source = object ? object->getComponent<platform::AudioSource>() : nullptr;
    return source && source->mute();
}

Json rectJson(const platform::ScreenRect& r) { return Json::array({number(r.x), number(r.y), number(r.w), number(r.h)}); }

}  // namespace

void writeScreenState(platform::Engine& engine, Json& out) {
    platform::Scene* scene = engine.scene();
    if (!scene) return;
    // The start button leaves the screen in the same click that sends the start message.
    platform::GameObject* start = scene->find("start");
    out["phase"] = start && !start->activeSelf() ? "run" : "board";
    out["panels"] = Json{{"success", isPanelOpen(engine, "success")},
                         {"fail", isPanelOpen(engine, "fail")},
                         {"settings", isPanelOpen(engine, "settings")}};

    Json buttons = Json::object();
    for (const char* name : kControls) {
        platform::GameObject* object = findControl(*scene, name);
        if (!object) continue;
        const auto* control = object->getComponent<platform::UiControl>();
        const auto* rect = object->getComponent<platform::UiRect>();
        // `rect` is what is drawn; `hit` where a finger takes it, at least a fingertip.
        buttons[name] = Json{{"visible", object->activeInHierarchy()},
                             {"interactable", control && control->interactable()},
                             {"rect", rect ? rectJson(rect->screenRect()) : Json::array()},
                             {"hit", rect ? rectJson(rect->touchRect()) : Json::array()}};
    }
    out["buttons"] = std::move(buttons);

    out["labels"] = Json{{"wallet", labelText(*scene, "WalletText")},
                         {"level", labelText(*scene, "LevelText")},
                         {"level_money", labelText(*scene, "LevelMoneyText")},
                         {"version", labelText(*scene, "VersionText")}};

    platform::GameObject* hand = scene->find("Hand");
    platform::Vec3 handPos = hand ? hand->transform().position() : platform::Vec3(0.0f);
    out["hand"] = Json{{"active", hand && hand->activeInHierarchy() && !hand->destroyRequested()},
                       {"pos", Json::array({number(handPos.x), number(handPos.y)})}};

    out["audio"] = Json{{"sound_muted", isMuted(scene->findWithTag("Sound"))}, {"music_muted", isMuted(scene->find("Music"))}};
    const auto* haptics = engine.find<platform::Haptics>();
    out["haptics_on"] = haptics && haptics->enabled();
}

std::optional<platform::Vec2> controlCentre(platform::Engine& engine, const std::string& name) {
    platform::Scene* scene = engine.scene();
    if (!scene) return std::nullopt;
    platform::GameObject* object = findControl(*scene, name);
    auto* rect = object ? object->getComponent<platform::UiRect>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->screenRect().center();
}

bool isPanelOpen(platform::Engine& engine, const std::string& panel) {
    platform::Scene* scene = engine.scene();
    if (!scene) return false;
    thread_local platform::Ref<platform::GameObject> success, fail, settings;
    if (panel == "success") return isPanelActive(*scene, "SuccessPanel", success);
    if (panel == "fail") return isPanelActive(*scene, "FailPanel", fail);
    if (panel == "settings") return isPanelActive(*scene, "SettingsPanel", settings);
    return false;
}

}  // namespace tz::quarn::tools
