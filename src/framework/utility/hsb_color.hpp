#pragma once
// A colour as hue, saturation and brightness (the usual HSV), for blends that go around
// the hue circle instead of through grey. Alpha is carried through unchanged.
#include <string>

#include "platform/core/math.hpp"

namespace tz::quarn::framework::utility {

struct HSBColor {
    float h = 0.0f;  // hue as a fraction of the full circle
    float s = 0.0f;
    float b = 0.0f;  // the largest of red, green and blue
    float a = 0.0f;

    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
    HSBColor(float h_, float s_, float b_) : HSBColor(h_, s_, b_, 1.0f) {}
    explicit HSBColor(const platform::Color& color) : HSBColor(FromColor(color)) {}

    static HSBColor FromColor(const platform::Color& color);
    // A hue above the full circle gives black.
    static platform::Color ToColor(const HSBColor& hsb);
    platform::Color ToColor() const { return ToColor(*this); }

    // "H:h S:s B:b" with the default float text; alpha is not shown.
    std::string ToString() const;

    // `t` is clamped to 0..1. Hue goes the shorter way around the circle; a black or grey
    // end takes its hue (and a black end its saturation) from the other end.
    static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);
    static platform::Color LerpViaHSB(const platform::Color& a, const platform::Color& b, float t);

    friend bool operator==(const HSBColor&, const HSBColor&) = default;
};

}  // namespace tz::quarn::framework::utility
