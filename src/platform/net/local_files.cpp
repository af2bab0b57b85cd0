#include "platform/net/local_files.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec) {
        fail(error, "cannot open " + path + ": " + ec.message());
        return std::nullopt;
    }
    // A folder opens as a stream on some systems and then reads as nothing.
    if (fs::is_directory(status)) {
        fail(error, "cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "cannot open " + path + lastSystemError());
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        fail(error, "cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail(error, "cannot open " + path + " for writing" + lastSystemError());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return fail(error, "cannot write " + path);
    return true;
}

bool ensureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (directoryExists(path)) return true;
    return fail(error, "cannot create folder " + path + (ec ? ": " + ec.message() : ""));
}

bool directoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string parentDirectory(const std::string& path) { return fs::path(path).parent_path().string(); }

}  // namespace tz::quarn::platform
