#pragma once
// Writes a session down as a replay: a driver script that `merge-squad headless --script`
// plays as it is and `merge-squad replay` checks. It starts with a header (format version,
// game version, seed, screen, content), the save the first level started from (`set` lines and one
// `reload`), then every finger event at the step it was applied (`touch`, `move`, `release`,
// one step each), the steps between them (`step`), and `expect DIGEST` at each level start
// and end and at the end of the recording. It watches the application runner's steps, so
// the window, the page and the headless driver write the same form.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/app_runner.hpp"
#include "driver/replay_screen.hpp"
#include "platform/store/output_file.hpp"

namespace tz::quarn::tools {

inline constexpr int kReplayFormat = 1;
inline constexpr const char* kReplayMagic = "# merge-squad replay";

class ReplayRecorder : public platform::StepObserver {
public:
    // Writes the replay into the file at `path` as the session goes (at each level start
    // and end), into a temporary file beside it that becomes `path` when the session ends
    // (platform::OutputFile); ok() is false when the file cannot be written. Nothing is
    // touched before the first level has started.
    ReplayRecorder(platform::AppRunner& app, const std::string& path);
    // Keeps the replay in memory, at most the last `keepLevels` levels of it (0: all). The
    // content the session plays is named as the recorder begins, or, with `contentFixed`
    // (a host whose content cannot change while it runs: the page's is packed into its
    // data), when the first replay is asked for, which spares the start reading it.
    ReplayRecorder(platform::AppRunner& app, std::size_t keepLevels, bool contentFixed = false);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool ok() const { return error_.empty(); }
    // Drops the file being written (a session that turned out not to be one): the target
    // stays as it was.
    void discard();
    const std::string& error() const { return error_; }

    // What the driver does besides finger events: a save edit, and a tap (a press and a
    // release in one step, which only `tap NAME` can say).
    void noteSet(const std::string& key, std::int32_t value);
    void noteTap(const std::string& name);

    // The replay so far, ending with an `expect` of the state now (memory mode).
    std::string text();

    void beforeLaunch() override;
    void afterLaunch() override;
    void beforeStep(const std::vector<platform::FingerEvent>& events) override;
    void afterStep() override;
    void finished() override;

private:
    class SaveSnapshot;
    struct Level {
        std::vector<std::pair<std::string, std::int32_t>> save;  // the store as the level loaded
        ReplayScreen screen;
        std::string body;  // from its opening expect on
        // Loaded by the game at the end of a step (`next`, `restart`): its opening expect saw
        // the new scene before its first frame, which no `reload` of the save can reach.
        bool loadedInStep = false;
    };

    void attach();
    void startLevel(bool loadedInStep);
    void line(const std::string& text);
    void flushSteps();
    void checkpoint();
    void writeOut();
    std::string header(const Level& first) const;
    std::string expectLine();

    platform::AppRunner& app_;
    platform::Engine& engine_;
    SaveSnapshot* snapshot_ = nullptr;  // owned by the engine
    bool toFile_ = false;  // the file mode, even when the file could not be opened
    std::string path_;
    std::unique_ptr<platform::OutputFile> file_;  // from the first level on, until the end
    bool closed_ = false;                          // committed or dropped: nothing more is written
    std::size_t keepLevels_ = 0;
    std::vector<Level> levels_;
    bool headerWritten_ = false;
    std::string error_;
    std::int64_t pendingSteps_ = 0;
    std::optional<std::string> pendingTap_;
    platform::Vec2 replayFinger_{0.0f};  // where the replay's `release` lifts
    int sceneLoads_ = 0;
    bool endOpen_ = false;
    ReplayScreen screen_;
    bool finished_ = false;
    std::string content_;  // the content the session plays, named as it began (or when first asked)
};

}  // namespace tz::quarn::tools
