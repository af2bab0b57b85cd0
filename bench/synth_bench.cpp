// What making every sound of the game costs when a sound device opens and asks for them.
#include <benchmark/benchmark.h>

#include <string>

#include "game/content/sounds.hpp"
#include "platform/audio/synth_library.hpp"

namespace {

void BM_SynthesizeAllClips(benchmark::State& state) {
    for (auto _ : state) {
        tz::quarn::platform::SynthLibrary library;
        tz::quarn::game::sounds::registerSounds(library);
        for (const std::string& name : library.names()) benchmark::DoNotOptimize(library.clip(name));
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

}  // namespace
