#include "platform/app/headless/headless_host.hpp"

#include "platform/audio/recording_audio_device.hpp"
#include "platform/haptics/recording_haptics.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/sdk/analytics_sdk.hpp"
#include "platform/sdk/publisher_sdk.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/file_pref_store.hpp"
#include "platform/store/memory_pref_store.hpp"

namespace tz::quarn::platform {

void installHeadlessServices(Engine& engine, const HostConfig& config) {
    if (config.dataDir.empty()) {
        engine.install<PrefStore>(std::make_unique<MemoryPrefStore>());
    } else {
        engine.install<PrefStore>(std::make_unique<FilePrefStore>(config.dataDir, engine.log()));
    }
    engine.install(std::make_unique<FingerInput>());
    engine.install<AudioDevice>(std::make_unique<RecordingAudioDevice>());
    engine.install<Haptics>(std::make_unique<RecordingHaptics>());
    engine.install(std::make_unique<SdkEventLog>(config.dataDir));
    engine.install(std::make_unique<AnalyticsSdk>(engine));
    engine.install(std::make_unique<PublisherSdk>(engine));
}

}  // namespace tz::quarn::platform
