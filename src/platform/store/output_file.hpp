#pragma once
// The one way a file is written: the bytes go into a temporary file created new beside the
// target (never through a link, never into an entry someone left there), are synced to the
// disk and then renamed over the target in one step. A reader, a kill or a full disk sees
// the previous file or the whole new one, never a cut-off mix. A link under the target's
// name is replaced by the new file; what it pointed to is left as it was.
//
// The preference store saves through it, and so does every tool that makes a file
// (recordings, pictures, reports), after asking `outputPathProblem` whether the target may
// be written at all.
#include <string>
#include <vector>

namespace tz::quarn::platform {

class OutputFile {
public:
    // Creates the temporary file beside `path`; error() says why when it cannot.
    explicit OutputFile(std::string path);
    // A file never committed is dropped: the temporary goes, the target stays as it was.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool ok() const { return error_.empty(); }
    // Why the file could not be written (empty while all is well).
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    const std::string& temporaryPath() const { return temporary_; }

    // Adds bytes at the end; false (and nothing more is written) once a write has failed.
    bool append(const std::string& bytes);
    // Puts the bytes on the disk and renames them over the target. False with error() when
    // anything failed, in which case the target is as it was before.
    bool commit();
    // Drops what was written: the temporary goes, the target stays as it was.
    void discard();

private:
    bool fail(std::string why);

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    std::string error_;
    bool done_ = false;
};

// Writes `bytes` as the whole of `path` through an OutputFile; false with the reason.
bool writeOutputFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// What a command must never write over: the files it reads (its script, its replay, its
// template, its balance) and anything in the game's data folder, whose files only the game
// writes.
struct OutputGuard {
    std::vector<std::string> inputs;
    std::string dataFolder;
};

// Why `path` may not be written by a command with these inputs, as the end of a sentence
// that begins with the path ("is the command's own input"); empty when it may. Touches
// nothing: a refused command leaves every file and folder as it found them.
std::string outputPathProblem(const std::string& path, const OutputGuard& guard = {});

}  // namespace tz::quarn::platform
