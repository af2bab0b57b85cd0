/*
 * Each overload reads the current colour, replaces alpha in a copy and writes the whole colour
 * back.
 */
#include "framework/extensions/color_extensions.hpp"

namespace tz::quarn::framework::extensions {
namespace {

// Works on its own copy; alpha is stored as given, with no clamping to 0..1.
platform::Color withAlpha(platform::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void ColorExtensions::SetAlpha(platform::ImageGraphic& graphic, float alpha) {
    graphic.setColor(withAlpha(graphic.color(), alpha));
}

void ColorExtensions::SetAlpha(platform::TextGraphic& graphic, float alpha) {
    graphic.setColor(withAlpha(graphic.color(), alpha));
}

void ColorExtensions::SetAlpha(platform::Material& material, float alpha) {
    material.setColor(kMainColor, withAlpha(material.color(kMainColor), alpha));
}

}  // namespace tz::quarn::framework::extensions
