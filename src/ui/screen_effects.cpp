/*
 * Moves the screens' pictures by recomputing their look each frame from the engine's time, so a
 * skipped frame changes only how smooth a motion is, not where it ends. The panel pop and the
 * wallet pulse scale from sizes recorded at rest, which must be taken before the first scaled
 * value is written. Coin launches arrive through the feedback channel's coin callback and the fail
 * bar reads its share from the same channel, while the curtain and the pointer poll the objects
 * they depend on.
 */
#include "ui/screen_effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/content/feedback_fx.hpp"
#include "game/content/sprites.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/held_picture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"

namespace tz::quarn::game {

namespace {

// Half a sine wave over t from 0 to 1 starts and ends at zero, so whatever it is added to begins
// and ends undisturbed.
constexpr float kPi = 3.14159265f;
constexpr platform::Color kFlyingCoin{1.0f, 0.82f, 0.20f, 1.0f};

float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// A tap of a finger: a quick press and release, then a rest, over and over.
float tapScale(double seconds) {
    // Pressing takes the first 15% of the period and releasing the next 20%; the rest is still. At
    // 0.135 s the press is full and the scale is 0.82, and by 0.315 s it is back at 1.
    constexpr double kPeriod = 0.9;
    const float p = static_cast<float>(std::fmod(seconds, kPeriod) / kPeriod);
    const float press = p < 0.15f ? p / 0.15f : p < 0.35f ? 1.0f - (p - 0.15f) / 0.2f : 0.0f;
    return 1.0f - 0.18f * press;
}

void setSize(platform::UiRect& rect, platform::Vec2 size) {
    // Writes only on a real change, so a picture at rest does not have its rect set every frame.
    if (rect.size() != size) rect.setSize(size);
}

}  // namespace

// --- PanelPop

void PanelPop::remember() {
    // The resting look is recorded once, before the first pop alters it. Later pops reuse it, so a
    // colour, font size or card layout changed elsewhere in the meantime is overwritten by the
    // recorded one.
    if (!rects_.empty() || !texts_.empty() || !pictures_.empty()) return;
    std::vector<platform::GameObject*> open{&gameObject()};
    while (!open.empty()) {
        platform::GameObject* o = open.back();
        open.pop_back();
        // Layouts are kept only for the card and what is below it, while labels and images are
        // kept for the whole panel. An image outside the card therefore fades in without growing.
        const bool inCard = card_ && (o == card_.get() || o->transform().isChildOf(card_->transform()));
        if (auto* rect = o->getComponent<platform::UiRect>(); rect && inCard) {
            rects_.push_back({rect->ref<platform::UiRect>(), rect->layout()});
        }
        if (auto* text = o->getComponent<platform::Label>()) {
            texts_.push_back({text->ref<platform::TextGraphic>(), text->fontSize(), text->color()});
        }
        if (auto* image = o->getComponent<platform::Image>()) {
            pictures_.push_back({image->ref<platform::ImageGraphic>(), image->color()});
        }
        for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(&o->child(i));
    }
}

void PanelPop::onEnable() {
    remember();
    startTime_ = engine().time().time;
    popping_ = true;
    // Applied at once, so the panel does not appear at full size before its first frame.
    place(0.7f, 0.0f);
}

void PanelPop::onFrame() {
    if (!popping_) return;
    constexpr float kSeconds = 0.3f;
    const float t = static_cast<float>((engine().time().time - startTime_) / kSeconds);
    if (t >= 1.0f) {
        popping_ = false;
        place(1.0f, 1.0f);
        return;
    }
    // Grows past its size a little and settles back: 0.7, up to about 1.05, then 1.
    const float scale = 0.7f + 0.3f * easeOut(t) + 0.12f * std::sin(t * kPi);
    // Opacity runs twice as fast as the growth: the panel is fully opaque after 0.15 s of the 0.3
    // s.
    place(scale, std::min(1.0f, t * 2.0f));
}

// Works from the recorded values rather than the current ones, so repeated calls do not compound.
// Entries whose object no longer resolves are skipped.
void PanelPop::place(float scale, float alpha) {
    for (const Rect& r : rects_) {
        platform::UiRect* rect = r.rect.get();
        if (!rect) continue;
        platform::UiLayout l = r.layout;
        l.size *= scale;
        // The card stays where it is, but offsets inside it shrink with it: at scale 0.7 a child
        // 100 units out sits at 70, which keeps the card's proportions.
        if (rect->gameObject().ref() != card_) l.position *= scale;
        rect->setLayout(l);
    }
    for (const Text& t : texts_) {
        if (auto* text = t.text.get()) {
            text->setFontSize(std::max(t.size * scale, 0.01f));
            platform::Color c = t.color;
            c.a *= alpha;
            text->setColor(c);
        }
    }
    for (const Picture& p : pictures_) {
        if (auto* image = p.image.get()) {
            platform::Color c = p.color;
            c.a *= alpha;
            image->setColor(c);
        }
    }
}

// --- Curtain

void Curtain::onFrame() {
    platform::Image* cover = gameObject().getComponent<platform::Image>();
    if (!cover) return;
    const double now = engine().time().time;
    // A negative start means the clock has not begun. It begins on the first frame this runs, so
    // time spent loading does not eat into the fade.
    if (start_ < 0.0) {
        start_ = now;
        out_ = engine().sceneLoads() > 1 ? kOutSeconds : 0.0f;
    }
    const float t = static_cast<float>(now - start_);
    platform::Color c = cover->color();
    platform::HeldPicture* held = engine().find<platform::HeldPicture>();
    // From here on a non-null pointer means there is a picture to fade or release.
    if (held && !held->held()) held = nullptr;
    if (t < out_) {
        stage_ = Stage::FadingOut;
        const float p = t / out_;
        // With game time stopped the fade cannot advance, so the picture is dropped at once and
        // the opaque cover below takes its place.
        if (held && engine().time().timeScale <= 0.0f) {
            held->release();
        } else if (held) {
            // Smoothstep eases both ends of the darkening: a quarter of the way through, the
            // strength is only about 0.16.
            held->cover(c, p * p * (3.0f - 2.0f * p));
        }
        // The cover is already opaque while the old picture darkens, so letting the picture go
        // reveals the cover's colour and not the scene.
        c.a = 1.0f;
        cover->setColor(c);
        return;
    }
    if (held) held->release();
    // Counts down from 1 to 0 once the fade-out is over. Squaring it below makes the cover thin
    // quickly at first: halfway through, its alpha is 0.25.
    const float left = 1.0f - (t - out_) / kInSeconds;
    if (left <= 0.0f) {
        stage_ = Stage::Gone;
        gameObject().setActive(false);
        return;
    }
    stage_ = Stage::FadingIn;
    c.a = left * left;
    cover->setColor(c);
}

// --- CoinFlights

int CoinFlights::inFlight() const {
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return !f.landed; }));
}

