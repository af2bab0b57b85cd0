#include "ui/screen_content.hpp"

#include <functional>
#include <string>

#include "framework/utility/abbrevation_utility.hpp"
#include "game/app/balance_cache.hpp"
#include "game/content/sounds.hpp"
#include "game/content/sprites.hpp"
#include "game/app/shared_sound.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_rect.hpp"
#include "ui/fail_presenter.hpp"
#include "ui/fail_view.hpp"
#include "ui/game_play_presenter.hpp"
#include "ui/counting_label.hpp"
#include "ui/game_play_view.hpp"
#include "ui/screen_effects.hpp"
#include "ui/success_presenter.hpp"
#include "ui/success_view.hpp"
#include "ui/toggle_settings.hpp"
#include "ui/ui_manager.hpp"

namespace tz::quarn::game {

namespace {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Label;
using platform::Ref;
using platform::Scene;
using platform::UiLayout;
using platform::UiRect;
using platform::Vec2;

namespace palette {
// White labels stand on the button colours at a contrast of 4.5:1 or more (the screens'
// tests measure it), so every fill is a deep shade of its hue.
constexpr Color kBuy{0.11f, 0.52f, 0.25f, 1.0f};
constexpr Color kStart{0.78f, 0.30f, 0.02f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kLevelBack{0.10f, 0.14f, 0.30f, 0.8f};
constexpr Color kCard{0.98f, 0.97f, 0.94f, 1.0f};
constexpr Color kInk{0.20f, 0.20f, 0.26f, 1.0f};
constexpr Color kSwitchOn = kBuy;
constexpr Color kSwitchOff{0.45f, 0.45f, 0.50f, 1.0f};
constexpr Color kQuiet{0.20f, 0.42f, 0.82f, 1.0f};
constexpr Color kClose{0.80f, 0.24f, 0.24f, 1.0f};
constexpr Color kCoin{1.0f, 0.82f, 0.20f, 1.0f};
constexpr Color kHint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kJoystickRing{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color kJoystickKnob{1.0f, 1.0f, 1.0f, 0.7f};
constexpr Color kBarBack{0.86f, 0.85f, 0.82f, 1.0f};
constexpr Color kBarFill = kStart;
constexpr Color kCurtain{0.10f, 0.14f, 0.30f, 1.0f};
}  // namespace palette

UiLayout place(Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
    UiLayout l;
    l.anchorMin = l.anchorMax = anchor;
    l.pivot = pivot;
    l.size = size;
    l.position = position;
    return l;
}

UiLayout fill() {
    UiLayout l;
    l.anchorMin = Vec2(0.0f);
    l.anchorMax = Vec2(1.0f);
    l.size = Vec2(0.0f);
    return l;
}

// The same, in the screen's safe column: clear of a notch and a home bar, and a portrait
// column in the middle of a landscape screen.
UiLayout inColumn(UiLayout l) {
    l.space = platform::LayoutSpace::SafeColumn;
    return l;
}

GameObject& element(Scene& scene, const std::string& name, GameObject& parent, const UiLayout& layout) {
    GameObject& o = scene.createObject(name, &parent.transform());
    o.addComponent<UiRect>(layout);
    return o;
}

Image& image(Scene& scene, const std::string& name, GameObject& parent, const UiLayout& layout, const char* sprite,
             Color colour) {
    return element(scene, name, parent, layout).addComponent<Image>(platform::Sprite{sprite}, colour);
}

Label& label(Scene& scene, const std::string& name, GameObject& parent, const UiLayout& layout, std::string text,
             float size, Color colour = {}) {
    Label& l = element(scene, name, parent, layout).addComponent<Label>(std::move(text), size);
    l.setColor(colour);
    return l;
}

Button& button(Scene& scene, const std::string& name, GameObject& parent, const UiLayout& layout, Color colour,
               std::string text, float textSize = 40.0f, const char* sprite = sprites::kRoundedRect) {
    GameObject& o = element(scene, name, parent, layout);
    o.addComponent<Image>(platform::Sprite{sprite}, colour);
    Button& b = o.addComponent<Button>();
    if (!text.empty()) label(scene, name + "-text", o, fill(), std::move(text), textSize);
    return b;
}

// A dimmed full-screen layer that keeps presses from everything behind it, with a card in
// the middle of the safe column.
GameObject& modal(Scene& scene, const std::string& name, GameObject& canvas, Vec2 cardSize, GameObject*& card) {
    Image& dim = image(scene, name, canvas, fill(), "", palette::kDim);
    dim.setRaycastTarget(true);
    card = &image(scene, name + "Card", dim.gameObject(),
                  inColumn(place({0.5f, 0.5f}, {0.5f, 0.5f}, cardSize, {0, 0})), sprites::kRoundedRect, palette::kCard)
                .gameObject();
    dim.gameObject().setActive(false);
    return dim.gameObject();
}

struct BoardScreen {
    Ref<Button> buy, start;
    Ref<Label> level, wallet, walletShown;
    Ref<UiRect> walletCoin;
};

// The top bar, from the left: the settings button (made with the settings panel), the
// level's name in the middle and the wallet at the right; all three share one middle
// line. The buy and start buttons stand side by side at the bottom.
constexpr float kTopMargin = 24.0f;
constexpr float kTopBarHeight = 90.0f;
constexpr float kTopBarMiddle = -(kTopMargin + kTopBarHeight * 0.5f);
constexpr float kSideMargin = 24.0f;

BoardScreen buildBoardScreen(Scene& scene, GameObject& canvas) {
    BoardScreen s;
    GameObject& screen = element(scene, "GameScreen", canvas, inColumn(fill()));
    // A dark pill behind the level's name, so it reads over the pale road and the sky.
    const UiLayout levelSpot = place({0.5f, 1.0f}, {0.5f, 0.5f}, {200, 76}, {0, kTopBarMiddle});
    image(scene, "LevelBack", screen, levelSpot, sprites::kRoundedRect, palette::kLevelBack);
    s.level = label(scene, "LevelText", screen, levelSpot, "", 50.0f).ref<Label>();

    GameObject& wallet =
        element(scene, "Wallet", screen, place({1.0f, 1.0f}, {1.0f, 0.5f}, {210, 76}, {-kSideMargin, kTopBarMiddle}));
    image(scene, "WalletBack", wallet, fill(), sprites::kRoundedRect, palette::kDim);
    // Its middle stays put as it pulses, where the coins fly to.
    s.walletCoin = image(scene, "WalletCoin", wallet, place({0.0f, 0.5f}, {0.5f, 0.5f}, {52, 52}, {38, 0}),
                         sprites::kCoin, palette::kCoin)
                       .gameObject()
                       .getRef<UiRect>();
    const UiLayout walletSpot = place({1.0f, 0.5f}, {1.0f, 0.5f}, {124, 70}, {-14, 0});
    s.wallet = label(scene, "WalletText", wallet, walletSpot, "", 42.0f).ref<Label>();
    s.walletShown = label(scene, "WalletShown", wallet, walletSpot, "", 42.0f).ref<Label>();

    // Pivots in the middle: the tutorial pointer is put on the buy button's position.
    s.buy = button(scene, "buy", screen, place({0.5f, 0.0f}, {0.5f, 0.5f}, {280, 130}, {-170, 135}), palette::kBuy,
                   "BUY " + std::to_string(BalanceCache::of(scene.engine()).current().economy.unitPrice))
                .ref<Button>();
    s.start = button(scene, "start", screen, place({0.5f, 0.0f}, {0.5f, 0.5f}, {280, 130}, {170, 135}),
                     palette::kStart, "START")
                  .ref<Button>();
    return s;
}

struct ResultPanel {
    Ref<GameObject> panel;
    Ref<Button> button;
    Ref<Label> money;
};

// Every result panel pops in as it opens.
void popsIn(GameObject& panel, GameObject& card) { panel.addComponent<PanelPop>(card.ref()); }

ResultPanel buildSuccessPanel(Scene& scene, GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& panel = modal(scene, "SuccessPanel", canvas, {560, 560}, card);
    label(scene, "SuccessTitle", *card, place({0.5f, 1.0f}, {0.5f, 1.0f}, {500, 90}, {0, -50}), "LEVEL CLEAR", 60.0f,
          palette::kInk);
    image(scene, "LevelMoneyCoin", *card, place({0.5f, 0.5f}, {1.0f, 0.5f}, {70, 70}, {-70, 30}),
          sprites::kCoin, palette::kCoin);
    const UiLayout moneySpot = place({0.5f, 0.5f}, {0.0f, 0.5f}, {240, 80}, {-56, 30});
    Label& money = label(scene, "LevelMoneyText", *card, moneySpot, "0", 56.0f, palette::kInk);
    money.setAlignment(platform::TextAlign::Left);
    // What the player sees counts up from 0 to the rules' number as the panel opens.
    Label& shown = label(scene, "LevelMoneyShown", *card, moneySpot, "0", 56.0f, palette::kInk);
    shown.setAlignment(platform::TextAlign::Left);
    Ref<Label> rule = money.ref<Label>();
    shown.gameObject().addComponent<CountingLabel>(
        shown.ref<Label>(), rule,
        [rule]() -> std::int32_t {
            const Label* l = rule.get();
            return l ? static_cast<std::int32_t>(std::strtol(l->text().c_str(), nullptr, 10)) : 0;
        },
        nullptr, 0.8f, 0.0f, true);
    Button& next = button(scene, "next", *card, place({0.5f, 0.0f}, {0.5f, 0.0f}, {300, 120}, {0, 50}), palette::kBuy,
                          "NEXT");
    popsIn(panel, *card);
    return {panel.ref(), next.ref<Button>(), money.ref<Label>()};
}

ResultPanel buildFailPanel(Scene& scene, GameObject& canvas) {
    GameObject* card = nullptr;
    GameObject& panel = modal(scene, "FailPanel", canvas, {560, 460}, card);
    label(scene, "FailTitle", *card, place({0.5f, 1.0f}, {0.5f, 1.0f}, {500, 90}, {0, -60}), "LEVEL FAILED", 60.0f,
          palette::kInk);
    Button& restart = button(scene, "restart", *card, place({0.5f, 0.0f}, {0.5f, 0.0f}, {300, 120}, {0, 60}),
                             palette::kStart, "RESTART");
    // How far the squad got, on a bar from the start to the finish.
    const UiLayout bar = place({0.5f, 0.5f}, {0.5f, 0.5f}, {440, 44}, {0, 10});
    image(scene, "FailProgressBack", *card, bar, sprites::kRoundedRect, palette::kBarBack);
    Image& fill = image(scene, "FailProgressFill", *card, bar, sprites::kRoundedRect, palette::kBarFill);
    fill.setFillOrigin(platform::FillOrigin::Left);
    fill.setFillAmount(0.0f);
    Label& caption = label(scene, "FailProgressText", *card, place({0.5f, 0.5f}, {0.5f, 0.5f}, {440, 50}, {0, 70}), "",
                           36.0f, palette::kInk);
    panel.addComponent<FailProgress>(fill.ref<Image>(), caption.ref<Label>());
    popsIn(panel, *card);
    return {panel.ref(), restart.ref<Button>(), {}};
}

// The pointing hand as drawn: its fingertip a little right of and below the point it
// points at, so that the label there stays readable.
Ref<UiRect> pointerPicture(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor) {
    return image(scene, name, parent, place(anchor, {0.42f, 0.95f}, {110, 130}, {64, -40}), sprites::kPointer,
                 palette::kHint)
        .gameObject()
        .getRef<UiRect>();
}

// The tutorial pointer: the rules place its object (Hand) on the point it stands at; what
// is drawn is its picture beside it (TutorialPointer).
struct Pointer {
    Ref<GameObject> hand;
    Ref<UiRect> picture;
};

Pointer buildHand(Scene& scene, GameObject& canvas) {
    GameObject& hand = element(scene, "Hand", canvas, place({0.0f, 0.0f}, {0.5f, 0.5f}, {110, 130}, {0, 0}));
    Ref<UiRect> picture = pointerPicture(scene, "HandPicture", hand, {0.5f, 0.5f});
    platform::AnimatorController idle;
    idle.name = "HandIdle";
    idle.states = {"Idle"};
    hand.addComponent<platform::Animator>(idle);
    hand.setActive(false);
    return {hand.ref(), picture};
}

// One switch of the settings card: a caption over its on/off pair, which share one spot.
void settingsSwitch(Scene& scene, GameObject& card, const std::string& name, const std::string& caption, Vec2 at,
                    Ref<Button>& on, Ref<Button>& off) {
    label(scene, name + "-caption", card, place({0.5f, 1.0f}, {0.5f, 0.5f}, {280, 60}, at + Vec2(0, 76)), caption,
          42.0f, palette::kInk);
    const UiLayout spot = place({0.5f, 1.0f}, {0.5f, 0.5f}, {170, 80}, at);
    on = button(scene, name + "-on", card, spot, palette::kSwitchOn, "ON", 38.0f).ref<Button>();
    off = button(scene, name + "-off", card, spot, palette::kSwitchOff, "OFF", 38.0f).ref<Button>();
}

// `underPanel` builds what stands over the settings button but under its panel.
void buildSettings(Scene& scene, GameObject& canvas, const Ref<platform::AudioSource>& sound,
                   const std::function<void()>& underPanel) {
    ToggleSettingsParts r;
    r.SettingsButton = button(scene, "settings", canvas,
                              inColumn(place({0.0f, 1.0f}, {0.0f, 0.5f}, {kTopBarHeight, kTopBarHeight},
                                             {kSideMargin, kTopBarMiddle})),
                              palette::kInk, "", 0.0f, sprites::kGear)
                           .ref<Button>();

    // Under the settings button, clear of the board and of the board buttons.
    GameObject& pad = element(scene, "Joystick", canvas,
                              inColumn(place({0.0f, 1.0f}, {0.0f, 1.0f}, {110, 110}, {14, -(kTopMargin + 130)})));
    r.JostickOut = image(scene, "JoystickOut", pad, fill(), sprites::kCircle, palette::kJoystickRing)
                       .ref<Image>();
    r.JostickIn = image(scene, "JoystickIn", pad, place({0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}, {0, 0}),
                        sprites::kCircle, palette::kJoystickKnob)
                      .ref<Image>();

    // The switches stand two by two, so that on the smallest screens, where a fingertip is
    // nearly 190 reference pixels, every control keeps a fingertip of its own.
    underPanel();
    GameObject* card = nullptr;
    GameObject& panel = modal(scene, "SettingsPanel", canvas, {600, 860}, card);
    r.SettingsPanel = panel.ref();
    label(scene, "SettingsTitle", *card, place({0.5f, 1.0f}, {0.5f, 1.0f}, {400, 90}, {0, -30}), "SETTINGS", 56.0f,
          palette::kInk);
    r.CloseSettingsButton = button(scene, "settings-close", *card,
                                   place({1.0f, 1.0f}, {0.5f, 0.5f}, {80, 80}, {-20, -20}), palette::kClose, "X")
                                .ref<Button>();
    settingsSwitch(scene, *card, "sound", "SOUND", {-150, -310}, r.OpenSoundButton, r.CloseSoundButton);
    settingsSwitch(scene, *card, "haptic", "HAPTIC", {150, -310}, r.OpenHapticButton, r.CloseHapticButton);
    settingsSwitch(scene, *card, "music", "MUSIC", {-150, -530}, r.OpenMusicButton, r.CloseMusicButton);
    settingsSwitch(scene, *card, "joystick", "JOYSTICK", {150, -530}, r.OpenJoysticButton, r.CloseJoysticButton);
    r.VantorPrivacy = button(scene, "privacy", *card, place({0.5f, 0.0f}, {0.5f, 0.5f}, {300, 90}, {0, 130}),
                             palette::kQuiet, "PRIVACY", 38.0f)
                          .ref<Button>();
    r.versionNumber = label(scene, "VersionText", *card, place({0.5f, 0.0f}, {0.5f, 0.0f}, {300, 50}, {0, 24}), "",
                            30.0f, palette::kInk)
                          .ref<Label>();

    GameObject& music = scene.createObject("Music");
    r.musicSource = music
                        .addComponent<platform::AudioSource>(platform::AudioClip(sounds::kMusic), /*loop=*/true,
                                                             /*playOnAwake=*/true)
                        .ref<platform::AudioSource>();
    r.soundSource = sound;
    scene.createObject("ToggleSettings").addComponent<ToggleSettings>().setParts(std::move(r));
}

}  // namespace

void buildScreenContent(Scene& scene, const ScreenManagers& tree) {
    // The result sounds play through the shared effects source, so the sound switch
    // silences them with everything else.
    ensureSharedSound(scene);
    Ref<platform::AudioSource> sound = findSharedSound(scene);

    GameObject& canvas = scene.createObject("ScreensCanvas");
    canvas.addComponent<platform::Canvas>(platform::ScaleMatch::Fit);

    // Drawn in this order, later on top: the panels cover the board screen, the settings
    // panel covers everything.
    BoardScreen board = buildBoardScreen(scene, canvas);
    Pointer pointer = buildHand(scene, canvas);
    Ref<GameObject> hand = pointer.hand;
    ResultPanel success = buildSuccessPanel(scene, canvas);
    ResultPanel fail = buildFailPanel(scene, canvas);
    buildSettings(scene, canvas, sound, [&] {
        // Over everything but the settings panel: the settings pause holds the curtain
        // where it stands, and the panel opens over it.
        image(scene, "Curtain", canvas, fill(), "", palette::kCurtain).gameObject().addComponent<Curtain>();
    });

    // The screens' own motion (presentation only): the pointer's taps and its turn to START,
    // coins flying to a wallet that counts up.
    if (Button* start = board.start.get()) {
        Ref<UiRect> startPointer = pointerPicture(scene, "StartPointer", start->gameObject(), {0.5f, 0.5f});
        startPointer->gameObject().setActive(false);
        scene.createObject("TutorialPointer")
            .addComponent<TutorialPointer>(hand, pointer.picture, start->gameObject().ref(), startPointer);
    }
    canvas.addComponent<CoinFlights>(board.walletCoin);
    if (Label* shown = board.walletShown.get()) {
        Ref<UIManager> ui = tree.uiManager;
        shown->gameObject().addComponent<CountingLabel>(
            board.walletShown, board.wallet,
            [ui]() -> std::int32_t {
                const UIManager* m = ui.get();
                return m && m->gameModel() ? m->gameModel()->TotalMoney() : 0;
            },
            [](std::int32_t money) {
                return framework::utility::AbbrevationUtility::AbbreviateNumber(static_cast<float>(money));
            },
            0.5f, CoinFlights::kFlightSeconds);
    }

    // The views only reference the controls; their own objects switch off when created.
    GameObject& views = scene.createObject("Views");
    auto& gamePlayView = scene.createObject("GamePlayView", &views.transform()).addComponent<GamePlayView>();
    gamePlayView.setParts({board.buy, board.start, board.level, board.wallet});
    auto& successView = scene.createObject("SuccessView", &views.transform()).addComponent<SuccessView>();
    successView.setParts({success.button, success.money, success.panel});
    auto& failView = scene.createObject("FailView", &views.transform()).addComponent<FailView>();
    failView.setParts({fail.button, fail.panel});

    if (auto* p = tree.gamePlayPresenter.get()) p->setView(gamePlayView.ref<framework::ui::BaseView>());
    if (auto* p = tree.successPresenter.get()) p->setView(successView.ref<framework::ui::BaseView>());
    if (auto* p = tree.failPresenter.get()) p->setView(failView.ref<framework::ui::BaseView>());
    if (auto* ui = tree.uiManager.get()) {
        ui->setParts(UIManagerScreenParts{sound, platform::AudioClip(sounds::kSuccess), platform::AudioClip(sounds::kFail), hand});
    }
}

}  // namespace tz::quarn::game
