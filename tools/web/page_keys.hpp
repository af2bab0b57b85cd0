#pragma once
// The keys of a desktop browser: Escape closes the settings panel.
#include "platform/app/web/web_host.hpp"

namespace tz::quarn::tools {

// Listens to the page's keys for as long as the host lives.
void watchPageKeys(platform::WebHost& host);

}  // namespace tz::quarn::tools
