#pragma once
// An engine with one empty scene loaded and the headless media backends installed.
#include <gtest/gtest.h>

#include "platform/audio/recording_audio_device.hpp"
#include "platform/core/engine.hpp"
#include "platform/haptics/recording_haptics.hpp"

namespace tz::quarn::platform {

class MediaTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    MediaTest() {
        // Installed under their interfaces, as the game looks them up.
        auto a = std::make_unique<RecordingAudioDevice>();
        audio = a.get();
        engine.install<AudioDevice>(std::move(a));
        auto h = std::make_unique<RecordingHaptics>();
        haptics = h.get();
        engine.install<Haptics>(std::move(h));
        engine.scenes().add("Media", [](Scene&) {});
        engine.loadNow("Media");
    }
    Scene& scene() { return *engine.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    Engine engine;
    RecordingAudioDevice* audio = nullptr;
    RecordingHaptics* haptics = nullptr;
};

}  // namespace tz::quarn::platform
