/*
 * Shows a modal message built as a canvas root holding a dimming image, a card and a label, each
 * nested in the one before. The text is wrapped first because its line count sets the card's
 * height. The dimming image carries the button, whose click handler destroys the root and then
 * runs the caller's callback.
 */
#include "platform/ui/notice_panel.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/words.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::platform {

namespace {
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kCard{0.12f, 0.12f, 0.16f, 0.95f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kFontSize = 32.0f;
constexpr std::size_t kLineWidth = 34;  // characters of kFontSize across the card
constexpr float kCardWidth = 660.0f;
}  // namespace

std::string wrapWords(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    for (std::string_view word : splitWords(text)) {
        // The 1 is the joining space: at width 34, a line of 30 takes a 3-letter word (34) but a
        // 4-letter one starts a new line. An empty line takes a word of any length, so no blank
        // line comes first.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
    }
    return out;
}

void showNoticePanel(Scene& scene, const std::string& text, std::function<void()> dismissed) {
    const std::string lines = wrapWords(text, kLineWidth);
    const auto lineCount = static_cast<float>(1 + std::count(lines.begin(), lines.end(), '\n'));

    GameObject& root = scene.createObject("HostNotice");
    root.addComponent<Canvas>();
    UiLayout fill;
    fill.anchorMin = Vec2(0.0f);
    fill.anchorMax = Vec2(1.0f);
    // With the anchors at opposite corners, zero size means exactly the parent's rectangle; the
    // label reuses this layout to fill the card.
    fill.size = Vec2(0.0f);
    GameObject& dim = scene.createObject("HostNoticeDim", &root.transform());
    dim.addComponent<UiRect>(fill);
    dim.addComponent<Image>(Sprite{}, kDim).setRaycastTarget(true);
    // The whole dimmed screen is the button: any tap puts the notice away.
    Button& close = dim.addComponent<Button>();

    UiLayout card;
    // Two lines give 2 * 32 * 1.3 + 80 = 163.2; the default anchors keep the card centred.
    card.size = Vec2(kCardWidth, lineCount * kFontSize * 1.3f + 80.0f);
    GameObject& cardObject = scene.createObject("HostNoticeCard", &dim.transform());
    cardObject.addComponent<UiRect>(card);
    cardObject.addComponent<Image>(Sprite{}, kCard);
    GameObject& label = scene.createObject("HostNoticeText", &cardObject.transform());
    label.addComponent<UiRect>(fill);
    label.addComponent<Label>(lines, kFontSize).setColor(kText);

    Ref<GameObject> panel = root.ref();
    close.onClick().add([panel, dismissed = std::move(dismissed)] {
        // The Ref reads as null if the panel is already gone.
        if (GameObject* p = panel.get()) p->scene().destroy(*p);
        if (dismissed) dismissed();
    });
}

}  // namespace tz::quarn::platform
