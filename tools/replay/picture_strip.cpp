/*
 * Turns moments of a running replay into numbered PNG files and an HTML page that shows them.
 * PictureStrip::take draws on the calling thread, then leaves shrinking, encoding and writing to a
 * background task, with one such task pending at a time. A task's failure therefore comes out at
 * the next take or at writeIndex, through written(). Pictures are listed in the order they are
 * taken, and writeIndex comes last, since it waits for the final file before it builds the page
 * from that list.
 */
#include "replay/picture_strip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/offscreen/png_file.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "platform/store/output_file.hpp"
#include "replay/html_text.hpp"

namespace tz::quarn::tools {

namespace {


// `picture` fitted into `size` (aspect kept), each pixel the mean of the pixels it covers.
platform::RgbaPicture fitted(const platform::RgbaPicture& picture, std::pair<int, int> size) {
    // The smaller ratio keeps both sides inside `size`: 1080x1920 into 270x270 has ratios 0.25 and
    // about 0.14, so the result is 152x270. The source must not be zero in either direction, as
    // both are divisors.
    const double scale = std::min(static_cast<double>(size.first) / picture.width,
                                  static_cast<double>(size.second) / picture.height);
    platform::RgbaPicture out;
    // A very long, thin picture could round to zero on its short side; one pixel is the least.
    out.width = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
    out.height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
    if (out.width == picture.width && out.height == picture.height) return picture;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // Rows y0 up to but not including y1 make up output row y. Shrinking 5 rows to 2 gives
        // 0..2 and 2..5, so neighbours meet without a gap or overlap. The max keeps at least one
        // source row when the picture is enlarged, so `count` is never zero.
        const int y0 = y * picture.height / out.height;
        const int y1 = std::max(y0 + 1, (y + 1) * picture.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * picture.width / out.width;
            const int x1 = std::max(x0 + 1, (x + 1) * picture.width / out.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                // Relies on rows packed without padding, four bytes to a pixel.
                const std::uint8_t* row = &picture.pixels[(static_cast<std::size_t>(sy) * picture.width + x0) * 4];
                for (int sx = x0; sx < x1; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
                }
            }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* to = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
            // Adding half the count rounds to nearest instead of down: a sum of 7 over 4 pixels
            // gives (7 + 2) / 4 = 2, not 1.
            for (int c = 0; c < 4; ++c) to[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}


std::string seconds(std::int64_t frame) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(frame) * kReplayFrameSeconds);
    return text;
}

// Plain text with digests in it; stripHtml escapes it before setting it into the page.
std::string verdictText(const ExpectVerdict& v) {
    return "expect (line " + std::to_string(v.line) + "): " +
           (v.match ? std::string("match") : "mismatch, the game's digest is " + v.digest + ", the replay's " + v.expected);
}

}  // namespace

// The interval is rounded to whole frames and is at least one, so framesToNext never divides by
// zero. It reads `options_`, which is declared first and so already filled, and not the parameter,
// which has been moved from.
PictureStrip::PictureStrip(PictureOptions options)
    : options_(std::move(options)),
      everyFrames_(std::max<std::int64_t>(1, std::llround(options_.everySeconds / kReplayFrameSeconds))) {}

// Never returns 0: with an interval of 30 frames, frame 45 gives 15 and frame 60 gives the full
// 30. A caller that has just taken a picture thus moves on.
std::int64_t PictureStrip::framesToNext(std::int64_t frame) const { return everyFrames_ - frame % everyFrames_; }

bool PictureStrip::take(platform::Engine& game, std::int64_t frame, const ExpectVerdict* verdict, std::string& error) {
    // An expect checked at the step of a picture already taken marks that picture.
    if (!pictures_.empty() && pictures_.back().frame == frame) {
        if (verdict) pictures_.back().verdicts.push_back(*verdict);
        return true;
    }
    platform::RgbaPicture picture;
    // A strip is hundreds of pictures read for what they show, not for their edges: drawn
    // without multisampling, a long session's strip takes half the time on software GL.
    platform::setOffscreenMultisampling(game, false);
    if (!platform::renderOffscreen(game, picture, error)) return false;
    // Waits for the picture before this one, whose error is returned here. Waiting after the
    // drawing lets that task overlap both the game and this render, and no more than one picture
    // is in the background.
    if (!written(error)) return false;
    char name[40];
    // Zeros pad the step to eight digits so that names sort in game order: step 1234 becomes
    // step-00001234.png.
    std::snprintf(name, sizeof name, "step-%08lld.png", static_cast<long long>(frame));
    // The task owns its picture, size and path and touches no member, so the strip may be used
    // meanwhile. The async policy starts it at once; a deferred one would do the work only inside
    // get(). An empty string means success.
    writing_ = std::async(std::launch::async, [picture = std::move(picture), size = options_.size,
                                               file = options_.dir + "/" + name]() mutable {
        if (size) picture = fitted(picture, *size);
        const platform::PngRows rows{picture.width, picture.height, picture.pixels.data(), false};
        std::vector<std::uint8_t> png;
        std::string why;
        if (!platform::encodePng(rows, png, why)) return "the picture " + file + " cannot be encoded: " + why;
        if (!platform::writeOutputFile(file, std::string(png.begin(), png.end()), &why)) {
            return "the picture " + file + " cannot be written: " + why;
        }
        return std::string();
    });
    // Listed before the file is known to be written; if that fails, written() stops writeIndex or
    // the next take.
    pictures_.push_back({name, frame, {}});
    if (verdict) pictures_.back().verdicts.push_back(*verdict);
    return true;
}

std::string stripHtml(const std::string& replayName, const std::string& verdict, const ExpectVerdict* firstMismatch,
                      const std::vector<StripPicture>& pictures) {
    std::string html =
        "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        // The page shows the folder's pictures and nothing else.
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src 'self'; style-src "
        "'unsafe-inline'\">\n<title>Replay " +
        htmlEscaped(replayName) +
        "</title>\n<style>\n"
        "body{font:14px system-ui,sans-serif;margin:16px;background:#f4f4f6;color:#222}\n"
        ".verdict{font-weight:bold}.mismatch{color:#b00020}.match{color:#1b7a2b}\n"
        ".strip{display:flex;flex-wrap:wrap;gap:8px}\n"
        "figure{margin:0;width:180px;background:#fff;border:2px solid #ddd;border-radius:6px;padding:4px}\n"
        "figure.expect{border-color:#1b7a2b}figure.bad{border-color:#b00020}\n"
        "figure img{width:100%;height:auto;display:block}figcaption{font-size:12px;margin-top:4px}\n"
        "</style></head><body>\n<h1>Replay " +
        htmlEscaped(replayName) + "</h1>\n<p class=\"verdict " + (verdict == "match" ? "match" : "mismatch") + "\">" +
        htmlEscaped(verdict) + "</p>\n";
    if (firstMismatch) {
        html += "<p class=\"mismatch\">First mismatch at <a href=\"#step-" + std::to_string(firstMismatch->frame) +
                "\">step " + std::to_string(firstMismatch->frame) + "</a> (" +
                seconds(firstMismatch->frame) + "), " + htmlEscaped(verdictText(*firstMismatch)) + "</p>\n";
    }
    html += "<p>" + std::to_string(pictures.size()) + " pictures, in order of game time.</p>\n<div class=\"strip\">\n";
    for (const StripPicture& p : pictures) {
        // One mismatch marks the whole picture, even beside expects that matched. A picture taken
        // only by time has no verdicts and gets no class.
        const bool bad = std::any_of(p.verdicts.begin(), p.verdicts.end(), [](const ExpectVerdict& v) { return !v.match; });
        const char* kind = p.verdicts.empty() ? "" : bad ? " class=\"bad\"" : " class=\"expect\"";
        // The id must keep the form that the first-mismatch link above uses, or the link leads
        // nowhere.
        html += "<figure" + std::string(kind) + " id=\"step-" + std::to_string(p.frame) + "\"><img loading=\"lazy\" src=\"" +
                p.file + "\" alt=\"step " + std::to_string(p.frame) + "\"><figcaption>step " + std::to_string(p.frame) +
                " &middot; " + seconds(p.frame);
        for (const ExpectVerdict& v : p.verdicts) {
            html += "<br><span class=\"" + std::string(v.match ? "match" : "mismatch") + "\">" + htmlEscaped(verdictText(v)) +
                    "</span>";
        }
        html += "</figcaption></figure>\n";
    }
    html += "</div>\n</body></html>\n";
    return html;
}

bool PictureStrip::written(std::string& error) {
    if (!writing_.valid()) return true;
    // get() empties the future, so each task's error is handed out once and a further call returns
    // true.
    error = writing_.get();
    return error.empty();
}

bool PictureStrip::writeIndex(const std::string& replayName, const std::string& verdict,
                              const ExpectVerdict* firstMismatch, std::string& error) {
    if (!written(error)) return false;
    const std::string file = options_.dir + "/index.html";
    std::string why;
    if (platform::writeOutputFile(file, stripHtml(replayName, verdict, firstMismatch, pictures_), &why)) return true;
    error = "the page " + file + " cannot be written: " + why;
    return false;
}

}  // namespace tz::quarn::tools
