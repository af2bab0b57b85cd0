#pragma once
// What one run of the application is given by whoever starts it (a data folder, a seed, a
// screen), how it found its data folder, and the services every host shares.
#include <cstdint>
#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

struct HostConfig {
    std::string dataDir;  // where prefs.json and events.jsonl live; empty keeps both in memory
    std::uint64_t seed = 1;
    // The screen the game lays itself out for and pictures are taken at, in pixels.
    int screenWidth = Screen{}.width;
    int screenHeight = Screen{}.height;
    // Its pixels per point (a CSS pixel, a desktop point), which sizes the fingertip hit areas.
    float screenPixelRatio = Screen::kDefaultPixelRatio;
    // The player expects this session to be kept (the window, the driver started by hand):
    // an empty dataDir then means that no data folder could be found, which is said.
    bool expectsSaving = false;
    // The engine log also goes to standard error (the window, the browser's console).
    bool echoLog = false;
};

// How the session keeps the player's files, as the shared services found it at start-up.
struct DataFolderStatus {
    enum class Kind {
        Saving,    // in the data folder, which this process holds
        InMemory,  // no data folder was asked for (tests, the bot)
        NoFolder,  // a data folder was expected but none could be found
        InUse,     // another running game holds the data folder
        Unwritable,  // the data folder cannot be written (read-only, a file, no permission)
    };
    Kind kind = Kind::InMemory;
    // One sentence for the player when the progress of this session will not be kept.
    std::string sentence;
};

// Installs the services every host shares (store, input, sound, haptics, SDK sinks)
// with their headless backends. The data folder is locked first: when another running game
// holds it, the store and the SDK log stay in memory and nothing in the folder is touched.
// A status other than Saving or InMemory is also one warning line in the log.
DataFolderStatus installHeadlessServices(Engine& engine, const HostConfig& config);
// The same services, all kept in memory whatever the config's data folder: for a host that
// puts its own store in place (the browser's), so that its program carries no code for
// files and folders.
DataFolderStatus installMemoryServices(Engine& engine, const HostConfig& config);
// How a host's services are installed (one of the two above).
using ServiceInstaller = DataFolderStatus (*)(Engine& engine, const HostConfig& config);

}  // namespace tz::quarn::platform
