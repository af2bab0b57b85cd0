#include "platform/render/font_tables.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tz::quarn::platform {

namespace {

// A glyph may reach this many line heights from its origin. Real glyphs stay within about
// one; the bound keeps a damaged box from asking the baker for a huge bitmap.
constexpr int kGlyphReachInLines = 4;
// The baker's binary search over a format-4 map halves its range this often at most.
constexpr std::uint32_t kMaxSearchSteps = 16;

struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    bool listed = false;  // the directory names it (the first entry of a name counts)
    bool found = false;   // and the baker finds it there
};

// Big-endian reads, each checked against the file; every offset is 64-bit so that sums
// of 32-bit fields cannot wrap.
class FontBytes {
public:
    explicit FontBytes(std::string_view bytes) : bytes_(bytes) {}

    // Compares by subtraction because at + length could wrap; the first test must come first,
    // since size - at would wrap for an offset past the end. An empty range exactly at the end is
    // accepted.
    bool has(std::uint64_t at, std::uint64_t length) const {
        return at <= bytes_.size() && length <= bytes_.size() - at;
    }
    // The reads index directly and test nothing, so a caller must first establish the range,
    // through has or through a length already checked.
    std::uint8_t u8(std::uint64_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
    std::uint16_t u16(std::uint64_t at) const { return static_cast<std::uint16_t>(u8(at) << 8 | u8(at + 1)); }
    // Reinterprets the same two bytes as signed: 0xFFFF becomes -1.
    std::int16_t s16(std::uint64_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(u16(at)) << 16 | static_cast<std::uint32_t>(u16(at + 2));
    }
    std::uint64_t size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};

// Packs four letters in the order u32 reads them from the file, so table names compare as plain
// integers: "head" is 0x68656164. The array type admits just four characters and the terminator.
std::uint32_t tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

class Checker {
public:
    Checker(std::string_view bytes, std::string& error) : font_(bytes), error_(error) {}

    bool run() {
        return directory() && metrics() && glyphs() && characterMaps();
    }

private:
    // Returns false so that a check can record its reason and give up in one statement.
    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    bool directory() {
        if (!font_.has(0, 12)) return fail("the file is too short for a font");
        const std::uint32_t version = font_.u32(0);
        if (version == tag("OTTO")) return fail("the font has PostScript outlines; only TrueType outlines are baked");
        if (version == tag("ttcf")) return fail("the file is a font collection, not one font");
        if (version != 0x00010000u && version != tag("true")) return fail("the file is not a TrueType font");
        const std::uint16_t count = font_.u16(4);
        if (!font_.has(12, 16ull * count)) return fail("the table directory reaches past the end of the file");
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint64_t record = 12 + 16ull * i;
            Table t{font_.u32(record + 8), font_.u32(record + 12), true, true};
            if (!font_.has(t.offset, t.length)) return fail("a table reaches past the end of the file");
            // The baker takes the first table of a name, as this does. It takes a table at
            // offset 0 for a missing one (and then counts 65535 glyphs where a 'maxp' is
            // missing), so such a table is no table here either.
            const std::uint32_t name = font_.u32(record);
            for (auto& [wanted, table] : tables_) {
                if (name == wanted && !table->listed) {
                    *table = t;
                    table->found = t.offset != 0;
                }
            }
        }
        for (const auto& [wanted, table] : tables_) {
            if (!table->found) return fail("the font lacks a table it needs");
        }
        return true;
    }

