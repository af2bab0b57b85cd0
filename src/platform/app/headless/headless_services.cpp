#include "platform/app/host_config.hpp"

#include "platform/audio/recording_audio_device.hpp"
#include "platform/haptics/recording_haptics.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/net/local_files.hpp"
#include "platform/sdk/analytics_sdk.hpp"
#include "platform/sdk/publisher_sdk.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/data_folder_lock.hpp"
#include "platform/store/file_pref_store.hpp"
#include "platform/store/memory_pref_store.hpp"

namespace tz::quarn::platform {

namespace {

DataFolderStatus claimDataFolder(Engine& engine, const HostConfig& config) {
    DataFolderStatus status;
    if (config.dataDir.empty()) {
        if (config.expectsSaving) {
            status.kind = DataFolderStatus::Kind::NoFolder;
            status.sentence =
                "No data folder was found (HOME and XDG_DATA_HOME are unset or empty, or --data-dir is empty), "
                "so progress is kept in memory only and is lost when the game ends.";
        }
        return status;
    }
    // Installed first, so that it goes last: the store's final save happens under the lock.
    auto& lock = engine.install(std::make_unique<DataFolderLock>(config.dataDir));
    if (lock.state() == DataFolderLock::State::InUse) {
        status.kind = DataFolderStatus::Kind::InUse;
        status.sentence = "The data folder " + config.dataDir + " is in use by another running game" +
                          (lock.why().empty() ? "." : " (" + lock.why() + ").");
        return status;
    }
    // A folder the game cannot write would lose every save without a word: said once, and
    // the session keeps its progress in memory.
    if (std::string why; !canWriteInFolder(config.dataDir, &why)) {
        status.kind = DataFolderStatus::Kind::Unwritable;
        status.sentence = "The data folder " + config.dataDir + " cannot be written (" + why +
                          "), so progress is kept in memory only and is lost when the game ends.";
        return status;
    }
    if (lock.state() == DataFolderLock::State::Unknown) {
        // A folder that cannot even hold the lock file will say more when the store saves.
        engine.log().warning("Data folder " + config.dataDir + " could not be locked (" + lock.why() +
                             "); a second game on it would not be noticed");
    }
    status.kind = DataFolderStatus::Kind::Saving;
    return status;
}

// Everything but the store and the SDK log, which comes made.
void installSessionServices(Engine& engine, std::unique_ptr<SdkEventLog> sdkLog) {
    engine.install(std::make_unique<FingerInput>());
    engine.install<AudioDevice>(std::make_unique<RecordingAudioDevice>());
    engine.install<Haptics>(std::make_unique<RecordingHaptics>());
    engine.install(std::move(sdkLog));
    engine.install(std::make_unique<AnalyticsSdk>(engine));
    engine.install(std::make_unique<PublisherSdk>(engine));
}

}  // namespace

DataFolderStatus installHeadlessServices(Engine& engine, const HostConfig& config) {
    DataFolderStatus status = claimDataFolder(engine, config);
    if (!status.sentence.empty()) engine.log().warning(status.sentence);
    const bool saving = status.kind == DataFolderStatus::Kind::Saving;
    if (saving) {
        engine.install<PrefStore>(std::make_unique<FilePrefStore>(config.dataDir, engine.log()));
    } else {
        engine.install<PrefStore>(std::make_unique<MemoryPrefStore>());
    }
    installSessionServices(engine, saving ? std::make_unique<SdkEventLog>(config.dataDir) : std::make_unique<SdkEventLog>());
    return status;
}

DataFolderStatus installMemoryServices(Engine& engine, const HostConfig&) {
    engine.install<PrefStore>(std::make_unique<MemoryPrefStore>());
    installSessionServices(engine, std::make_unique<SdkEventLog>());
    return {};
}

}  // namespace tz::quarn::platform
