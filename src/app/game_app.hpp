#pragma once
// The game as an application: its name, its one scene and what registers it. Every host
// (the window, the page, the headless driver) runs this one description.
#include "platform/app/app.hpp"

namespace tz::quarn::game {

platform::AppDescription gameApp();

}  // namespace tz::quarn::game
