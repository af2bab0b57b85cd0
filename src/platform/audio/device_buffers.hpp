#pragma once
// What a sound device keeps of the clips it has played: each distinct sample set becomes one
// buffer of the device the first time it plays and stays for the device's life. A clip that
// carries no samples plays the synthesizer's clip of its name. Clips with nothing playable
// are said once per name, in the engine's log, and play silently.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace tz::quarn::platform {

class DeviceBuffers {
public:
    // A buffer of the device; 0 is none.
    using Buffer = std::uint32_t;
    // Makes the device's buffer of a clip whose samples and rate are usable; 0 on failure.
    using Upload = std::function<Buffer(const AudioClip&)>;

    explicit DeviceBuffers(Upload upload) : upload_(std::move(upload)) {}

    // The buffer holding the clip's sound, made now if it is new; 0 when there is nothing
    // to play.
    Buffer bufferFor(const AudioClip& clip);
    // Every buffer made so far, for the device to free.
    std::vector<Buffer> all() const;

private:
    void warnOnce(const std::string& clipName, const std::string& text);

    struct Cached {
        std::shared_ptr<const std::vector<float>> samples;  // keeps the key's address taken
        Buffer buffer = 0;
    };
    Upload upload_;
    std::map<const std::vector<float>*, Cached> buffers_;
    std::set<std::string> warned_;
};

// What a device takes of the numbers the game hands it. Damaged data (not a number) is
// silence rather than noise.
// A sample within -1..1.
float playableSample(float s);
// A voice's gain within 0..1.
float playableGain(float volume);
// A voice's pitch (and speed) factor within half and twice the clip's own.
float playablePitch(float pitch);

}  // namespace tz::quarn::platform
