#include "platform/audio/synth_library.hpp"

#include <memory>

#include "platform/audio/synth_track.hpp"

namespace tz::quarn::platform {

void SynthLibrary::add(const std::string& name, std::vector<float> samples) {
    clips_.insert_or_assign(
        name, AudioClip(name, std::make_shared<const std::vector<float>>(std::move(samples)), synth::kSampleRate));
}

AudioClip SynthLibrary::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() ? it->second : AudioClip(name);
}

std::vector<std::string> SynthLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& entry : clips_) out.push_back(entry.first);
    return out;
}

SynthLibrary& synthLibrary() {
    static SynthLibrary library;
    return library;
}

AudioClip synthesizedClip(const std::string& name) { return synthLibrary().clip(name); }

}  // namespace tz::quarn::platform
