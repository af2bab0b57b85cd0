/*
 * Finds or uploads the device buffer for a clip, with 0 meaning silence. Buffers are cached by the
 * address of the sample data, so clip copies that share samples share one upload, and the helpers
 * at the end bound values before playback.
 */
#include "platform/audio/device_buffers.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth_library.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace tz::quarn::platform {

DeviceBuffers::Buffer DeviceBuffers::bufferFor(const AudioClip& clip) {
    const AudioClip resolved = clip.samples ? clip : synthesizedClip(clip.name);
    if (!resolved.samples || resolved.samples->empty()) {
        warnOnce(clip.name, "No sound named '" + clip.name + "'; it plays silently");
        return 0;
    }
    if (resolved.sampleRate <= 0) {
        warnOnce(clip.name, "The sound '" + clip.name + "' has no usable sample rate; it plays silently");
        return 0;
    }
    auto it = buffers_.find(resolved.samples.get());
    if (it != buffers_.end()) return it->second.buffer;
    const Buffer buffer = upload_(resolved);
    // A failed upload is not cached, so the next request tries again, though without a second
    // warning.
    if (buffer == 0) {
        warnOnce(clip.name, "The sound '" + clip.name + "' could not be loaded; it plays silently");
        return 0;
    }
    // Storing the samples beside the buffer keeps their address, the key, from being reused by
    // other data.
    buffers_.emplace(resolved.samples.get(), Cached{resolved.samples, buffer});
    return buffer;
}

std::vector<DeviceBuffers::Buffer> DeviceBuffers::all() const {
    std::vector<Buffer> out;
    out.reserve(buffers_.size());
    for (const auto& entry : buffers_) out.push_back(entry.second.buffer);
    return out;
}

void DeviceBuffers::warnOnce(const std::string& clipName, const std::string& text) {
    // One warning per clip name, whatever the reason; the name counts as warned even when no
    // engine is current.
    if (!warned_.insert(clipName).second) return;
    if (Engine* engine = Engine::current()) engine->log().warning(text);
}

float playableSample(float s) { return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f; }
float playableGain(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
// A pitch of 3 becomes 2 and 0.1 becomes 0.5; NaN, which clamp would let through, gives the
// unchanged pitch 1.
float playablePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.5f, 2.0f) : 1.0f; }

}  // namespace tz::quarn::platform
