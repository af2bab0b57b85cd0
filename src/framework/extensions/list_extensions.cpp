/*
 * Gives the header's templates their way to the running engine: the active scene's generator and
 * the error log.
 */
#include "framework/extensions/list_extensions.hpp"

#include "platform/core/engine.hpp"

namespace tz::quarn::framework::extensions {

platform::Random* ListExtensions::globalRandom() {
    platform::Engine* engine = platform::Engine::current();
    platform::Scene* scene = engine ? engine->scene() : nullptr;
    // A missing engine and an engine without a scene both end here.
    if (!scene) {
        logError("[ListExtensions] Shuffle without an active scene; the list is left as it is");
        return nullptr;
    }
    return &scene->random();
}

void ListExtensions::logError(const char* text) {
    // Without an engine the message is dropped.
    if (platform::Engine* engine = platform::Engine::current()) engine->log().error(text);
}

}  // namespace tz::quarn::framework::extensions
