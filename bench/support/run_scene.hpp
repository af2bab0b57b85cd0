#pragma once
// The real game scene in the middle of a run, for the benchmarks that draw it: fifteen
// units of mixed levels on level 13 (template 12) a few seconds after the start, the
// hazards of the template still ahead of them. With an enemy factor above one, every enemy
// of the template comes that many times (from a copy of the asset folder), for the
// crowded-track figures.
#include <memory>
#include <string>

#include "driver/driver.hpp"

namespace tz::quarn::bench {

class RunScene {
public:
    static constexpr int kLevel = 13;
    static constexpr int kTemplate = 12;

    RunScene(int width, int height, int enemyFactor = 1);
    ~RunScene();
    RunScene(const RunScene&) = delete;
    RunScene& operator=(const RunScene&) = delete;

    platform::Engine& engine() { return driver_->engine(); }
    tools::Driver& driver() { return *driver_; }
    // False with the reason when the scene did not come out as meant (too few units,
    // another template).
    bool ok(std::string& why) const;
    void resize(int width, int height);

private:
    std::string assets_;  // the edited copy of the asset folder, when there is one
    std::string previousAssets_;
    std::unique_ptr<tools::Driver> driver_;
    std::string problem_;
};

}  // namespace tz::quarn::bench
