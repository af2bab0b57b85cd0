/*
 * Shows a one-off message over the scene and removes it at the next press. The text is wrapped
 * first, because the number of lines decides the card's height; then a canvas, a dim layer, a card
 * and a label are built, each a child of the one before. A component on the root listens for a
 * press, requests destruction of the root and then runs the caller's callback.
 */
#include "platform/ui/notice_panel.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/words.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"

namespace tz::quarn::platform {

namespace {
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kCard{0.12f, 0.12f, 0.16f, 0.95f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kFontSize = 32.0f;
constexpr std::size_t kLineWidth = 34;  // characters of kFontSize across the card
constexpr float kCardWidth = 660.0f;

// Puts the notice away on the first press anywhere, which the UI then hands on as usual.
class NoticeDismissal : public Component {
public:
    explicit NoticeDismissal(std::function<void()> dismissed) : dismissed_(std::move(dismissed)) {}

protected:
    void onEnable() override {
        pressId_ = scene().system<UiSystem>().anyPress.add([this] { dismiss(); });
    }
    // The listener captures a bare `this`, so it must go when the component is disabled. The
    // system is looked up afresh and may be absent by then.
    void onDisable() override {
        if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->anyPress.remove(pressId_);
    }

private:
    void dismiss() {
        // A further press arriving before the listener is removed must not run the callback twice.
        if (done_) return;
        done_ = true;
        scene().destroy(gameObject());
        if (dismissed_) dismissed_();
    }

    std::function<void()> dismissed_;
    ListenerId pressId_ = 0;
    bool done_ = false;
};

}  // namespace

std::string wrapWords(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    for (std::string_view word : splitWords(text)) {
        // The 1 is the joining space: at width 34, a line of 30 takes a word of 3 but breaks
        // before one of 4. An empty line accepts a word of any length.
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
    // Anchors at opposite corners with no added size stretch an element over its parent; the dim
    // layer and the label both use this.
    UiLayout fill;
    fill.anchorMin = Vec2(0.0f);
    fill.anchorMax = Vec2(1.0f);
    fill.size = Vec2(0.0f);
    GameObject& dim = scene.createObject("HostNoticeDim", &root.transform());
    dim.addComponent<UiRect>(fill);
    // Not a raycast target: the tap that puts the notice away goes on to what it covers.
    dim.addComponent<Image>(Sprite{}, kDim);

    UiLayout card;
    // Two lines give 2 * 32 * 1.3 + 80 = 163.2 units; the default anchors keep the card centred.
    card.size = Vec2(kCardWidth, lineCount * kFontSize * 1.3f + 80.0f);
    GameObject& cardObject = scene.createObject("HostNoticeCard", &dim.transform());
    cardObject.addComponent<UiRect>(card);
    cardObject.addComponent<Image>(Sprite{}, kCard);
    GameObject& label = scene.createObject("HostNoticeText", &cardObject.transform());
    label.addComponent<UiRect>(fill);
    label.addComponent<Label>(lines, kFontSize).setColor(kText);
    root.addComponent<NoticeDismissal>(std::move(dismissed));
}

}  // namespace tz::quarn::platform
