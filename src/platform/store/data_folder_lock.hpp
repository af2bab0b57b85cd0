#pragma once
// One game per data folder: an exclusive lock on DATA_DIR/merge-squad.lock, held for as
// long as this object lives. The system drops it when the process ends in any way (a kill
// included), so a game that died never keeps the next launch out.
#include <string>

#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

class DataFolderLock : public EngineService {
public:
    static constexpr const char* kFileName = "merge-squad.lock";

    enum class State {
        Held,     // this process holds the folder
        InUse,    // another running game holds it, or the lock's name is not a file (why())
        Unknown,  // the lock could not be taken for another reason (why()); saving goes on
    };

    // Creates the folder when missing and tries the lock once, without waiting.
    explicit DataFolderLock(const std::string& directory);
    ~DataFolderLock() override;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Unknown;
    std::string why_;
};

}  // namespace tz::quarn::platform
