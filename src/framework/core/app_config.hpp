#pragma once
// Build identity of the application, as an editor-made asset would hold it. Nothing at
// run time reads it.
#include <cstdint>
#include <string>

namespace tz::quarn::framework::config {

struct AppConfig {
    std::string AppName;
    std::string AndroidPackageName;
    std::string iOSPackageName;
    std::int32_t Version = 0;
    std::int32_t Feature = 0;
    std::int32_t BuildCount = 0;
    std::int32_t iOSBuildNumber = 0;
    std::int32_t AndroidBuildNumber = 0;
};

}  // namespace tz::quarn::framework::config
