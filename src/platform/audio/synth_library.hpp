#pragma once
// Every sound of the game made once, at start-up, without any audio file: "coin", "hit",
// "wall", "success", "fail", "clap", "landing" and the looping "music". Content names a
// clip; whoever needs its samples asks here.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace tz::quarn::platform {

class SynthLibrary {
public:
    // Synthesizes every clip (a few milliseconds of work).
    SynthLibrary();

    // The clip of that name with its samples; an unknown name gives a clip of that name
    // without samples, which plays as silence.
    AudioClip clip(const std::string& name) const;
    bool has(const std::string& name) const { return clips_.count(name) != 0; }
    // The names it knows, in alphabetical order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, AudioClip> clips_;
};

// The process's one library, made on first use and never changed after; copies of its
// clips share its samples.
const SynthLibrary& synthLibrary();
AudioClip synthesizedClip(const std::string& name);

}  // namespace tz::quarn::platform
