/*
 * Checks that presets played while haptics are switched off are dropped and not saved up: of four
 * plays, the two made while disabled never count, so the total goes from one to two.
 */
#include <gtest/gtest.h>

#include "media_fixture.hpp"

namespace tz::quarn::platform {
namespace {

using HapticsTest = MediaTest;

TEST_F(HapticsTest, OnlyPlaysWhileEnabled) {
    Haptics& h = engine.get<Haptics>();
    EXPECT_TRUE(h.enabled()) << "on until switched off";
    h.play(HapticPreset::LightImpact);
    h.setEnabled(false);
    h.play(HapticPreset::LightImpact);
    h.play(HapticPreset::LightImpact);
    EXPECT_EQ(haptics->count(HapticPreset::LightImpact), 1u);
    h.setEnabled(true);
    h.play(HapticPreset::LightImpact);
    EXPECT_EQ(haptics->count(HapticPreset::LightImpact), 2u);
}

}  // namespace
}  // namespace tz::quarn::platform
