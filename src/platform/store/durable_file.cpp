#include "platform/store/durable_file.hpp"

#include <fcntl.h>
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
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

int syncRetrying(int fd) {
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r;
}

}  // namespace

bool writeFileSynced(const std::string& path, const std::string& bytes, std::string* error) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return fail(error, "cannot create " + path, errno);
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd.get(), at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(error, "cannot write " + path, errno);
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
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

bool renameOver(const std::string& from, const std::string& to, std::string* error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return fail(error, "cannot rename " + from + " to " + to, errno);
    return true;
}

bool linkOrCopy(const std::string& original, const std::string& copy, std::string* error) {
    if (::unlink(copy.c_str()) != 0 && errno != ENOENT) return fail(error, "cannot remove " + copy, errno);
    if (::link(original.c_str(), copy.c_str()) == 0) return true;
    int linkError = errno;
    if (linkError != EPERM && linkError != EXDEV && linkError != ENOTSUP && linkError != EMLINK) {
        return fail(error, "cannot link " + original + " to " + copy, linkError);
    }
    auto bytes = readWholeFile(original, error);
    if (!bytes) return false;
    return writeFileSynced(copy, *bytes, error);
}

}  // namespace tz::quarn::platform
