#pragma once
// The sounds made without any audio file, by name: content synthesizes each one once, at
// start-up, and adds it here; whoever needs a clip's samples asks here.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace tz::quarn::platform {

class SynthLibrary {
public:
    // Keeps `samples` (at the synthesizer's sample rate) as the clip `name`, in place of
    // any clip of that name.
    void add(const std::string& name, std::vector<float> samples);

    // The clip of that name with its samples; an unknown name gives a clip of that name
    // without samples, which plays as silence.
    AudioClip clip(const std::string& name) const;
    bool has(const std::string& name) const { return clips_.count(name) != 0; }
    // The names it knows, in alphabetical order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, AudioClip> clips_;
};

// The process's one library, which the game's content fills at start-up; copies of its
// clips share its samples.
SynthLibrary& synthLibrary();
AudioClip synthesizedClip(const std::string& name);

}  // namespace tz::quarn::platform
