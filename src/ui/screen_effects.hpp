#pragma once
// The screens' own motion, all presentation: a panel that pops in, the curtain that lifts
// off a freshly loaded scene, coins that fly from where they were taken to the wallet, the
// fail panel's bar of how far the squad got, and the tutorial's pointer taps. None of it
// changes what the rules set (the pointer's object, a label's text, a panel's state); it
// draws over or beside them.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/ui_rect.hpp"

namespace tz::quarn::platform {
class GameObject;
class Image;
class Label;
class TextGraphic;
class ImageGraphic;
}  // namespace tz::quarn::platform

namespace tz::quarn::game {

// On the object of a modal panel: each time it is switched on, the panel fades in and its
// card grows from a little small with a slight overshoot, over a few tenths of a second.
class PanelPop : public platform::Component {
public:
    explicit PanelPop(platform::Ref<platform::GameObject> card) : card_(std::move(card)) {}
    bool popping() const { return popping_; }

protected:
    void onEnable() override;
    void onDisable() override { place(1.0f, 1.0f); popping_ = false; }
    void onFrame() override;

private:
    struct Rect { platform::Ref<platform::UiRect> rect; platform::UiLayout layout; };
    struct Text { platform::Ref<platform::TextGraphic> text; float size; platform::Color color; };
    struct Picture { platform::Ref<platform::ImageGraphic> image; platform::Color color; };
    void remember();
    void place(float scale, float alpha);

    platform::Ref<platform::GameObject> card_;
    std::vector<Rect> rects_;
    std::vector<Text> texts_;
    std::vector<Picture> pictures_;
    double startTime_ = 0.0;
    bool popping_ = false;
};

// A full-screen cover over a freshly loaded scene. After a load that replaced a scene, the
// last picture of that scene (where a renderer keeps one) stands over the new scene and
// darkens into the cover's colour, under which the new scene has already begun; then the
// cover lifts off it. The first scene of a launch has nothing to fade from: it only lifts.
// All on game time, so the settings pause holds it where it stands; the settings panel
// opens over the cover, and lets the old picture go, which would lie over the panel. It
// takes no presses: what is under it works from the first frame.
class Curtain : public platform::Component {
public:
    static constexpr float kOutSeconds = 0.2f;
    static constexpr float kInSeconds = 0.25f;
    enum class Stage { FadingOut, FadingIn, Gone };
    Stage stage() const { return stage_; }

protected:
    void onFrame() override;

private:
    double start_ = -1.0;
    float out_ = 0.0f;  // this scene's fade-out
    Stage stage_ = Stage::FadingOut;
};

// On the screens' canvas: a coin taken on the track flies from there to the wallet's coin,
// which pulses as it lands.
class CoinFlights : public platform::Component {
public:
    explicit CoinFlights(platform::Ref<platform::UiRect> walletCoin) : walletCoin_(std::move(walletCoin)) {}
    static constexpr float kFlightSeconds = 0.45f;
    int inFlight() const;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    struct Flight { platform::Ref<platform::GameObject> coin; platform::Vec2 from; double start; bool landed; };
    void launch(const platform::Vec3& world);

    platform::Ref<platform::UiRect> walletCoin_;
    platform::Vec2 walletCoinSize_{0.0f};
    std::vector<Flight> flights_;
    double pulseStart_ = -1e9;
};

// On the fail panel: each time it opens, the bar fills to how far the squad got.
class FailProgress : public platform::Component {
public:
    FailProgress(platform::Ref<platform::Image> fill, platform::Ref<platform::Label> caption)
        : fill_(std::move(fill)), caption_(std::move(caption)) {}
    float share() const { return share_; }

protected:
    void onEnable() override;
    void onFrame() override;

private:
    platform::Ref<platform::Image> fill_;
    platform::Ref<platform::Label> caption_;
    float share_ = 0.0f;
    double startTime_ = 0.0;
};

// The tutorial's pointer as it is drawn. The rules place the pointer's object (on the buy
// button, then between two units); its picture stands beside that point with its fingertip
// on the button's edge, so that it never hides the label, and taps. Once the merge hint is
// over it points at START, and nothing of it shows once the run has started.
class TutorialPointer : public platform::Component {
public:
    TutorialPointer(platform::Ref<platform::GameObject> hand, platform::Ref<platform::UiRect> picture,
                    platform::Ref<platform::GameObject> startButton, platform::Ref<platform::UiRect> startPointer)
        : hand_(std::move(hand)), picture_(std::move(picture)), start_(std::move(startButton)),
          startPointer_(std::move(startPointer)) {}

protected:
    void onFrame() override;

private:
    platform::Ref<platform::GameObject> hand_;
    platform::Ref<platform::UiRect> picture_;
    platform::Ref<platform::GameObject> start_;
    platform::Ref<platform::UiRect> startPointer_;
    platform::Vec2 pictureSize_{0.0f};
    bool handSeen_ = false;
};

}  // namespace tz::quarn::game
