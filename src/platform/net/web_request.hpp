#pragma once
// The game's only way to fetch a URL. It serves file:// URLs and the asset folder's own
// scheme (asset:///relative/path); every other scheme delivers nothing and logs one error
// line: the game has no network access.
#include <cstddef>
#include <string>

#include "platform/net/local_files.hpp"

namespace tz::quarn::platform {

class WebRequest {
public:
    // Starts the request. Local requests finish at once; callers still poll isDone(). A
    // file is read as readWholeFile reads it: a regular file only, of at most `maxBytes`.
    explicit WebRequest(std::string url, std::size_t maxBytes = kAnySize);

    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The delivered bytes; empty when nothing was delivered.
    const std::string& data() const { return data_; }
    const std::string& url() const { return url_; }

private:
    std::string url_;
    std::string data_;
    std::string error_;
    bool done_ = false;
};

}  // namespace tz::quarn::platform
