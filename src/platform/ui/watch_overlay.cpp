/*
 * Keeps a strip of status text and a fingertip marker drawn over a scene. No pointers are held
 * between calls: the objects are looked up by name each time, so a scene without them gets a new
 * set on its first call. Later calls only rewrite the text and move or hide the marker.
 */
#include "platform/ui/watch_overlay.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::platform {

namespace {
constexpr const char* kRoot = "WatchOverlay";
constexpr const char* kTextName = "WatchOverlayText";
constexpr const char* kFinger = "WatchOverlayFinger";
constexpr Color kBand{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFingertip{1.0f, 0.85f, 0.3f, 0.75f};
constexpr float kOverlayFontSize = 24.0f;
constexpr float kBandHeight = 38.0f;
constexpr float kFingertipSize = 44.0f;

void build(Scene& scene) {
    GameObject& root = scene.createObject(kRoot);
    root.addComponent<Canvas>();
    UiLayout fill;
    fill.anchorMin = Vec2(0.0f);
    fill.anchorMax = Vec2(1.0f);
    fill.size = Vec2(0.0f);
    root.addComponent<UiRect>(fill);

    // The anchors span the full width, so a width of 0 adds nothing to it; the pivot on the upper
    // edge makes the band hang down from the top.
    UiLayout top;
    top.anchorMin = Vec2(0.0f, 1.0f);
    top.anchorMax = Vec2(1.0f, 1.0f);
    top.pivot = Vec2(0.5f, 1.0f);
    top.size = Vec2(0.0f, kBandHeight);
    GameObject& band = scene.createObject("WatchOverlayBand", &root.transform());
    band.addComponent<UiRect>(top);
    band.addComponent<Image>(Sprite{}, kBand);
    GameObject& text = scene.createObject(kTextName, &band.transform());
    text.addComponent<UiRect>(fill);
    text.addComponent<Label>(std::string(), kOverlayFontSize).setColor(kTextColor);

    GameObject& finger = scene.createObject(kFinger, &root.transform());
    finger.addComponent<UiRect>();
    finger.addComponent<Image>(Sprite{}, kFingertip);
    finger.setActive(false);
}

}  // namespace

void showWatchOverlay(Scene& scene, const std::string& status, std::optional<Vec2> finger, Vec2 screen) {
    if (!scene.find(kRoot)) build(scene);
    if (GameObject* text = scene.find(kTextName)) {
        if (Label* label = text->getComponent<Label>()) label->setText(status);
    }
    // The lookup has to find inactive objects too, as the marker is switched off whenever no
    // finger is down.
    GameObject* tip = scene.find(kFinger);
    if (!tip) return;
    tip->setActive(finger.has_value() && screen.x > 0 && screen.y > 0);
    // Leaving here also keeps a zero screen size out of the division below.
    if (!finger || screen.x <= 0 || screen.y <= 0) return;
    UiLayout at;
    // Anchors are fractions of the parent, so pixels need no conversion to canvas units: a finger
    // at (270, 960) on a 1080 by 1920 screen gives (0.25, 0.5).
    at.anchorMin = at.anchorMax = Vec2(finger->x / screen.x, finger->y / screen.y);
    at.size = Vec2(kFingertipSize);
    if (UiRect* rect = tip->getComponent<UiRect>()) rect->setLayout(at);
}

}  // namespace tz::quarn::platform
