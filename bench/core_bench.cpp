// Cost of the frame loop itself over a scene of many plain components.
#include <benchmark/benchmark.h>

#include "game/content/game_content.hpp"
#include "platform/core/engine.hpp"
#include "support/ratio_table.hpp"

namespace {
using namespace tz::quarn::platform;

class Spinner : public Component {
protected:
    void onFrame() override { transform().setLocalPosition(transform().localPosition() + Vec3(0, 0, 0.01f)); }
};

void BM_EmptyFrameLoop(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Bench", [&](Scene& s) {
        for (int i = 0; i < state.range(0); ++i) s.createObject("o").addComponent<Spinner>();
    });
    engine.loadNow("Bench");
    for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrameLoop)->Arg(100)->Arg(1000);

}  // namespace

// The usual benchmark main, followed by the table of ratios; the game's looks and sounds
// are registered first, as the game does at start-up.
int main(int argc, char** argv) {
    tz::quarn::game::registerGameContent();
    return tz::quarn::bench::runBenchmarksWithRatioTable(argc, argv);
}
