// The OpenAL backend rendered into memory through a loopback device, so what a player
// would hear can be measured without any sound hardware.
#include <gtest/gtest.h>

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/openal/openal_audio_device.hpp"
#include "platform/audio/synth_library.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::platform {
namespace {

// Frames a second of the rendered output and also the rate given to clips built in these tests, so
// a length in seconds becomes frames by one multiplication.
constexpr int kRate = 22050;
// Anything below this is silence (float output is not dithered).
constexpr float kSilence = 1e-4f;

// Each test gets its own engine with an audio device that moves on only when peak() renders, so
// playback time is counted in rendered frames and not by the wall clock. A test that renders
// nothing hears nothing, however long it takes. Where the library cannot render into memory, SetUp
// skips the test instead of failing it.
class OpenAlLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
            GTEST_SKIP() << "this OpenAL has no ALC_SOFT_loopback extension to render into memory";
        }
        // Extension functions are fetched by name at run time, and a lookup can come back null.
        // All three pointers are therefore checked before the first of them is called.
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !formatSupported || !render_) GTEST_SKIP() << "the loopback functions are missing";
        ALCdevice* loopback = openLoopback(nullptr);
        if (!loopback) GTEST_SKIP() << "no loopback device could be opened";
        // Asking first turns an unsupported format into a skip, where openOn below would make it a
        // failure. Nothing owns the handle yet, so this early way out has to close it by hand.
        if (formatSupported(loopback, kRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
            alcCloseDevice(loopback);
            GTEST_SKIP() << "the loopback device cannot render stereo float";
        }
        // Key and value pairs ended by a zero. They must agree with what peak() assumes about its
        // buffer: interleaved stereo floats at kRate.
        const ALCint attributes[] = {ALC_FREQUENCY,       kRate,         ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, 0};
        auto device = OpenAlAudioDevice::openOn(loopback, attributes, engine.log());
        ASSERT_TRUE(device) << "a loopback device must start";
        // Both raw pointers are borrowed. The one to the device has to be taken before std::move
        // hands it to the engine, since the unique pointer is empty afterwards.
        loopback_ = loopback;
        audio = device.get();
        engine.install<AudioDevice>(std::move(device));
    }

    // Renders `seconds` of output and returns its loudest sample.
    float peak(double seconds) {
        // A frame is a left and a right sample, hence twice as many floats: 0.5 s gives 11025
        // frames and 22050 floats. Rendering also moves playback on, so a call whose result is
        // ignored just skips ahead in time.
        const auto frames = static_cast<ALCsizei>(seconds * kRate);
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        render_(loopback_, out.data(), frames);
        float p = 0.0f;
        // The absolute value makes a deep negative swing count as loud as a positive one.
        for (float v : out) p = std::max(p, std::abs(v));
        return p;
    }
    // Reads the log that openOn was given, so the device's own warnings are counted here.
    std::size_t warnings() { return engine.log().count(LogLevel::Warning); }

    Engine engine;  // owns the device and catches its warnings
    OpenAlAudioDevice* audio = nullptr;

private:
    // Set at the end of SetUp, once the device has started. It is kept here just for rendering.
    ALCdevice* loopback_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
};

TEST_F(OpenAlLoopbackTest, SilentWhileNothingPlays) { EXPECT_LT(peak(0.5), kSilence); }

