/*
 * Turns a URL into a local path, reads that file and keeps either its bytes or the reason there
 * are none. All the work happens in the constructor: the scheme is checked first, then the host,
 * then the decoded path, and only a path that passes is read. Refusals and failed reads both end
 * up as the request's error and as a log line.
 */
#include "platform/net/web_request.hpp"

#include <cctype>
#include <optional>
#include <utility>

#include "platform/core/engine.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/net/local_files.hpp"

namespace tz::quarn::platform {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// URLs escape bytes as %XX; a stray '%' makes the URL malformed rather than a guess.
std::optional<std::string> percentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%4" at the end is refused, while "%41" just fits.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexValue(text[i + 1]);
        int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, 'A'. The result is not decoded again, so "%2541" becomes
        // "%41".
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// The scheme in lower case, or nothing when the text does not start with one.
std::optional<std::string> schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        // The character functions are undefined for negative values, which a plain char above 127
        // may have.
        unsigned char c = static_cast<unsigned char>(url[i]);
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return std::nullopt;
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

// The local file a URL names, or nothing with the reason the request is refused. Only
// scheme://host/path is read; "jar:file:///..." is a URL of the scheme "jar".
std::optional<std::string> localFileOf(const std::string& url, std::string& refusal) {
    auto scheme = schemeOf(url);
    if (!scheme) {
        refusal = "not a URL";
        return std::nullopt;
    }
    if (*scheme != "file" && *scheme != "asset") {
        refusal = "scheme not served";
        return std::nullopt;
    }
    // Lower-casing keeps the length, so this is the place after the colon in the URL too: 5 for
    // "file:".
    const std::size_t afterScheme = scheme->size() + 1;
    if (url.compare(afterScheme, 2, "//") != 0) {
        refusal = "malformed URL";
        return std::nullopt;
    }
    std::string rest = url.substr(afterScheme + 2);
    auto slash = rest.find('/');
    std::string host = rest.substr(0, slash);
    // Decoded before assetPath sees it, so "%2e%2e" is refused there just as ".." is.
    auto path = percentDecoded(slash == std::string::npos ? std::string() : rest.substr(slash));
    if (!path) {
        refusal = "malformed URL";
        return std::nullopt;
    }
    if (*scheme == "file") {
        if (!host.empty() && host != "localhost") {
            refusal = "file URL names another host";
            return std::nullopt;
        }
        // "%00" decodes to a NUL, which would end the name early in the open call.
        if (path->empty() || path->find('\0') != std::string::npos) {
            refusal = "file URL has no usable path";
            return std::nullopt;
        }
        return path;
    }
    if (!host.empty()) {
        refusal = "asset URLs take no host (asset:///relative/path)";
        return std::nullopt;
    }
    // A path that is not empty starts with '/', dropped here because assetPath takes relative
    // names only.
    auto inside = assetPath(path->empty() ? std::string() : path->substr(1));
    if (!inside) {
        refusal = "path leaves the asset folder";
        return std::nullopt;
    }
    return inside;
}

void logError(const std::string& line) {
    // With no current engine the line is dropped; the request still keeps its error.
    if (Engine* engine = Engine::current()) engine->log().error(line);
}

}  // namespace

WebRequest::WebRequest(std::string url, std::size_t maxBytes) : url_(std::move(url)) {
    std::string refusal;
    auto file = localFileOf(url_, refusal);
    // Set before the early returns, so a refused request is done as well and polling callers stop.
    done_ = true;
    if (!file) {
        error_ = refusal;
        logError("Web request refused: " + refusal + ": " + url_);
        return;
    }
    std::string reason;
    auto bytes = readWholeFile(*file, &reason, maxBytes);
    if (!bytes) {
        error_ = reason;
        logError("Web request failed: " + reason + ": " + url_);
        return;
    }
    // An empty file leaves data_ empty too; only error_ tells it from a failure.
    data_ = std::move(*bytes);
}

}  // namespace tz::quarn::platform
