#pragma once
// A sound asset. Clips are values: components keep copies, and the sample data (filled in
// by a synthesizer or a loader, absent in headless runs) is shared between the copies.
#include <memory>
#include <string>
#include <vector>

namespace tz::quarn::platform {

struct AudioClip {
    std::string name;
    // Mono samples in -1..1 at `sampleRate`; null until something provides them.
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = 44100;

    AudioClip() = default;
    explicit AudioClip(std::string clipName, std::shared_ptr<const std::vector<float>> data = nullptr,
                       int rate = 44100)
        : name(std::move(clipName)), samples(std::move(data)), sampleRate(rate) {}

    // A clip without a name is an unset scene reference.
    bool valid() const { return !name.empty(); }
    // Length in seconds; 0 without samples.
    double duration() const {
        return samples && sampleRate > 0 ? static_cast<double>(samples->size()) / sampleRate : 0.0;
    }
};

}  // namespace tz::quarn::platform