TEST_F(OpenAlLoopbackTest, OneShotByNameSoundsToItsEndThenFreesItsVoice) {
    audio->playOnce(AudioClip("coin"), 1.0f, "Sound");
    // The voice counts as sounding from the moment it is started, before a single frame is
    // rendered.
    EXPECT_EQ(audio->soundingVoices(), 1u);
    EXPECT_GT(peak(0.2), 0.1f);
    // With the 0.2 s already rendered, this ends 0.2 s past the clip's end, so the next peak can
    // hear only what is left over after it.
    peak(synthesizedClip("coin").duration());
    EXPECT_LT(peak(0.2), kSilence);
    EXPECT_EQ(audio->soundingVoices(), 0u);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(OpenAlLoopbackTest, VolumeScalesTheOutput) {
    // The extra 0.05 s lets one shot end before the next starts, so the three measurements never
    // overlap.
    const double whole = synthesizedClip("hit").duration() + 0.05;
    audio->playOnce(AudioClip("hit"), 1.0f, "Sound");
    const float full = peak(whole);
    audio->playOnce(AudioClip("hit"), 0.25f, "Sound");
    const float quarter = peak(whole);
    ASSERT_GT(full, 0.1f);
    // A ratio does not depend on how loud the clip itself is: with a full peak of 0.8, the quarter
    // peak may lie between 0.176 and 0.224. The assertion above keeps the divisor away from zero.
    EXPECT_NEAR(quarter / full, 0.25f, 0.03f);
    audio->playOnce(AudioClip("hit"), 0.0f, "Sound");
    EXPECT_LT(peak(whole), kSilence);
}

TEST_F(OpenAlLoopbackTest, ClipsCarryingTheirOwnSamplesPlayThem) {
    // A quarter of kRate is 5512 samples, so the 0.2 s rendered below ends inside the tone.
    auto tone = std::make_shared<std::vector<float>>(kRate / 4);
    // A step of 0.05 radians a sample is about 175 Hz at this rate, at half of full amplitude.
    for (std::size_t i = 0; i < tone->size(); ++i) (*tone)[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    (*tone)[10] = std::nanf("");  // damaged data plays as silence at that point, not noise
    audio->playOnce(AudioClip("Beep", tone, kRate), 1.0f, "Sound");
    EXPECT_GT(peak(0.2), 0.1f);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(OpenAlLoopbackTest, ClipsWithNothingToPlayAreSilentAndSaidOnce) {
    struct Case {
        const char* what;
        AudioClip clip;
    };
    const Case cases[] = {
        {"unknown name", AudioClip("Trumpet")},
        {"empty samples", AudioClip("Empty", std::make_shared<const std::vector<float>>(), kRate)},
        {"no sample rate", AudioClip("NoRate", std::make_shared<const std::vector<float>>(100, 0.5f), 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log lives through all the cases, so warnings are counted from here. Two one-shots
        // and one loop of the same clip must add just one.
        const std::size_t before = warnings();
        audio->playOnce(c.clip, 1.0f, "Sound");
        audio->playOnce(c.clip, 1.0f, "Sound");
        // Zero is the id for no voice. The loop also shares the clip's one warning with the two
        // one-shots before it.
        EXPECT_EQ(audio->startLoop(c.clip, 1.0f, "Music"), 0u);
        EXPECT_LT(peak(0.1), kSilence);
        EXPECT_EQ(warnings(), before + 1) << "one warning per clip, not one per play";
    }
    EXPECT_TRUE(engine.log().contains("No sound named 'Trumpet'; it plays silently"));
}

TEST_F(OpenAlLoopbackTest, MutedLoopIsSilentButKeepsRunning) {
    VoiceId music = audio->startLoop(AudioClip("music"), 1.0f, "Music");
    ASSERT_NE(music, 0u);
    EXPECT_GT(peak(1.0), 0.05f);
    audio->setLoopVolume(music, 0.0f);
    peak(0.05);  // the mixer eases gain changes over a few milliseconds
    EXPECT_LT(peak(0.5), kSilence);
    // A volume of zero does not end the loop: it still holds its voice, so raising the volume is
    // enough to hear it again.
    EXPECT_EQ(audio->soundingVoices(), 1u);
    audio->setLoopVolume(music, 1.0f);
    // Past the clip's own end: it repeats.
    peak(synthesizedClip("music").duration());
    EXPECT_GT(peak(0.5), 0.05f);
    audio->stopLoop(music);
    peak(0.05);
    EXPECT_LT(peak(0.5), kSilence);
    EXPECT_EQ(audio->soundingVoices(), 0u);
    // Voices that are gone or never were change nothing.
    audio->setLoopVolume(music, 1.0f);
    // This id was stopped above, so it is a second stop of the same voice, and 0 is what a failed
    // start returns. Callers may pass either without checking first.
    audio->stopLoop(music);
    audio->stopLoop(0);
    EXPECT_LT(peak(0.1), kSilence);
}

TEST_F(OpenAlLoopbackTest, MusicSourceMutedBySettingsFallsSilent) {
    engine.scenes().add("Audio", [](Scene&) {});
    engine.loadNow("Audio");
    GameObject& object = engine.scene()->createObject("Music");
    AudioSource& source = object.addComponent<AudioSource>(AudioClip("music"), /*loop=*/true, /*playOnAwake=*/true);
    // Runs the waiting first-frame hooks without a whole engine frame. The source must be playing
    // after this, with no play call from the test.
    engine.runFirstFrameHooks();
    ASSERT_TRUE(source.isPlaying());
    EXPECT_GT(peak(1.0), 0.05f);
    source.setMute(true);
    peak(0.05);
    EXPECT_LT(peak(0.5), kSilence);
    // Unmuting alone brings the sound back; the source is not started again.
    source.setMute(false);
    EXPECT_GT(peak(0.5), 0.05f);
}

TEST_F(OpenAlLoopbackTest, PauseHoldsEverythingAndResumeGoesOn) {
    VoiceId music = audio->startLoop(AudioClip("music"), 1.0f, "Music");
    audio->pause();
    audio->playOnce(AudioClip("coin"), 1.0f, "Sound");  // belongs to a moment that is gone
    EXPECT_LT(peak(0.3), kSilence);
    VoiceId later = audio->startLoop(AudioClip("music"), 1.0f, "Music");
    EXPECT_NE(later, 0u);
    EXPECT_EQ(audio->soundingVoices(), 2u) << "both loops wait for resume";
    EXPECT_LT(peak(0.3), kSilence);
    audio->resume();
    EXPECT_GT(peak(0.5), 0.05f);
    // Two and not three: the coin asked for during the pause was dropped, not queued for resume.
    EXPECT_EQ(audio->soundingVoices(), 2u);
    audio->stopLoop(music);
    audio->stopLoop(later);
    EXPECT_EQ(audio->soundingVoices(), 0u);
}

TEST_F(OpenAlLoopbackTest, TooManyOneShotsTakeOverTheOldestVoices) {
    // Four more starts than there are voices, so the last four must each take one that is in use.
    // Only the first start is the long clip, so hearing it after the coins would show that the
    // wrong voice was cut.
    for (std::size_t i = 0; i < OpenAlAudioDevice::kOneShotVoices + 4; ++i) {
        audio->playOnce(AudioClip(i == 0 ? "music" : "coin"), 0.2f, "Sound");
    }
    EXPECT_EQ(audio->soundingVoices(), OpenAlAudioDevice::kOneShotVoices);
    // The long first sound was the oldest, so it was cut: after the coins, silence.
    peak(synthesizedClip("coin").duration() + 0.05);
    EXPECT_LT(peak(0.2), kSilence);
}

TEST(OpenAlAudioDevice, NoDeviceIsAClearFailure) {
    Log log;
    // A missing device gives an empty result and one warning, which leaves the caller free to go
    // on without sound.
    EXPECT_FALSE(OpenAlAudioDevice::openOn(nullptr, nullptr, log));
    EXPECT_TRUE(log.contains("No sound device is available; the game plays silently"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace tz::quarn::platform
