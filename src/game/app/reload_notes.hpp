#pragma once
// What a scene load found wrong in the files a designer edits while the game runs: each
// file whose new text was refused while its last good version is played says so once, in
// the log at the place it was read and here, and the loaded scene shows it in a notice.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::game {

class ReloadNotes : public platform::EngineService {
public:
    static ReloadNotes& of(platform::Engine& engine);

    // `file` was edited into a text the game refuses; its last good version is played.
    void keptLastGood(const std::string& file) { files_.push_back(file); }
    bool empty() const { return files_.empty(); }

    // The notice for the files noted since the last call, over everything `scene` shows,
    // and the notes are cleared. Nothing when there are none.
    void showIn(platform::Scene& scene);

private:
    std::vector<std::string> files_;
};

}  // namespace tz::quarn::game
