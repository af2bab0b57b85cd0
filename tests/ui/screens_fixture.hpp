#pragma once
// The game scene with helpers to press its on-screen controls the way a finger does and to
// read back what the SDKs were told.
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/ui/ui_rect.hpp"
#include "support/game_fixture.hpp"

namespace tz::quarn::testing {

class ScreensFixture : public GameFixture {
protected:
    platform::GameObject& object(const std::string& name) {
        platform::GameObject* o = scene().find(name);
        if (!o) {
            ADD_FAILURE() << "no object " << name << " in the scene";
            std::abort();
        }
        return *o;
    }
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }

    // A finger down and up on the centre of the control, then one frame.
    void tap(const std::string& name) {
        const platform::Vec2 centre = object(name).getComponent<platform::UiRect>()->screenRect().center();
        auto& fingers = engine().get<platform::FingerInput>();
        fingers.press(0, centre);
        fingers.release(0, centre);
        stepFrames(1);
    }

    // SDK calls so far, as JSON text, from the `from`-th on.
    std::vector<std::string> events(std::size_t from = 0) {
        const auto& lines = engine().get<platform::SdkEventLog>().jsonLines();
        return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                                        lines.end());
    }
    std::size_t eventCount() { return engine().get<platform::SdkEventLog>().lineCount(); }

    static std::string progression(const char* status, const std::string& name) {
        return std::string(R"({"sdk":"analytics","kind":"progression","status":")") + status + R"(","name":")" +
               name + R"("})";
    }
    static std::string publisher(const char* kind, int level) {
        return std::string(R"({"sdk":"publisher","kind":")") + kind + R"(","level":)" + std::to_string(level) + "}";
    }
};

}  // namespace tz::quarn::testing
