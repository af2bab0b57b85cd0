#include "framework/io/file_system.hpp"

#include "platform/net/local_files.hpp"
#include "platform/net/web_request.hpp"
#include "platform/store/output_file.hpp"

namespace tz::quarn::framework::io {

namespace {

constexpr const char kUtf8Bom[] = "\xEF\xBB\xBF";

void setError(std::string* error, const std::string& reason) {
    if (error) *error = reason;
}

}  // namespace

std::optional<std::string> FileSystem::ReadAllText(const std::string& filePath, std::string* error,
                                                   std::size_t maxBytes) {
    return ReadAllTextOnAndroid(filePath, error, maxBytes);
}

std::optional<std::string> FileSystem::ReadAllTextOnAndroid(const std::string& filePath, std::string* error,
                                                            std::size_t maxBytes) {
    setError(error, "");
    // "://" also covers the ":///" form of URLs without a host.
    if (filePath.find("://") != std::string::npos) {
        platform::WebRequest request(filePath, maxBytes);
        // Local requests finish when they start, so there is nothing to wait for; one
        // that has not would never finish on this thread, so it counts as delivering
        // nothing instead of stalling the frame for good.
        if (!request.isDone()) {
            setError(error, "request did not finish: " + filePath);
            return std::string();
        }
        if (request.failed()) setError(error, request.error());
        if (request.data().size() > maxBytes) {
            setError(error, "more than " + std::to_string(maxBytes) + " bytes delivered: " + filePath);
            return std::string();
        }
        return request.data();
    }
    std::string reason;
    std::optional<std::string> bytes = platform::readWholeFile(filePath, &reason, maxBytes);
    if (!bytes) {
        setError(error, reason.empty() ? "cannot read " + filePath : reason);
        return std::nullopt;
    }
    if (bytes->compare(0, 3, kUtf8Bom) == 0) bytes->erase(0, 3);
    return bytes;
}

bool FileSystem::WriteAllText(const std::string& filePath, const std::string& text, std::string* error) {
    std::string reason;
    const std::string directory = platform::parentDirectory(filePath);
    if (!directory.empty() && !platform::directoryExists(directory) && !platform::ensureDirectory(directory, &reason)) {
        setError(error, reason.empty() ? "cannot create " + directory : reason);
        return false;
    }
    if (!platform::writeOutputFile(filePath, text, &reason)) {
        setError(error, reason.empty() ? "cannot write " + filePath : reason);
        return false;
    }
    setError(error, "");
    return true;
}

}  // namespace tz::quarn::framework::io
