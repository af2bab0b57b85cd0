// Start-up cost of making every sound of the game.
#include <benchmark/benchmark.h>

#include "game/content/sounds.hpp"
#include "platform/audio/synth_library.hpp"

namespace {

void BM_SynthesizeAllClips(benchmark::State& state) {
    for (auto _ : state) {
        tz::quarn::platform::SynthLibrary library;
        tz::quarn::game::sounds::registerSounds(library);
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

}  // namespace
