#pragma once
// Fading helpers: change only the alpha of a graphic's or a material's colour.
#include "platform/render/material.hpp"
#include "platform/ui/image_graphic.hpp"
#include "platform/ui/text_graphic.hpp"

namespace tz::quarn::framework::extensions {

class ColorExtensions {
public:
    ColorExtensions() = delete;

    // The material property that holds a surface's main colour.
    static constexpr const char* kMainColor = platform::kBaseColor;

    static void SetAlpha(platform::ImageGraphic& graphic, float alpha);
    static void SetAlpha(platform::TextGraphic& graphic, float alpha);
    // A material without a main colour reads as opaque white, so it gets white at `alpha`.
    static void SetAlpha(platform::Material& material, float alpha);
};

}  // namespace tz::quarn::framework::extensions
