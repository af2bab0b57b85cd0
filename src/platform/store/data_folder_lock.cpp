#include "platform/store/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/net/local_files.hpp"
#include "platform/store/durable_file.hpp"

namespace tz::quarn::platform {

DataFolderLock::DataFolderLock(const std::string& directory) {
    if (!ensureDirectory(directory, &why_)) return;
    const std::string path = directory + "/" + kFileName;
    // Something other than a file under the lock's name (a folder, a link) cannot be locked,
    // so it could never keep a second game out: the folder counts as held by another.
    const EntryKind kind = entryKind(path);
    if (kind != EntryKind::Missing && kind != EntryKind::RegularFile) {
        state_ = State::InUse;
        why_ = path + (kind == EntryKind::Link ? " is a link" : kind == EntryKind::Folder ? " is a folder" : " is not a file") +
               ", not the lock file a game holds";
        return;
    }
    // The file's bytes never matter, only the lock on it; a link there is not followed.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    int r;
    do {
        r = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::InUse;
    } else {
        why_ = "cannot lock " + path + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace tz::quarn::platform
