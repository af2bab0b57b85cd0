#pragma once
// The sounds made without any audio file, by name: content adds a recipe for each, and a
// clip is synthesized the first time anyone asks for its samples (a sound device asks for
// all of them when it opens; a headless game never does).
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace tz::quarn::platform {

class SynthLibrary {
public:
    // Samples at the synthesizer's sample rate; the same call must give the same samples.
    using Recipe = std::vector<float> (*)();

    // Makes `recipe` the clip `name`, in place of any clip of that name.
    void add(const std::string& name, Recipe recipe);

    // The clip of that name with its samples; an unknown name gives a clip of that name
    // without samples, which plays as silence.
    AudioClip clip(const std::string& name) const;
    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    // The names it knows, in alphabetical order.
    std::vector<std::string> names() const;

private:
    struct Entry {
        Recipe recipe = nullptr;
        AudioClip made;  // without samples until first asked for
    };
    mutable std::map<std::string, Entry> entries_;
};

// The process's one library, which the game's content fills at start-up; copies of its
// clips share its samples.
SynthLibrary& synthLibrary();
AudioClip synthesizedClip(const std::string& name);

}  // namespace tz::quarn::platform