    bool metrics() {
        if (head_.length < 54) return fail("the 'head' table is too short");
        // 0 means 16-bit glyph offsets and 1 means 32-bit ones; this choice sets the entry size
        // for the 'loca' check and for glyphOffset.
        longOffsets_ = font_.u16(head_.offset + 50);
        if (longOffsets_ > 1) return fail("the 'head' table names an unknown glyph offset format");
        if (hhea_.length < 36) return fail("the 'hhea' table is too short");
        // Ascent minus descent, the descent usually being negative: 800 - (-200) = 1000. A value
        // above 0 is needed because the limit on glyph boxes is a multiple of it.
        lineHeight_ = font_.s16(hhea_.offset + 4) - font_.s16(hhea_.offset + 6);
        if (lineHeight_ <= 0) return fail("the font's line height is not above 0");
        const std::uint32_t longMetrics = font_.u16(hhea_.offset + 34);
        if (longMetrics == 0) return fail("the font has no horizontal metrics");
        if (maxp_.length < 6) return fail("the 'maxp' table is too short");
        glyphCount_ = font_.u16(maxp_.offset + 4);
        if (glyphCount_ == 0) return fail("the font has no glyphs");
        // Glyphs past the last long metric share its advance and keep a side bearing each.
        const std::uint64_t withLong = std::min<std::uint64_t>(longMetrics, glyphCount_);
        // A long metric takes 4 bytes and a lone side bearing 2: with 10 glyphs and 4 long
        // metrics, 16 + 12 = 28 bytes. The std::min above keeps the subtraction from wrapping when
        // more metrics than glyphs are declared.
        if (hmtx_.length < 4 * withLong + 2 * (glyphCount_ - withLong)) return fail("the 'hmtx' table is too short");
        // One entry more than there are glyphs, because a glyph ends where the next begins; this
        // lets glyphs read entry g + 1 for the last one.
        if (loca_.length < (longOffsets_ ? 4ull : 2ull) * (glyphCount_ + 1ull)) return fail("the 'loca' table is too short");
        return true;
    }

    std::uint64_t glyphOffset(std::uint32_t index) const {
        // Short entries store half the offset: 50 stands for byte 100.
        return longOffsets_ ? font_.u32(loca_.offset + 4ull * index) : 2ull * font_.u16(loca_.offset + 2ull * index);
    }

    bool glyphs() {
        for (std::uint32_t g = 0; g < glyphCount_; ++g) {
            const std::uint64_t start = glyphOffset(g);
            const std::uint64_t end = glyphOffset(g + 1);
            if (start > end || end > glyf_.length) return fail("glyph " + std::to_string(g) + " lies outside the 'glyf' table");
            if (start == end) continue;  // a glyph without an outline, such as the space
            // On failure glyph leaves only the end of a sentence in error_, such as "is too
            // short"; the full text, "glyph 7 is too short", is built from it before fail
            // overwrites it.
            if (!glyph(glyf_.offset + start, end - start)) return fail("glyph " + std::to_string(g) + " " + error_);
        }
        return true;
    }

