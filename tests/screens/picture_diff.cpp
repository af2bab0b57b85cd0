/*
 * Judges two RGBA pictures pixel by pixel and moves them between memory and disk. Comparison
 * settles the sizes first, so the pixel loop can index both buffers with one offset. Loading
 * decodes through stb_image, whose implementation is compiled here; saving goes through the
 * platform's own writer.
 */
#include "picture_diff.hpp"

#include <algorithm>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace tz::quarn::testing {

PictureDiff comparePictures(const platform::RgbaPicture& actual, const platform::RgbaPicture& reference,
                            const PictureTolerance& tolerance) {
    PictureDiff diff;
    diff.total = static_cast<std::size_t>(std::max(reference.width, 0)) * static_cast<std::size_t>(std::max(reference.height, 0));
    // The byte counts are checked too, because the loop trusts them: a 2x1 reference must hold
    // exactly 8 bytes.
    diff.sameSize = actual.width == reference.width && actual.height == reference.height &&
                    actual.pixels.size() == reference.pixels.size() && reference.pixels.size() == diff.total * 4;
    if (!diff.sameSize) return diff;
    for (std::size_t p = 0; p < diff.total; ++p) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(static_cast<int>(actual.pixels[p * 4 + c]) -
                                             static_cast<int>(reference.pixels[p * 4 + c])));
        }
        // A pixel counts once however many channels are off; with a tolerance of 40, a gap of 40
        // passes and 41 counts.
        if (worst > tolerance.channel) ++diff.differing;
    }
    return diff;
}

bool loadPicture(const std::string& file, platform::RgbaPicture& out) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    out.width = width;
    out.height = height;
    out.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

bool savePicture(const std::string& file, const platform::RgbaPicture& picture) {
    std::string error;
    return platform::writePicture(file, picture, error);
}

}  // namespace tz::quarn::testing
