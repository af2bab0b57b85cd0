/*
 * Turns RGBA rows in memory into a PNG with libpng, first as a byte vector and from there, for
 * writePng, into a file. encodePng builds a table of row pointers in picture order, and libpng
 * then hands its output piece by piece to appendBytes, which adds it to the caller's vector.
 * writePng encodes the whole picture before it calls the file writer, so a failed encode never
 * reaches the file.
 */
#include "platform/app/offscreen/png_file.hpp"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <png.h>

#include "platform/store/output_file.hpp"

namespace tz::quarn::platform {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

}  // namespace

bool encodePng(const PngRows& rows, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    if (rows.width <= 0 || rows.height <= 0 || !rows.rgba) {
        error = "the picture is empty";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures, as info stays null when png is null; the destroy call accepts a null
    // png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "no memory to encode the picture";
        return false;
    }
    // The row pointers are made before libpng may jump back here, so nothing leaks.
    const auto rowBytes = static_cast<std::size_t>(rows.width) * 4;
    std::vector<png_bytep> pointers(static_cast<std::size_t>(rows.height));
    for (std::size_t y = 0; y < pointers.size(); ++y) {
        // With width 2, height 3 and bottomUp, picture row 0 takes stored row 2, which starts at
        // byte 16.
        const std::size_t stored = rows.bottomUp ? pointers.size() - 1 - y : y;
        pointers[y] = const_cast<png_bytep>(rows.rgba + stored * rowBytes);
    }
    // An error in the libpng calls below lands here; bytes may then already hold the beginning of
    // a PNG.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "no memory to encode the picture";
        return false;
    }
    png_set_write_fn(png, &bytes, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // The fourth byte of every pixel is skipped.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePng(const std::string& file, const PngRows& rows, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!encodePng(rows, bytes, error)) return false;
    std::string why;
    // Built from iterators, the string keeps the zero bytes a PNG contains.
    if (!writeOutputFile(file, std::string(bytes.begin(), bytes.end()), &why)) {
        error = "the picture could not be written to " + file + " (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace tz::quarn::platform
