#include "platform/audio/synth_library.hpp"

#include <memory>

#include "platform/audio/synth_sounds.hpp"
#include "platform/audio/synth_track.hpp"

namespace tz::quarn::platform {

SynthLibrary::SynthLibrary() {
    using Make = std::vector<float> (*)();
    const std::pair<const char*, Make> recipes[] = {
        {"coin", synth::coin},       {"hit", synth::hit},   {"wall", synth::wallBreak},
        {"success", synth::success}, {"fail", synth::fail}, {"clap", synth::clap},
        {"landing", synth::landing}, {"music", synth::music},
    };
    for (const auto& [name, make] : recipes) {
        clips_.emplace(name, AudioClip(name, std::make_shared<const std::vector<float>>(make()), synth::kSampleRate));
    }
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

const SynthLibrary& synthLibrary() {
    static const SynthLibrary library;
    return library;
}

AudioClip synthesizedClip(const std::string& name) { return synthLibrary().clip(name); }

}  // namespace tz::quarn::platform
