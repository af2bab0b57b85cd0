/*
 * Checks how numbers and colours are turned into display form: shortened amounts, plain float
 * text, and conversion and blending between RGB and a hue, saturation and brightness form. Most
 * tests walk a table of inputs and expected results. Text is compared exactly, while colours go
 * through two comparison helpers that allow a small error in the computed channels but none in
 * alpha. Hue is a fraction of a full circle, so 0 and 1 both mean red.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/utility/abbrevation_utility.hpp"
#include "framework/utility/float_text.hpp"
#include "framework/utility/hsb_color.hpp"

namespace tz::quarn::framework::utility {
namespace {

using platform::Color;

TEST(AbbrevationUtilityTest, ShortMoneyText) {
    struct Case {
        float number;
        const char* text;
    };
    // Amounts under 1000 carry no unit, and B is the largest, hence 1099.5B. Exact halves go to
    // the even tenth: 1050 gives 1.0K, while 1150 and 1250 both give 1.2K. Other surplus digits
    // are cut, so 1999 stays at 1.9K and 999999 at 999.9K instead of reaching the next unit.
    const Case cases[] = {
        {0, "0"},          {999, "999"},           {1000, "1.0K"},      {1050, "1.0K"},
        {1150, "1.2K"},    {1250, "1.2K"},         {1550, "1.6K"},      {1999, "1.9K"},
        {12345, "12.3K"},  {999999, "999.9K"},     {1000000, "1.0M"},   {1000000000, "1.0B"},
        {1949999, "1.9M"}, {2500000000.0f, "2.5B"}, {1099511627776.0f, "1099.5B"}, {12.5f, "12.5"},
        {-1500, "-1.5K"},  {-999, "-999"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
}

TEST(AbbrevationUtilityTest, NonFiniteAmountsKeepTheirDefaultText) {
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(std::nanf("")), "NaN");
}

TEST(FloatTextTest, WholeValuesPlainOthersShortestRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    // Negative zero loses its sign. Floats near 123456789 are 8 apart, so the value stored, and
    // printed, is 123456792. One third needs eight digits to read back as the same float, five
    // sixths just seven.
    const Case cases[] = {
        {0.0f, "0"},     {-0.0f, "0"},      {1.0f, "1"},           {-42.0f, "-42"},
        {0.5f, "0.5"},   {0.1f, "0.1"},     {1.0f / 3, "0.33333334"}, {123456789.0f, "123456792"},
        {1e-5f, "1e-05"}, {-2.75f, "-2.75"}, {5.0f / 6, "0.8333333"},
    };
    for (const Case& c : cases) EXPECT_EQ(defaultFloatText(c.value), c.text);
}

void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    // Alpha takes no part in the hue calculation, so it has to match to the last bit.
    EXPECT_EQ(actual.a, expected.a);
}

void expectHsb(const HSBColor& actual, const HSBColor& expected) {
    // Hues are compared as plain numbers: 0 and 1 are the same red but do not match here, so an
    // expected value must name the right end of the circle.
    EXPECT_NEAR(actual.h, expected.h, 1e-6f);
    EXPECT_NEAR(actual.s, expected.s, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_EQ(actual.a, expected.a);
}

TEST(HSBColorTest, FromColor) {
    struct Case {
        const char* name;
        Color color;
        HSBColor hsb;
    };
    // Rose shows a hue below zero being wrapped: red is the largest channel and green minus blue
    // is -0.5, which is -30 degrees, so 330 / 360 = 11/12. Black and grey have no hue of their own
    // and get hue 0 and saturation 0.
    const Case cases[] = {
        {"red", {1, 0, 0, 1}, {0, 1, 1, 1}},
        {"green", {0, 1, 0, 1}, {1.0f / 3, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}, {2.0f / 3, 1, 1, 1}},
        {"black keeps alpha", {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {"magenta", {1, 0, 1, 1}, {5.0f / 6, 1, 1, 1}},
        {"orange", {1, 0.5f, 0, 0.5f}, {1.0f / 12, 1, 1, 0.5f}},
        {"dark cyan", {0, 0.5f, 0.5f, 1}, {0.5f, 1, 0.5f, 1}},
        {"rose", {1, 0, 0.5f, 1}, {11.0f / 12, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectHsb(HSBColor::FromColor(c.color), c.hsb);
        // The converting constructor has to agree with the static function.
        expectHsb(HSBColor(c.color), c.hsb);
    }
    // The hue is multiplied by the float nearest 1/360, not divided by 360.
    EXPECT_EQ(HSBColor::FromColor({0, 1, 0, 1}).h, 120.0f * (1.0f / 360.0f));
}

TEST(HSBColorTest, ToColor) {
    struct Case {
        const char* name;
        HSBColor hsb;
        Color color;
    };
    // Rows with three numbers rely on the default alpha of 1. Hue 1 still counts as red, but
    // anything above it gives black. At saturation 0 the hue is ignored, and half saturation lifts
    // the two weaker channels to 1 * (1 - 0.5) = 0.5.
    const Case cases[] = {
        {"cyan", {0.5f, 1, 1}, {0, 1, 1, 1}},
        {"red", {0, 1, 1}, {1, 0, 0, 1}},
        {"yellow", {1.0f / 6, 1, 1}, {1, 1, 0, 1}},
        {"blue", {2.0f / 3, 1, 1, 0.5f}, {0, 0, 1, 0.5f}},
        {"full circle is red", {1, 1, 1}, {1, 0, 0, 1}},
        {"no saturation is grey", {0.7f, 0, 0.4f}, {0.4f, 0.4f, 0.4f, 1}},
        {"hue above the circle is black", {1.01f, 0.5f, 1}, {0, 0, 0, 1}},
        {"far above the circle is black", {3, 1, 1}, {0, 0, 0, 1}},
        {"half saturation", {0, 0.5f, 1}, {1, 0.5f, 0.5f, 1}},
        {"brightness is clamped", {0, 0, 2}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectColor(HSBColor::ToColor(c.hsb), c.color);
        expectColor(c.hsb.ToColor(), c.color);
    }
}

TEST(HSBColorTest, ColoursSurviveTheRoundTrip) {
    // The largest channel is red, green or blue in turn, with one tie between red and green, so
    // the different branches of the hue calculation are passed through.
    const Color colors[] = {{0.2f, 0.4f, 0.6f, 1}, {0.9f, 0.1f, 0.3f, 0.5f}, {0.3f, 0.8f, 0.1f, 0},
                            {0.7f, 0.7f, 0.2f, 1}, {0.1f, 0.2f, 0.9f, 1},    {0.95f, 0.2f, 0.9f, 1}};
    for (const Color& c : colors) expectColor(HSBColor::FromColor(c).ToColor(), c);
}

TEST(HSBColorTest, TextShowsHueSaturationAndBrightnessOnly) {
    // The alpha of 0.2 is given so that its absence from the text can be seen.
    EXPECT_EQ(HSBColor(0.5f, 1, 1.0f / 3, 0.2f).ToString(), "H:0.5 S:1 B:0.33333334");
    EXPECT_EQ(HSBColor().ToString(), "H:0 S:0 B:0");
}

TEST(HSBColorTest, LerpTakesTheShorterWayAroundTheHueCircle) {
    const HSBColor red(0, 1, 1), blue(2.0f / 3, 1, 1);
    struct Case {
        const char* name;
        HSBColor from, to;
        float t;
        HSBColor expected;
    };
    // From red at 0 to blue at 2/3 the way forward is 2/3 and the way back 1/3, so the blend goes
    // back from 1 and its middle is 5/6. From 0.9 to 0.1 the short way is 0.2 forward, and a
    // quarter of it gives 0.95. Black has no usable hue or saturation and grey no usable hue, so
    // these are taken from the other end.
    const Case cases[] = {
        {"red to blue through magenta", red, blue, 0.5f, {5.0f / 6, 1, 1, 1}},
        {"blue to red through magenta", blue, red, 0.5f, {5.0f / 6, 1, 1, 1}},
        // Landing on the full circle stays there: a hue of 1 is the same red as 0.
        {"across zero", {0.9f, 1, 1}, {0.1f, 1, 1}, 0.5f, {1, 1, 1, 1}},
        {"across zero, short of it", {0.9f, 1, 1}, {0.1f, 1, 1}, 0.25f, {0.95f, 1, 1, 1}},
        {"forward", {0.1f, 1, 1}, {0.3f, 1, 1}, 0.25f, {0.15f, 1, 1, 1}},
        {"t above 1 is clamped", red, blue, 3, blue},
        {"t below 0 is clamped", red, blue, -1, red},
        {"black start takes the end's hue and saturation", {0.2f, 0.3f, 0, 0}, {0.6f, 0.8f, 1, 1}, 0.5f,
         {0.6f, 0.8f, 0.5f, 0.5f}},
        {"black end keeps the start's hue and saturation", {0.6f, 0.8f, 1, 1}, {0.2f, 0.3f, 0, 1}, 0.5f,
         {0.6f, 0.8f, 0.5f, 1}},
        {"grey start takes the end's hue, blends saturation", {0.2f, 0, 1}, {0.6f, 1, 1}, 0.25f, {0.6f, 0.25f, 1, 1}},
        {"grey end keeps the start's hue", {0.6f, 1, 1}, {0.2f, 0, 0.5f}, 0.5f, {0.6f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectHsb(HSBColor::Lerp(c.from, c.to, c.t), c.expected);
    }
}

TEST(HSBColorTest, LerpViaHsbBlendsColoursAroundTheCircle) {
    expectColor(HSBColor::LerpViaHSB({1, 0, 0, 1}, {0, 0, 1, 0}, 0.5f), {1, 0, 1, 0.5f});
    // The middle between hue 0 and 1/3 is 1/6, a full yellow; blending the RGB channels directly
    // would give a darker 0.5, 0.5, 0.
    expectColor(HSBColor::LerpViaHSB({1, 0, 0, 1}, {0, 1, 0, 1}, 0.5f), {1, 1, 0, 1});
}

TEST(HSBColorTest, AHugeHueGivesAnAnswerInsteadOfHanging) {
    // At 1e30 adding or subtracting 1 leaves a float unchanged, so bringing the hue into range one
    // turn at a time would not end. The exact hue has no meaning here and just its range is
    // checked.
    HSBColor blended = HSBColor::Lerp({1e30f, 1, 1}, {0.5f, 1, 1}, 0.5f);
    EXPECT_GE(blended.h, 0.0f);
    EXPECT_LE(blended.h, 1.0f);
}

}  // namespace
}  // namespace tz::quarn::framework::utility
