#include "platform/store/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/net/local_files.hpp"
#include "platform/store/durable_file.hpp"

namespace tz::quarn::platform {

namespace fs = std::filesystem;

namespace {

// Names tried for the temporary file when the usual one is held by something that cannot be
// removed (a folder): a handful is plenty, the rest would be someone's deliberate mess.
constexpr int kTemporaryNames = 8;

std::string systemError(int code) { return std::strerror(code); }

int createNew(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string folderOf(const std::string& path) {
    std::string folder = parentDirectory(path);
    return folder.empty() ? "." : folder;
}

// The path with every link and ".." resolved as far as the names exist.
fs::path resolved(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return fs::path(path);
    fs::path out = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : out;
}

bool isInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        fail("no file name was given");
        return;
    }
    for (int n = 1; n <= kTemporaryNames; ++n) {
        temporary_ = path_ + ".tmp" + (n == 1 ? std::string() : "-" + std::to_string(n));
        fd_ = createNew(temporary_);
        if (fd_ >= 0) return;
        if (errno != EEXIST) {
            const int code = errno;
            temporary_.clear();
            fail("cannot create " + path_ + ".tmp: " + systemError(code));
            return;
        }
        // A file or link under the name is what a killed write left (or what someone planted):
        // it goes, without following it. Anything else keeps its name and another is tried.
        const EntryKind kind = entryKind(temporary_);
        if ((kind == EntryKind::RegularFile || kind == EntryKind::Link) && removeFileEntry(temporary_, nullptr)) {
            fd_ = createNew(temporary_);
            if (fd_ >= 0) return;
        }
    }
    temporary_.clear();
    fail("no free name for the temporary file next to " + path_);
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
}

bool OutputFile::append(const std::string& bytes) {
    if (!ok() || done_) return false;
    if (!writeFully(fd_, bytes)) {
        const int code = errno;
        fail("cannot write " + path_ + ": " + systemError(code));
        discard();
        return false;
    }
    return true;
}

bool OutputFile::commit() {
    if (!ok() || done_) return fail("cannot write " + path_);
    const int fd = std::exchange(fd_, -1);
    if (syncRetrying(fd) != 0) {
        const int code = errno;
        ::close(fd);
        fail("cannot write " + path_ + " to the disk: " + systemError(code));
        discard();
        return false;
    }
    // A failed close can be the first word of a lost write (network file systems).
    if (::close(fd) != 0) {
        fail("cannot write " + path_ + ": " + systemError(errno));
        discard();
        return false;
    }
    std::string why;
    if (!renameOver(temporary_, path_, &why)) {
        fail(why);
        discard();
        return false;
    }
    done_ = true;
    temporary_.clear();
    if (!syncDirectory(folderOf(path_), &why)) return fail(why);
    return true;
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!temporary_.empty()) removeFileEntry(std::exchange(temporary_, std::string()), nullptr);
    done_ = true;
}

bool writeOutputFile(const std::string& path, const std::string& bytes, std::string* error) {
    OutputFile out(path);
    if (out.append(bytes) && out.commit()) return true;
    if (error) *error = out.error();
    return false;
}

std::string outputPathProblem(const std::string& path, const OutputGuard& guard) {
    if (path.empty()) return "no file name was given";
    switch (entryKind(path)) {
        case EntryKind::Folder:
            return "it is a folder, not a file";
        case EntryKind::Other:
            return "it is not a regular file (a FIFO, a device or a socket), and it is left as it is";
        default:
            break;
    }
    const std::string folder = folderOf(path);
    if (!directoryExists(folder)) return "its folder " + folder + " does not exist";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "its folder " + folder + " cannot be written (" + systemError(errno) + ")";
    }
    // The target as it would be written (through a link, that is what it points to).
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    for (const std::string& input : guard.inputs) {
        struct stat read {};
        if (!input.empty() && exists && ::stat(input.c_str(), &read) == 0 && sameFile(read, target)) {
            return "it is " + input + ", which this command reads";
        }
    }
    if (!guard.dataFolder.empty()) {
        const fs::path data = resolved(guard.dataFolder);
        const fs::path own = fs::absolute(fs::path(path)).lexically_normal();
        if (isInside(resolved(folder) / own.filename(), data) || isInside(resolved(path), data)) {
            return "it is in the game's data folder " + guard.dataFolder + ", whose files only the game writes";
        }
    }
    return {};
}

}  // namespace tz::quarn::platform
