// A storm of random touches on the real game: taps, drags, several fingers at once, points
// off the screen and releases without presses, through board phases, runs, panels and
// reloads. After every command the books must balance (stress/game_ledger.hpp).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "driver/driver.hpp"
#include "platform/input/finger_input.hpp"
#include "stress/game_ledger.hpp"
#include "stress/stress_size.hpp"

namespace tz::quarn::testing {
namespace {

using nlohmann::json;

class Storm {
public:
    explicit Storm(std::uint64_t seed) : driver_(platform::HostConfig{"", seed}), random_(static_cast<std::uint32_t>(seed)) {}

    // One random command; returns how many finger events it sent.
    int act() {
        const int pick = uniform(0, 99);
        if (pick < 30) return rawFinger();
        if (pick < 45) return otherFingers();
        if (pick < 55) return send("drag " + std::to_string(uniform(0, 15)) + " " +
                                   (uniform(0, 5) == 0 ? std::string("off") : std::to_string(uniform(0, 15)))),
                       12;
        if (pick < 75) return send("tap " + controlName()), 2;
        if (pick < 77) return send("reload"), 0;
        if (pick < 85) return send("step " + std::to_string(uniform(1, 40) * 0.05)), 0;
        // The flow of play, so that runs and panels come round often.
        static const char* flow[] = {"tap start", "tap next", "tap restart", "tap buy", "tap buy"};
        return send(flow[uniform(0, 4)]), 2;
    }

    json answer(const std::string& line) {
        std::string out;
        driver_.runLine(line, out);
        return json::parse(out);
    }

    const std::string& lastCommand() const { return last_; }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    int send(const std::string& line) {
        last_ = line;
        std::string out;
        driver_.runLine(line, out);
        return 0;
    }

    // Anywhere, often on the board and the buttons, sometimes well off the screen.
    std::string point() {
        const int x = uniform(0, 9) == 0 ? uniform(-400, 1120) : uniform(0, 720);
        const int y = uniform(0, 9) == 0 ? uniform(-400, 1680) : (uniform(0, 1) ? uniform(350, 760) : uniform(0, 1280));
        return std::to_string(x) + " " + std::to_string(y);
    }

    int rawFinger() {
        static const char* kinds[] = {"touch", "move", "move", "release"};
        const char* kind = kinds[uniform(0, 3)];
        send(std::string(kind) + (std::string(kind) == "release" ? "" : " " + point()));
        return 1;
    }

    // Fingers 1 to 3 through the input service, which the driver's own finger never uses.
    int otherFingers() {
        auto& fingers = driver_.engine().get<platform::FingerInput>();
        const int events = uniform(1, 4);
        for (int i = 0; i < events; ++i) {
            const int finger = uniform(1, 3);
            const platform::Vec2 at(static_cast<float>(uniform(-100, 820)), static_cast<float>(uniform(-100, 1380)));
            const int kind = uniform(0, 2);
            if (kind == 0) fingers.press(finger, at);
            else if (kind == 1) fingers.move(finger, at);
            else fingers.release(finger, at);
        }
        send("step 0.0167");
        last_ = std::to_string(events) + " events of fingers 1-3";
        return events;
    }

    std::string controlName() {
        static const std::vector<std::string> names = {"buy", "start", "next", "restart", "settings", "settings-close",
                                                       "sound", "haptic", "music", "joystick", "privacy"};
        return names[static_cast<std::size_t>(uniform(0, static_cast<int>(names.size()) - 1))];
    }

    tools::Driver driver_;
    std::mt19937 random_;
    std::string last_;
};

TEST(InputStorm, TheBooksBalanceAfterEveryCommand) {
    const long events = stressSize("MS_STRESS_EVENTS", 10000);
    Storm storm(7);
    storm.answer("step 0.1");
    GameLedger ledger;
    long sent = 0;
    long commands = 0;
    std::string problem = ledger.check(storm.answer("state"), storm.answer("prefs"));
    ASSERT_EQ(problem, "") << "at the start";
    while (sent < events) {
        sent += storm.act();
        ++commands;
        problem = ledger.check(storm.answer("state"), storm.answer("prefs"));
        ASSERT_EQ(problem, "") << "after command " << commands << " (" << storm.lastCommand() << ")";
    }
    const json log = storm.answer("log");
    for (const auto& line : log.at("log")) EXPECT_NE(line.at("level"), "error") << line.at("text");
    std::printf("input storm: %ld finger events in %ld commands, %lld purchases, %lld earned\n", sent, commands,
                static_cast<long long>(ledger.purchases()), static_cast<long long>(ledger.earnings()));
}

}  // namespace
}  // namespace tz::quarn::testing