void CoinFlights::onFirstFrame() {
    // The size at rest, which each pulse multiplies; reading it during a pulse would make the coin
    // grow for good.
    if (auto* coin = walletCoin_.get()) walletCoinSize_ = coin->size();
    // The callback holds a ref instead of a bare pointer, so a coin reported after this component
    // is gone is ignored.
    platform::Ref<CoinFlights> self = ref<CoinFlights>();
    scene().system<feedback::FeedbackChannel>().onCoin([self](const platform::Vec3& at, std::int32_t) {
        if (CoinFlights* flights = self.get()) flights->launch(at);
    });
}

void CoinFlights::launch(const platform::Vec3& world) {
    platform::Camera* camera = platform::Camera::main(scene());
    if (!camera) return;
    const platform::Vec3 p = camera->worldToScreenPoint(world);
    Flight* flight = nullptr;
    for (Flight& f : flights_) {
        // Landed coins stay in the list, switched off, and are reused; a new object is built only
        // when all are in the air.
        if (f.landed && f.coin) flight = &f;
    }
    if (!flight) {
        platform::Scene::BuildBlock block(scene());
        platform::GameObject& o = scene().createObject("FlyingCoin", &transform());
        platform::UiLayout l;
        l.anchorMin = l.anchorMax = platform::Vec2(0.0f);
        l.size = platform::Vec2(56.0f);
        o.addComponent<platform::UiRect>(l);
        o.addComponent<platform::Image>(platform::Sprite{sprites::kCoin}, kFlyingCoin);
        flights_.push_back({o.ref(), {}, 0.0, true});
        // Taken after the push, since growing the vector may move its elements.
        flight = &flights_.back();
    }
    flight->from = platform::Vec2(p.x, p.y);
    flight->start = engine().time().time;
    flight->landed = false;
    platform::GameObject* coin = flight->coin.get();
    coin->setActive(true);
    // A reused coin still stands where its last flight ended, so it is moved to the new start
    // straight away.
    coin->transform().setPosition(platform::Vec3(p.x, p.y, 0.0f));
}

