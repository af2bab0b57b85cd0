#include "platform/net/local_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/net/asset_pack.hpp"

namespace tz::quarn::platform {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// The streams keep no error code; the C library's errno from the failed open is the best
// reason there is.
std::string lastSystemError() {
    int code = errno;
    return code == 0 ? std::string() : std::string(": ") + std::strerror(code);
}

// What a file that is not a regular one is, in words; nullptr for a regular file.
const char* nonRegularKind(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

std::string tooLarge(const std::string& path, std::size_t maxBytes) {
    return "cannot read " + path + ": it is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* error, std::size_t maxBytes) {
    if (std::optional<const std::string*> packed = packedFile(path)) {
        if (!*packed) {
            fail(error, "cannot open " + path + ": " + std::strerror(ENOENT));
            return std::nullopt;
        }
        if ((*packed)->size() > maxBytes) {
            fail(error, tooLarge(path, maxBytes));
            return std::nullopt;
        }
        return **packed;
    }
    // Opening without blocking lets a FIFO with no writer open at once, so that it can be
    // told apart and refused instead of waiting here for a writer that never comes.
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail(error, "cannot open " + path + lastSystemError());
        return std::nullopt;
    }
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        fail(error, "cannot read " + path + lastSystemError());
        return std::nullopt;
    }
    if (const char* kind = nonRegularKind(info.st_mode)) {
        fail(error, "cannot read " + path + ": it is " + kind + ", not a regular file");
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        fail(error, tooLarge(path, maxBytes));
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // The size can change under us, and some files report 0 whatever they hold; the limit
    // holds for what is actually read.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(error, "cannot read " + path + lastSystemError());
            return std::nullopt;
        }
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) {
            fail(error, tooLarge(path, maxBytes));
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

bool writeFully(int fd, const std::string& bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ensureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (directoryExists(path)) return true;
    return fail(error, "cannot create folder " + path + (ec ? ": " + ec.message() : ""));
}

bool canWriteInFolder(const std::string& path, std::string* error) {
    if (!ensureDirectory(path, error)) return false;
    const std::string probe = (fs::path(path) / (".write-check-" + std::to_string(::getpid()))).string();
    errno = 0;
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot create a file in " + path + lastSystemError());
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool directoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool pathExists(const std::string& path) {
    // The name itself, a link not followed (the page's program then needs no file system
    // library for it).
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string parentDirectory(const std::string& path) { return fs::path(path).parent_path().string(); }

}  // namespace tz::quarn::platform
