#pragma once
// A level seen from straight above, drawn by the game's own renderer offscreen: the track
// and its lanes, every hazard in the colours of its kind with its level on it, the pickups,
// the finish and the stop rows. A wide picture runs the track from left to right (lane
// x = −2 on top), a tall one from bottom to top (lane x = −2 on the left), as the squad
// sees it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/balance.hpp"
#include "game/level/level_template.hpp"
#include "platform/app/offscreen/screenshot.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {
class HeadlessHost;
}

namespace tz::quarn::tools::level {

struct MapSize {
    int width = 0;
    int height = 0;
};
constexpr int kMinMapSide = 32;
constexpr int kMaxMapSide = 4096;

// A wide picture of the whole track at its own proportions, 24 pixels a world unit.
MapSize defaultMapSize(const game::LevelTemplate& level);

class LevelMapper {
public:
    explicit LevelMapper(const game::Balance& balance);
    ~LevelMapper();

    // The map of `level` as level number `levelNumber` plays it (the hazards' levels).
    bool render(const game::LevelTemplate& level, int levelNumber, MapSize size, platform::RgbaPicture& picture,
                std::string& error);
    bool writePng(const game::LevelTemplate& level, int levelNumber, MapSize size, const std::string& file,
                  std::string& error);
    // The PNG file's bytes, for pages that carry their pictures inline.
    bool pngBytes(const game::LevelTemplate& level, int levelNumber, MapSize size, std::vector<std::uint8_t>& bytes,
                  std::string& error);

    // Where a world point lies on the last map drawn: pixels from the top left.
    platform::Vec2 pixelOf(const platform::Vec3& world);

private:
    game::Balance balance_;
    std::unique_ptr<platform::HeadlessHost> host_;
    game::LevelTemplate level_;
    std::int32_t levelNumber_ = 1;
};

}  // namespace tz::quarn::tools::level
