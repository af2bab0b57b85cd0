// The services a host with a store of its own starts with (the browser's): the same set as
// the headless host's, none of them on the disk, whatever data folder the config names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app/app_runner.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/sdk/analytics_sdk.hpp"
#include "platform/sdk/publisher_sdk.hpp"
#include "platform/sdk/sdk_event_log.hpp"
#include "platform/store/memory_pref_store.hpp"
#include "../store/fresh_folder.hpp"

namespace tz::quarn::platform {
namespace {

TEST(MemoryServices, KeepEverythingInMemoryEvenWithADataFolderNamed) {
    testing::FreshFolder folder;
    HostConfig config;
    config.dataDir = folder.path() + "/data";
    config.expectsSaving = true;
    AppRunner runner(AppDescription{}, config, installMemoryServices);
    Engine& engine = runner.engine();

    EXPECT_EQ(runner.dataFolder().kind, DataFolderStatus::Kind::InMemory);
    EXPECT_TRUE(runner.dataFolder().sentence.empty());
    EXPECT_NE(dynamic_cast<MemoryPrefStore*>(engine.find<PrefStore>()), nullptr);
    for (bool installed : {engine.find<FingerInput>() != nullptr, engine.find<AudioDevice>() != nullptr,
                           engine.find<Haptics>() != nullptr, engine.find<SdkEventLog>() != nullptr,
                           engine.find<AnalyticsSdk>() != nullptr, engine.find<PublisherSdk>() != nullptr}) {
        EXPECT_TRUE(installed);
    }

    engine.get<PrefStore>().setInt("Level", 3);
    engine.get<AnalyticsSdk>().designEvent("LevelStart:3:PlayerCount", 2.0f);
    runner.cleanup();
    EXPECT_FALSE(std::filesystem::exists(config.dataDir)) << "nothing was written to the named folder";
}

}  // namespace
}  // namespace tz::quarn::platform
