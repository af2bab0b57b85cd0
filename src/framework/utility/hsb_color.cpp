/*
 * Converts colours to hue, saturation and brightness and back, and blends in that form. A blend
 * between two colours turns both ends into HSB, interpolates there and converts the result back.
 * Hue is stored as a fraction of the circle, but the sector and wrap arithmetic works in degrees,
 * so each function scales by 360 on the way in or out.
 */
#include "framework/utility/hsb_color.hpp"

#include <algorithm>
#include <cmath>

#include "framework/utility/float_text.hpp"

namespace tz::quarn::framework::utility {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Into 0..360; fmod rather than repeated steps of 360, so a huge hue cannot hang the loop.
float wrapDegrees(float degrees) {
    // Exactly 360 stays 360 rather than becoming 0; ToColor gives the same colour for both.
    if (degrees >= 0.0f && degrees <= 360.0f) return degrees;
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -5 stays -5 and needs one more turn to become 355.
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

HSBColor HSBColor::FromColor(const platform::Color& color) {
    const float r = color.r, g = color.g, bl = color.b;
    const float max = std::max({r, g, bl});
    // Black leaves here because the saturation below divides by max.
    if (max <= 0.0f) return HSBColor(0.0f, 0.0f, 0.0f, color.a);
    const float min = std::min({r, g, bl});
    const float dif = max - min;
    float hue = 0.0f;
    if (max != min) {
        if (g == max) {
            hue = (bl - r) / dif * 60.0f + 120.0f;
        } else if (bl == max) {
            hue = (r - g) / dif * 60.0f + 240.0f;
        } else {
            hue = (g - bl) / dif * 60.0f;
            // Hues between magenta and red come out negative: red 1, green 0, blue 0.5 gives -30,
            // stored as 330 / 360.
            if (g < bl) hue += 360.0f;
        }
        if (hue < 0.0f) hue += 360.0f;
    }
    return HSBColor(hue * (1.0f / 360.0f), dif / max, max, color.a);
}

platform::Color HSBColor::ToColor(const HSBColor& hsb) {
    float r = hsb.b, g = hsb.b, bl = hsb.b;
    // Without saturation all channels keep the brightness and the hue is not looked at.
    if (hsb.s != 0.0f) {
        const float max = hsb.b;
        const float dif = hsb.b * hsb.s;
        const float min = max - dif;
        const float hue = hsb.h * 360.0f;
        if (hue < 60.0f) {
            r = max, g = min + hue * dif / 60.0f, bl = min;
        } else if (hue < 120.0f) {
            r = min - (hue - 120.0f) * dif / 60.0f, g = max, bl = min;
        } else if (hue < 180.0f) {
            r = min, g = max, bl = min + (hue - 120.0f) * dif / 60.0f;
        } else if (hue < 240.0f) {
            r = min, g = min - (hue - 240.0f) * dif / 60.0f, bl = max;
        } else if (hue < 300.0f) {
            r = min + (hue - 240.0f) * dif / 60.0f, g = min, bl = max;
        } else if (hue <= 360.0f) {
            r = max, g = min, bl = min - (hue - 360.0f) * dif / 60.0f;
        } else {
            r = g = bl = 0.0f;
        }
    }
    return platform::Color{clamp01(r), clamp01(g), clamp01(bl), hsb.a};
}

std::string HSBColor::ToString() const {
    return "H:" + defaultFloatText(h) + " S:" + defaultFloatText(s) + " B:" + defaultFloatText(b);
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
    t = clamp01(t);
    float h = 0.0f, s = 0.0f;
    if (a.b == 0.0f) {
        h = b.h, s = b.s;
    } else if (b.b == 0.0f) {
        h = a.h, s = a.s;
    } else {
        if (a.s == 0.0f) {
            h = b.h;
        } else if (b.s == 0.0f) {
            h = a.h;
        } else {
            const float ha = a.h * 360.0f;
            const float hb = b.h * 360.0f;
            float delta = hb - ha;
            // Folds the difference into 0..360: from 350 to 10 it is -340, which becomes 20.
            delta -= std::floor(delta / 360.0f) * 360.0f;
            // More than half a turn is shorter backwards: from 10 to 350, 340 becomes -20.
            if (delta > 180.0f) delta -= 360.0f;
            h = wrapDegrees(ha + delta * t) / 360.0f;
        }
        s = a.s + (b.s - a.s) * t;
    }
    return HSBColor(h, s, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

platform::Color HSBColor::LerpViaHSB(const platform::Color& a, const platform::Color& b, float t) {
    return ToColor(Lerp(FromColor(a), FromColor(b), t));
}

}  // namespace tz::quarn::framework::utility
