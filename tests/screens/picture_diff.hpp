#pragma once
// Comparing game pictures with their references. Two pictures match when few enough
// pixels differ by more than a driver's rounding: small enough a share that a missing
// unit or a unit in the wrong colour shows, large enough that anti-aliased edges do not.
#include <cstddef>
#include <string>

#include "platform/app/offscreen/screenshot.hpp"

namespace tz::quarn::testing {

struct PictureTolerance {
    int channel = 40;              // a pixel differs when any channel is off by more than this
    double differingShare = 0.001; // the most pixels that may differ, as a share of all
};

struct PictureDiff {
    bool sameSize = false;
    std::size_t differing = 0;
    std::size_t total = 0;
    double share() const { return total ? static_cast<double>(differing) / static_cast<double>(total) : 1.0; }
    bool within(const PictureTolerance& tolerance) const { return sameSize && share() <= tolerance.differingShare; }
};

PictureDiff comparePictures(const platform::RgbaPicture& actual, const platform::RgbaPicture& reference,
                            const PictureTolerance& tolerance);

// PNG files, RGBA. False (with nothing changed) when the file cannot be read or written.
bool loadPicture(const std::string& file, platform::RgbaPicture& out);
bool savePicture(const std::string& file, const platform::RgbaPicture& picture);

}  // namespace tz::quarn::testing
