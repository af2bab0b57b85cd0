/*
 * Keeps recipes by name and turns each into samples on first request, handing out clips that share
 * the result.
 */
#include "platform/audio/synth_library.hpp"

#include <memory>

#include "platform/audio/synth_track.hpp"

namespace tz::quarn::platform {

// Replacing an entry also drops its made clip, so the next request runs the new recipe.
void SynthLibrary::add(const std::string& name, Recipe recipe) { entries_.insert_or_assign(name, Entry{recipe, {}}); }

AudioClip SynthLibrary::clip(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return AudioClip(name);
    Entry& entry = it->second;
    // The recipe runs once per entry; a null recipe leaves the clip without samples.
    if (!entry.made.samples && entry.recipe) {
        entry.made = AudioClip(name, std::make_shared<const std::vector<float>>(entry.recipe()), synth::kSampleRate);
    }
    return entry.made;
}

std::vector<std::string> SynthLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
}

SynthLibrary& synthLibrary() {
    static SynthLibrary library;
    return library;
}

AudioClip synthesizedClip(const std::string& name) { return synthLibrary().clip(name); }

}  // namespace tz::quarn::platform
