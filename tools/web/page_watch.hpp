#pragma once
// A replay watched in the page (window.mergeSquad.watch, ?replay=URL): the same watch as the
// window's (ReplayWatch, shown through WatchedReplay), on a save in memory, shown by the
// browser host in place of the player's game, which stands still until the watch is left.
// The page's script speaks to it through ms_watch_add(piece) and ms_watch() (the text, then
// the start), ms_watch_key(name) and ms_watch_status(), each of the last three answering one
// JSON line.
#include "platform/app/web/web_host.hpp"

namespace tz::quarn::tools {

// Lets the page watch replays on `host` for as long as the host lives.
void offerPageWatch(platform::WebHost& host);

}  // namespace tz::quarn::tools
