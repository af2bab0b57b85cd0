/*
 * Supplies the file steps from which a crash-safe replacement is put together, each reporting
 * failure through a return value and an optional error text. Contents and names become durable
 * separately: createFileSynced flushes a file's bytes, while syncDirectory flushes the entries
 * that creating or renaming changed. So a caller that wants a replacement to last writes and syncs
 * a new file, renames it over the old one, then syncs the folder. The functions share no state,
 * and descriptors opened here close themselves on early returns.
 */
#include "platform/store/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/net/local_files.hpp"

namespace tz::quarn::platform {

namespace {

bool fail(std::string* error, const std::string& what, int code) {
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

// Closes on every path out, so that a failed write leaks no descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: a failed close can be the first sign of a lost write.
    int close() {
        int r = ::close(fd_);
        // Cleared even when close fails, so the destructor cannot close a number that another open
        // may have been given since.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

const char* kindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

int syncRetrying(int fd) {
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r;
}

EntryKind entryKind(const std::string& path) {
    struct stat st {};
    // Failures such as EACCES give Other, not Missing, so a name that could not be examined is not
    // taken for a free one.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Other;
    if (S_ISREG(st.st_mode)) return EntryKind::RegularFile;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    return EntryKind::Other;
}

std::optional<std::string> readRegularFile(const std::string& path, std::string* problem, bool* missing) {
    if (missing) *missing = false;
    // Non-blocking, so that a FIFO opens at once (and is then refused) instead of waiting
    // for a writer that never comes.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Kept at once, because building the message strings below may change errno.
        const int code = errno;
        if (missing) *missing = code == ENOENT;
        if (problem) *problem = std::string("cannot be read (") + std::strerror(code) + ")";
        return std::nullopt;
    }
    struct stat st {};
    // Asks the open descriptor rather than the path, so the type checked belongs to the very file
    // that is read, even if the name changes meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        if (problem) *problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        if (problem) *problem = std::string("is ") + kindName(st.st_mode) + ", not a file";
        return std::nullopt;
    }
    std::string bytes;
    // Only a size hint: the loop reads until end of file, so a file that grows or shrinks
    // meanwhile is still read to its end. With full reads, 40000 bytes arrive as 16384, 16384 and
    // 7232, then 0 ends the loop.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (problem) *problem = std::string("cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

bool createFileSynced(const std::string& path, const std::string& bytes, std::string* error, bool* taken) {
    if (taken) *taken = false;
    // O_EXCL makes an existing entry, even a dangling link, fail with EEXIST, which is what sets
    // taken. A failure after this point leaves the new entry in place, so a retry under the same
    // name finds it taken.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        if (taken) *taken = errno == EEXIST;
        return fail(error, "cannot create " + path, errno);
    }
    if (!writeFully(fd.get(), bytes)) return fail(error, "cannot write " + path, errno);
    if (syncRetrying(fd.get()) != 0) return fail(error, "cannot flush " + path + " to disk", errno);
    if (fd.close() != 0) return fail(error, "cannot close " + path, errno);
    return true;
}

bool syncDirectory(const std::string& directory, std::string* error) {
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return fail(error, "cannot open folder " + directory, errno);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (syncRetrying(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return fail(error, "cannot flush folder " + directory + " to disk", errno);
    }
    return true;
}

// Flushes nothing itself: sync the source's bytes before and the folder after if the result must
// survive a power loss.
bool renameOver(const std::string& from, const std::string& to, std::string* error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return fail(error, "cannot rename " + from + " to " + to, errno);
    return true;
}

bool removeFileEntry(const std::string& path, std::string* error) {
    const EntryKind kind = entryKind(path);
    if (kind == EntryKind::Missing) return true;
    if (kind != EntryKind::RegularFile && kind != EntryKind::Link) {
        if (error) *error = "cannot remove " + path + ": it is not a file";
        return false;
    }
    // ENOENT here means the entry vanished after the check above, which is the result wanted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fail(error, "cannot remove " + path, errno);
    return true;
}

bool linkOrCopy(const std::string& original, const std::string& copy, std::string* error) {
    // link() refuses an existing name, so the old copy goes first. The two paths must therefore
    // name different entries, and a failure further down leaves no earlier copy.
    if (!removeFileEntry(copy, error)) return false;
    // Both names now share one file: renaming a new file over the original leaves the old bytes
    // under copy, but writing into the original in place would change both.
    if (::link(original.c_str(), copy.c_str()) == 0) return true;
    int linkError = errno;
    // These codes mean a hard link is not possible here (no support, another file system, too many
    // links), so copying can still work; others are reported as they are.
    if (linkError != EPERM && linkError != EXDEV && linkError != ENOTSUP && linkError != EMLINK) {
        return fail(error, "cannot link " + original + " to " + copy, linkError);
    }
    std::string problem;
    auto bytes = readRegularFile(original, &problem);
    if (!bytes) {
        if (error) *error = original + " " + problem;
        return false;
    }
    return createFileSynced(copy, *bytes, error);
}

}  // namespace tz::quarn::platform
