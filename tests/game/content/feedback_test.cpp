// The answers to the moments of play: a bump shows both sides' numbers and flashes, a coin
// its "+N", a merge its burst; all of it holds still while the settings panel pauses the
// game, and goes on when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/haptics/recording_haptics.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/floating_fx.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/world_label.hpp"
#include "support/driver_line.hpp"

namespace tz::quarn::testing {
namespace {

using tools::Json;

class FeedbackTest : public ::testing::Test {
public:
    FeedbackTest() : driver_(std::make_unique<tools::Driver>(platform::HostConfig{})) {}

    Json run(const std::string& line) { return runDriverLine(*driver_, line); }

    void loadSave(const std::vector<std::pair<int, int>>& units) {
        run("set Tutorial 3");
        run("set FirstStart 1");
        for (const auto& [slot, level] : units) run("set PlayerLevel" + std::to_string(slot) + " " + std::to_string(level));
        run("reload");
        run("step 0.5");
    }

    // Every effect on screen now, by object name, with what a player sees of it.
    struct Shown {
        std::string name, text;
        double age;
        platform::Vec3 position;
    };
    std::vector<Shown> shown() {
        std::vector<Shown> out;
        platform::Scene& scene = *driver_->engine().scene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            platform::GameObject& o = scene.root(i);
            const auto* fx = o.getComponent<platform::FloatingFx>();
            if (!fx || !o.activeInHierarchy() || !fx->isPlaying()) continue;
            const auto* label = o.getComponent<platform::WorldLabel>();
            out.push_back({o.name(), label ? label->text() : "", fx->age(), o.transform().position()});
        }
        return out;
    }
    bool has(const std::vector<Shown>& all, const std::string& name) {
        for (const Shown& s : all) {
            if (s.name == name) return true;
        }
        return false;
    }
    // Steps a frame at a time until an effect of this name shows, up to `seconds`.
    std::vector<Shown> stepUntilShown(const std::string& name, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            run("step 0.0166667");
            std::vector<Shown> now = shown();
            if (has(now, name)) return now;
        }
        ADD_FAILURE() << "no " << name << " within " << seconds << " s";
        return {};
    }

    std::unique_ptr<tools::Driver> driver_;
};

TEST_F(FeedbackTest, ABumpShowsBothLossesAndACoinItsValue) {
    loadSave({{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}});
    run("tap start");
    const std::vector<Shown> coin = stepUntilShown("FxCoinGain", 20);
    ASSERT_TRUE(has(coin, "FxCoinGain"));
    for (const Shown& s : coin) {
        if (s.name == "FxCoinGain") { EXPECT_EQ(s.text.rfind('+', 0), 0u) << s.text; }
    }
    const std::vector<Shown> bump = stepUntilShown("FxHazardLoss", 20);
    EXPECT_TRUE(has(bump, "FxUnitLoss")) << "both sides' losses show together";
    EXPECT_TRUE(has(bump, "FxFlash"));
}

// What moves on the screens' canvas and in the world, frozen by the pause: the flying coin,
// the wallet's count, the numbers, flashes and rings, the knock of a hazard.
struct Frozen {
    std::vector<FeedbackTest::Shown> effects;
    std::vector<platform::Vec3> coins, looks;
    std::string wallet;
    friend bool operator==(const Frozen& a, const Frozen& b) {
        if (a.effects.size() != b.effects.size()) return false;
        for (std::size_t i = 0; i < a.effects.size(); ++i) {
            if (a.effects[i].age != b.effects[i].age || a.effects[i].position != b.effects[i].position) return false;
        }
        return a.coins == b.coins && a.looks == b.looks && a.wallet == b.wallet;
    }
};

TEST_F(FeedbackTest, TheSettingsPanelHoldsEveryEffectAndClosingItLetsThemGoOn) {
    auto frozen = [&] {
        Frozen f{shown(), {}, {}, {}};
        platform::Scene& scene = *driver_->engine().scene();
        std::vector<platform::GameObject*> open;
        for (std::size_t i = 0; i < scene.rootCount(); ++i) open.push_back(&scene.root(i));
        while (!open.empty()) {
            platform::GameObject* o = open.back();
            open.pop_back();
            if (o->name() == "FlyingCoin" && o->activeInHierarchy()) f.coins.push_back(o->transform().position());
            if (o->name() == "Body") f.looks.push_back(o->transform().position());
            if (o->name() == "WalletShown") f.wallet = o->getComponent<platform::Label>()->text();
            for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(&o->child(i));
        }
        return f;
    };
    for (const char* moment : {"FxCoinGain", "FxHazardLoss"}) {
        SCOPED_TRACE(moment);
        loadSave({{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}});
        run("tap start");
        stepUntilShown(moment, 20);
        run("step 0.05");
        run("tap settings");
        const Frozen paused = frozen();
        ASSERT_FALSE(paused.effects.empty());
        run("step 1.5");
        EXPECT_TRUE(frozen() == paused) << "something moved while paused";
        run("tap settings-close");
        run("step 1.5");
        for (const Shown& s : shown()) {
            for (const Shown& p : paused.effects) {
                EXPECT_FALSE(s.name == p.name && s.age >= p.age) << s.name << " never finished";
            }
        }
        EXPECT_TRUE(frozen().coins.empty()) << "every coin reached the wallet";
    }
}

// Hits that come one after another climb in pitch, and the streak starts again after a pause
// in the action; a merge taps the hand lightly unless haptics are switched off, and plays its
// own chime, as a purchase plays its own sound.
TEST_F(FeedbackTest, StreaksRiseAndAMergeIsHeardAndFelt) {
    loadSave({{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}});
    auto& audio = static_cast<platform::RecordingAudioDevice&>(driver_->engine().get<platform::AudioDevice>());
    run("tap start");
    run("until end 60");
    std::vector<float> hits;
    for (std::size_t i = 0; i < audio.emitted().size(); ++i) {
        if (audio.emitted()[i].clip == "hit") hits.push_back(audio.emitted()[i].pitch);
    }
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(*std::min_element(hits.begin(), hits.end()), 1.0f) << "a streak starts at the clip's own pitch";
    EXPECT_GT(*std::max_element(hits.begin(), hits.end()), 1.0f) << "a streak climbs";
    EXPECT_LE(*std::max_element(hits.begin(), hits.end()), 1.5f) << "a little, not an octave";

    for (const bool hapticsOn : {true, false}) {
        SCOPED_TRACE(hapticsOn ? "haptics on" : "haptics off");
        driver_ = std::make_unique<tools::Driver>(platform::HostConfig{});
        run(std::string("set Haptic ") + (hapticsOn ? "0" : "1"));
        run("set TotalMoney 500");
        loadSave({{0, 1}});
        auto& haptics = static_cast<platform::RecordingHaptics&>(driver_->engine().get<platform::Haptics>());
        auto& sounds = static_cast<platform::RecordingAudioDevice&>(driver_->engine().get<platform::AudioDevice>());
        haptics.clear();
        sounds.clear();
        run("tap buy");
        EXPECT_EQ(sounds.count("buy"), 1u);
        run("drag 1 0");
        EXPECT_EQ(sounds.count("merge"), 1u);
        EXPECT_EQ(haptics.count(platform::HapticPreset::LightImpact), hapticsOn ? 1u : 0u);
    }
}

}  // namespace
}  // namespace tz::quarn::testing
