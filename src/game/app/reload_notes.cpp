/*
 * Gathers refused file names in one engine-wide list and turns them into a single notice for the
 * loaded scene.
 */
#include "game/app/reload_notes.hpp"

#include <memory>

#include "platform/ui/notice_panel.hpp"

namespace tz::quarn::game {

ReloadNotes& ReloadNotes::of(platform::Engine& engine) {
    if (auto* notes = engine.find<ReloadNotes>()) return *notes;
    return engine.install(std::make_unique<ReloadNotes>());
}

void ReloadNotes::showIn(platform::Scene& scene) {
    if (files_.empty()) return;
    std::string names;
    for (std::size_t i = 0; i < files_.size(); ++i) names += (i ? ", " : "") + files_[i];
    // Cleared once the names are joined, so a second call returns early and no file is announced
    // twice.
    files_.clear();
    platform::showNoticePanel(scene, "The edit of " + names +
                                         " was refused, so its last good version is played. The log says why.");
}

}  // namespace tz::quarn::game
