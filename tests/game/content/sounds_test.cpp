#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/content/sounds.hpp"
#include "platform/audio/synth_library.hpp"

namespace tz::quarn::platform {
namespace {

const std::vector<std::string> kClipNames = {"buy",   "clap",  "coin",    "fail", "hit",
                                             "landing", "merge", "music", "success", "wall"};

float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

double rmsOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Sign changes a second over a stretch of the clip: high for bright sounds, low for dull
// ones, and it follows the pitch of a tonal one.
double crossingsPerSecond(const AudioClip& clip, double fromFraction, double toFraction) {
    const auto& s = *clip.samples;
    const auto from = static_cast<std::size_t>(fromFraction * static_cast<double>(s.size()));
    const auto to = static_cast<std::size_t>(toFraction * static_cast<double>(s.size()));
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return crossings / (static_cast<double>(to - from) / clip.sampleRate);
}

TEST(SynthLibrary, KnowsEveryGameSound) { EXPECT_EQ(synthLibrary().names(), kClipNames); }

TEST(SynthLibrary, EveryClipIsAudibleInRangeAndTheSameEachTime) {
    SynthLibrary again;
    game::sounds::registerSounds(again);
    for (const std::string& name : kClipNames) {
        SCOPED_TRACE(name);
        AudioClip clip = synthesizedClip(name);
        ASSERT_TRUE(clip.samples);
        EXPECT_EQ(clip.name, name);
        EXPECT_TRUE(clip.sampleRate == 22050 || clip.sampleRate == 44100) << clip.sampleRate;
        const auto& s = *clip.samples;
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && std::abs(v) <= 1.0f; }));
        EXPECT_GT(peakOf(s), 0.3f) << "too quiet to hear on a phone";
        // On 16-bit steps: the clip is exactly what the device plays.
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) {
            return std::abs(v * 32767.0f - std::round(v * 32767.0f)) < 1e-3f;
        }));
        EXPECT_EQ(*again.clip(name).samples, s) << "synthesis must not depend on anything but the recipe";
    }
}

TEST(SynthLibrary, EffectsAreShortAndStartAndEndInSilence) {
    for (const std::string& name : kClipNames) {
        if (name == "music") continue;
        SCOPED_TRACE(name);
        AudioClip clip = synthesizedClip(name);
        EXPECT_LE(clip.duration(), 1.5);
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(clip.samples->front()), 0.02f);
        EXPECT_LT(std::abs(clip.samples->back()), 0.002f);
    }
}

TEST(SynthLibrary, EffectsHaveTheirCharacter) {
    EXPECT_GT(crossingsPerSecond(synthesizedClip("coin"), 0.0, 1.0), 1500.0) << "a coin is bright";
    EXPECT_LT(crossingsPerSecond(synthesizedClip("hit"), 0.0, 1.0), 600.0) << "a hit is a dull thud";
    EXPECT_GT(crossingsPerSecond(synthesizedClip("wall"), 0.0, 0.5), 1000.0) << "a wall breaks with a crunch";
    AudioClip success = synthesizedClip("success");
    EXPECT_GT(crossingsPerSecond(success, 0.35, 0.6), 1.3 * crossingsPerSecond(success, 0.0, 0.1)) << "rises";
    AudioClip fail = synthesizedClip("fail");
    EXPECT_LT(crossingsPerSecond(fail, 0.5, 0.9), 0.8 * crossingsPerSecond(fail, 0.0, 0.12)) << "falls";
    EXPECT_LT(synthesizedClip("landing").duration(), synthesizedClip("hit").duration() + 0.05) << "a short pop";
    EXPECT_LT(synthesizedClip("buy").duration(), 0.25) << "a purchase is a quick blip";
    AudioClip merge = synthesizedClip("merge");
    EXPECT_GT(crossingsPerSecond(merge, 0.2, 0.4), 1.3 * crossingsPerSecond(merge, 0.0, 0.08)) << "a merge rises";
}

TEST(SynthLibrary, MusicLoopJoinsWithoutAClickOrAGap) {
    AudioClip music = synthesizedClip("music");
    const auto& s = *music.samples;
    EXPECT_NEAR(music.duration(), 8.0, 1e-3) << "four bars at 120 beats a minute";
    // Played in a loop, the last sample is followed by the first: that step must look like
    // its neighbours, not like a note cut off in the middle.
    const std::size_t n = s.size();
    float neighbours = 0.0f;
    for (std::size_t i = 1; i < 4; ++i) {
        neighbours = std::max({neighbours, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
    }
    EXPECT_LE(std::abs(s.front() - s.back()), 2.0f * neighbours + 2.0f / 32767.0f);
    // Fading both ends to silence would hide the seam but leave a hole in the music: the
    // moments around the seam must sound like those around any other bar line.
    const std::size_t edge = static_cast<std::size_t>(0.1 * music.sampleRate);
    const std::size_t bar = s.size() / 4;
    const double aroundSeam = std::sqrt(0.5 * (std::pow(rmsOf(s, s.size() - edge, s.size()), 2) +
                                               std::pow(rmsOf(s, 0, edge), 2)));
    for (std::size_t line = bar; line < s.size(); line += bar) {
        EXPECT_NEAR(aroundSeam, rmsOf(s, line - edge, line + edge), 0.25 * aroundSeam) << "bar line at " << line;
    }
}

TEST(SynthLibrary, CopiesShareSamplesAndUnknownNamesHaveNone) {
    EXPECT_EQ(synthesizedClip("coin").samples, synthesizedClip("coin").samples)
        << "one sample set per name, so a device uploads it once";
    AudioClip unknown = synthesizedClip("Trumpet");
    EXPECT_EQ(unknown.name, "Trumpet");
    EXPECT_FALSE(unknown.samples);
    EXPECT_FALSE(synthLibrary().has("Coin")) << "names are exact";
}

}  // namespace
}  // namespace tz::quarn::platform
