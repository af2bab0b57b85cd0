#pragma once
// PNG files of rendered frames, written fast: zlib at its quickest level with each row
// predicted from its left neighbour, which suits the flat colours of a game frame. The
// rows may be handed bottom row first, as GL reads them back, so no flipped copy is made.
#include <cstdint>
#include <string>
#include <vector>

namespace tz::quarn::platform {

struct PngRows {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;  // width * height * 4 bytes, rows without padding
    bool bottomUp = false;              // the first row in memory is the picture's bottom row
};

// Writes the picture as an opaque RGB PNG (alpha is dropped: frames are opaque). False
// with the reason when the picture is empty or the file cannot be written.
bool writePng(const std::string& file, const PngRows& rows, std::string& error);
// The same PNG into `bytes` (a page that carries its pictures inline).
bool encodePng(const PngRows& rows, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace tz::quarn::platform
