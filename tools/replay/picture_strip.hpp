#pragma once
// `merge-squad replay FILE --pictures DIR`: the replay as a strip of pictures drawn without
// a display, one every so many seconds of game time and one at each `expect`, and
// DIR/index.html that shows them in order with their step and verdict. The page needs
// nothing but the folder: no script, no style or font from elsewhere.
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "replay/replay_player.hpp"

namespace tz::quarn::platform {
class Engine;
}

namespace tz::quarn::tools {

struct PictureOptions {
    std::string dir;          // empty: no pictures
    double everySeconds = 0.5;
    // The largest picture, fitted to the replay's screen; nothing: the screen's own size.
    std::optional<std::pair<int, int>> size;
};

struct StripPicture {
    std::string file;  // in the folder
    std::int64_t frame = 0;
    std::vector<ExpectVerdict> verdicts;  // the expects checked at its step
};

class PictureStrip {
public:
    explicit PictureStrip(PictureOptions options);

    // Frames from `frame` to the next picture due by time.
    std::int64_t framesToNext(std::int64_t frame) const;
    // Draws the game as it stands into the folder; false and why when it cannot.
    bool take(platform::Engine& game, std::int64_t frame, const ExpectVerdict* verdict, std::string& error);
    // DIR/index.html; `verdict` is the run's ("match", "mismatch", or why it stopped).
    // Waits for the last picture to reach the disk first.
    bool writeIndex(const std::string& replayName, const std::string& verdict, const ExpectVerdict* firstMismatch,
                    std::string& error);
    const std::vector<StripPicture>& pictures() const { return pictures_; }

private:
    PictureOptions options_;
    std::int64_t everyFrames_;
    std::vector<StripPicture> pictures_;
    // The last picture being fitted, encoded and written while the game plays on to the
    // next: its error, empty when it was written.
    std::future<std::string> writing_;
    bool written(std::string& error);
};

// The page of a strip, as written to index.html.
std::string stripHtml(const std::string& replayName, const std::string& verdict, const ExpectVerdict* firstMismatch,
                      const std::vector<StripPicture>& pictures);

}  // namespace tz::quarn::tools