void CoinFlights::onFrame() {
    platform::UiRect* wallet = walletCoin_.get();
    if (!wallet) return;
    const double now = engine().time().time;
    // Read every frame, so coins already flying follow the wallet if the layout shifts.
    const platform::Vec2 to = wallet->screenRect().center();
    for (Flight& f : flights_) {
        platform::GameObject* coin = f.coin.get();
        if (f.landed || !coin) continue;
        const float t = static_cast<float>((now - f.start) / kFlightSeconds);
        if (t >= 1.0f) {
            f.landed = true;
            coin->setActive(false);
            pulseStart_ = now;
            continue;
        }
        // Speeds up towards the wallet along a gentle arc.
        const float along = t * t;
        // At half the flight time the coin has covered a quarter of the distance. The sine then
        // pushes it up to 60 units to the left in mid-flight and nothing at either end.
        platform::Vec2 at = f.from + (to - f.from) * along;
        at.x -= std::sin(t * kPi) * 60.0f;
        coin->transform().setPosition(platform::Vec3(at.x, at.y, 0.0f));
        if (auto* rect = coin->getComponent<platform::UiRect>()) setSize(*rect, platform::Vec2(56.0f - 14.0f * t));
    }
    constexpr double kPulse = 0.25;
    const float p = static_cast<float>((now - pulseStart_) / kPulse);
    // The pulse peaks at 1.35 times the resting size after 0.125 s. The far-past initial start
    // puts p well above 1, so nothing pulses before the first landing.
    setSize(*wallet, walletCoinSize_ * (p >= 0.0f && p < 1.0f ? 1.0f + 0.35f * std::sin(p * kPi) : 1.0f));
}

// --- FailProgress

void FailProgress::onEnable() {
    share_ = std::clamp(scene().system<feedback::FeedbackChannel>().runProgress(), 0.0f, 1.0f);
    startTime_ = engine().time().time;
    // Draws the empty bar immediately, so the previous run's fill does not show when the panel
    // reopens.
    onFrame();
}

void FailProgress::onFrame() {
    constexpr double kSeconds = 0.7;
    const float t = std::clamp(static_cast<float>((engine().time().time - startTime_) / kSeconds), 0.0f, 1.0f);
    // With a share of 0.6, half the time gives an ease of 0.75, so the bar and the caption stand
    // at 45%.
    const float shown = share_ * easeOut(t);
    if (auto* fill = fill_.get()) fill->setFillAmount(shown);
    if (auto* caption = caption_.get()) {
        caption->setText(std::to_string(static_cast<int>(std::lround(shown * 100.0f))) + "% OF THE WAY");
    }
}

// --- TutorialPointer

void TutorialPointer::onFrame() {
    platform::GameObject* hand = hand_.get();
    // A hand already marked for destruction counts as gone, even while it is still active.
    const bool handShows = hand && hand->activeInHierarchy() && !hand->destroyRequested();
    // Latches once the hand has been seen; without it START would be pointed at before the hint
    // had ever appeared.
    handSeen_ = handSeen_ || handShows;
    platform::GameObject* start = start_.get();
    const bool boardPhase = start && start->activeSelf();
    const float tap = tapScale(engine().time().time);
    if (platform::UiRect* picture = picture_.get()) {
        // Zero means not measured yet. The size must be read before the first tap scales the
        // picture, and the START pointer uses it too.
        if (pictureSize_ == platform::Vec2(0.0f)) pictureSize_ = picture->size();
        if (picture->gameObject().activeSelf() != boardPhase) picture->gameObject().setActive(boardPhase);
        setSize(*picture, pictureSize_ * tap);
    }
    if (platform::UiRect* pointer = startPointer_.get()) {
        // After the merge hint, whose pointer the rules take away, START is what is left.
        const bool show = handSeen_ && !handShows && boardPhase;
        if (pointer->gameObject().activeSelf() != show) pointer->gameObject().setActive(show);
        setSize(*pointer, pictureSize_ * tap);
    }
}

}  // namespace tz::quarn::game