    // One glyph's outline, read the way the baker reads it: every byte it takes lies inside
    // [at, at + length), and every point lies inside the glyph's box.
    bool glyph(std::uint64_t at, std::uint64_t length) {
        // The fixed header: a contour count and the four sides of the box, 2 bytes each.
        if (length < 10) return fail("is too short");
        const std::int16_t contours = font_.s16(at);
        const int reach = kGlyphReachInLines * lineHeight_;
        const int xMin = font_.s16(at + 2), yMin = font_.s16(at + 4), xMax = font_.s16(at + 6), yMax = font_.s16(at + 8);
        if (xMin > xMax || yMin > yMax) return fail("has an inside-out box");
        // The minimums are negated so that reach to the left and below counts as well. With a line
        // height of 1000, no side may lie more than 4000 units out from the origin.
        if (std::max({-xMin, -yMin, xMax, yMax}) > reach) return fail("is far larger than a line of text");
        if (contours < 0) return fail("is made of other glyphs, which the baker does not take");
        if (contours == 0) return true;
        const std::uint64_t end = at + length;
        std::uint64_t p = at + 10;
        if (p + 2ull * contours + 2 > end) return fail("has more contours than bytes");
        std::vector<std::uint32_t> lastPoints(static_cast<std::size_t>(contours));
        for (int c = 0; c < contours; ++c) {
            lastPoints[static_cast<std::size_t>(c)] = font_.u16(p + 2ull * c);
            // Strictly rising end points mean that no contour is empty and that the last entry is
            // the highest point index, which the point count below depends on.
            if (c > 0 && lastPoints[static_cast<std::size_t>(c)] <= lastPoints[static_cast<std::size_t>(c) - 1]) {
                return fail("has contours out of order");
            }
        }
        p += 2ull * contours;
        // The instruction length may carry p past the end. There is at least one point, so the
        // first test in the flag loop catches that before another byte is read.
        p += 2ull + font_.u16(p);  // hinting instructions, never run
        // End points are 16-bit, so there are at most 65536 points and the flag array stays small
        // whatever the file says.
        const std::uint32_t points = lastPoints.back() + 1;

        std::vector<std::uint8_t> flags(points);
        std::uint8_t flag = 0, repeat = 0;
        for (std::uint32_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (p >= end) return fail("ends inside its point flags");
                flag = font_.u8(p++);
                // Bit 8 announces a byte with the number of further points that share this flag: a
                // repeat of 3 covers four points in all. Repeats left over after the last point
                // are ignored.
                if (flag & 8) {
                    if (p >= end) return fail("ends inside its point flags");
                    repeat = font_.u8(p++);
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        // All x values are stored before the y values, and p is passed by reference, so the second
        // call starts where the first stopped; the order matters.
        if (!coordinates(flags, p, end, 2, 16, xMin, xMax) || !coordinates(flags, p, end, 4, 32, yMin, yMax)) return false;

        // A contour that starts off the curve takes its next point as well; a contour of
        // one such point would take a point that is not there.
        std::uint32_t first = 0;
        for (std::uint32_t last : lastPoints) {
            if (first == last && !(flags[first] & 1)) return fail("has a contour of a single off-curve point");
            first = last + 1;
        }
        return true;
    }

    // One axis of the points: a byte with its sign in a flag, a repeat of the last value, or
    // a signed 16-bit step, summed as the baker sums them.
    bool coordinates(const std::vector<std::uint8_t>& flags, std::uint64_t& p, std::uint64_t end, std::uint8_t shortBit,
                     std::uint8_t sameBit, int lo, int hi) {
        std::int32_t value = 0;
        for (std::uint8_t f : flags) {
            // The meaning of sameBit depends on shortBit. With a one-byte step it is the sign, so
            // 5 adds 5 if set and subtracts 5 if clear; without one, a set bit means no change and
            // takes no bytes.
            if (f & shortBit) {
                if (p >= end) return fail("ends inside its coordinates");
                const std::int32_t step = font_.u8(p++);
                value += (f & sameBit) ? step : -step;
            } else if (!(f & sameBit)) {
                if (p + 2 > end) return fail("ends inside its coordinates");
                value += font_.s16(p);
                p += 2;
            }
            // The box test uses the sum narrowed to 16 bits, so a total of 32768 is compared as
            // -32768.
            const std::int16_t stored = static_cast<std::int16_t>(value);
            if (stored < lo || stored > hi) return fail("has a point outside its box");
        }
        return true;
    }

    bool characterMaps() {
        if (cmap_.length < 4) return fail("the 'cmap' table is too short");
        const std::uint16_t count = font_.u16(cmap_.offset + 2);
        // A 4-byte header and 8 bytes per record: 3 maps need 28 bytes.
        if (4 + 8ull * count > cmap_.length) return fail("the 'cmap' table lists more maps than it holds");
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint64_t record = cmap_.offset + 4 + 8ull * i;
            const std::uint16_t platform = font_.u16(record);
            const std::uint16_t encoding = font_.u16(record + 2);
            // The Unicode maps, the only ones the baker looks at.
            if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
            const std::uint64_t offset = font_.u32(record + 4);
            // The offset counts from the start of 'cmap'. Two bytes must fit there because
            // characterMap reads the format number before it tests anything else.
            if (offset + 2 > cmap_.length) return fail("a character map lies outside the 'cmap' table");
            if (!characterMap(cmap_.offset + offset, cmap_.length - offset)) return false;
        }
        return true;
    }

    // Checks one map by its format. room runs from the map to the end of the 'cmap' table, so a
    // map is held to the table's end and not to where another map begins.
    bool characterMap(std::uint64_t at, std::uint64_t room) {
        const std::uint16_t format = font_.u16(at);
        // Returns false like fail, so "fits || tooShort()" yields true for a map that fits and
        // otherwise records the reason.
        auto tooShort = [this, format] { return fail("the character map of format " + std::to_string(format) + " is cut short"); };
        switch (format) {
            case 0: {
                if (room < 6) return tooShort();
                const std::uint16_t length = font_.u16(at + 2);
                return length <= room || tooShort();
            }
            case 6: {
                if (room < 10) return tooShort();
                // A 10-byte header, then 2 bytes per glyph index: 100 entries need 210 bytes.
                return 10 + 2ull * font_.u16(at + 8) <= room || tooShort();
            }
            case 4: return segmentMap(at, room);
            case 12:
            case 13: {
                if (room < 16) return tooShort();
                // A 16-byte header, then 12 bytes per group. The count is a full 32-bit field, so
                // the product is taken in 64 bits to keep it from wrapping.
                return 16 + 12ull * font_.u32(at + 12) <= room || tooShort();
            }
            default:
                return fail("the font has a character map of format " + std::to_string(format) +
                            ", which the baker does not read");
        }
    }

    // Format 4: segments found by a binary search whose steps come from the file, so the
    // search is followed to its farthest entry.
    bool segmentMap(std::uint64_t at, std::uint64_t room) {
        if (room < 14) return fail("the character map of format 4 is cut short");
        // The file stores twice the segment count: a field of 8 means 4 segments, which need 16 +
        // 32 = 48 bytes.
        const std::uint32_t segments = font_.u16(at + 6) >> 1;
        if (segments == 0 || 16 + 8ull * segments > room) return fail("the character map of format 4 is cut short");
        std::uint32_t range = font_.u16(at + 8) >> 1;
        const std::uint32_t steps = font_.u16(at + 10);
        const std::uint32_t shift = font_.u16(at + 12) >> 1;
        if (steps > kMaxSearchSteps || shift >= segments) return fail("the character map of format 4 has a broken search table");
        // Adds up the steps as if the search moved forward each time. For 5 segments a regular
        // table gives range 4, 2 steps and shift 1, so farthest goes 1, 3, 4 and stays below 5.
        std::uint64_t farthest = shift;  // one past the entry the search starts before
        for (std::uint32_t s = 0; s < steps; ++s) {
            range >>= 1;
            farthest += range;
            if (farthest > segments) return fail("the character map of format 4 has a broken search table");
        }
        if (farthest >= segments) return fail("the character map of format 4 has a broken search table");
        const std::uint64_t ends = at + 14;
        // The end codes are followed by 2 padding bytes, then the start codes, the deltas and the
        // range offsets, each array 2 bytes per segment. Going from starts to rangeOffsets
        // therefore skips two arrays.
        const std::uint64_t starts = ends + 2ull * segments + 2;
        const std::uint64_t rangeOffsets = starts + 4ull * segments;
        for (std::uint32_t i = 0; i < segments; ++i) {
            const std::uint16_t first = font_.u16(starts + 2ull * i);
            const std::uint16_t last = font_.u16(ends + 2ull * i);
            const std::uint16_t indirect = font_.u16(rangeOffsets + 2ull * i);
            // A zero offset means the glyph comes from the delta alone, with no further read.
            // Skipping reversed segments also keeps last - first from being negative below.
            if (indirect == 0 || first > last) continue;
            // The offset counts from its own entry in the array, not from the start of the map.
            // With offset 8 and codes 65 to 70, the last glyph index lies 8 + 10 = 18 bytes after
            // that entry.
            const std::uint64_t lastRead = rangeOffsets + 2ull * i + indirect + 2ull * (last - first);
            if (lastRead + 2 > at + room) return fail("the character map of format 4 points past its end");
        }
        return true;
    }

    FontBytes font_;
    std::string& error_;
    Table cmap_, head_, hhea_, hmtx_, loca_, glyf_, maxp_;
    // Pairs each required name with the field that directory fills. The pointers lead into this
    // very object, so a copied Checker would still fill the fields of the one it was copied from.
    const std::vector<std::pair<std::uint32_t, Table*>> tables_ = {
        {tag("cmap"), &cmap_}, {tag("head"), &head_}, {tag("hhea"), &hhea_}, {tag("hmtx"), &hmtx_},
        {tag("loca"), &loca_}, {tag("glyf"), &glyf_}, {tag("maxp"), &maxp_}};
    // These three stay 0 until metrics has run; with a glyph count of 0 the loop in glyphs would
    // pass without looking at an outline.
    std::uint32_t longOffsets_ = 0;
    std::uint32_t glyphCount_ = 0;
    int lineHeight_ = 0;
};

}  // namespace

// Returns true if all checks pass, and then leaves error as it was; a caller should read it only
// after false.
bool checkFontTables(std::string_view bytes, std::string& error) {
    Checker checker(bytes, error);
    return checker.run();
}

}  // namespace tz::quarn::platform
