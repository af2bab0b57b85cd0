/*
 * Reaches localStorage through JavaScript functions that catch what the browser throws and answer
 * with a C string or null. For the probe and for writing, null means success and a string names
 * the error; for reading, null means there is no value. The C++ methods own each returned string
 * and copy it out before it is freed.
 */
#include "platform/app/web/browser_storage.hpp"

#include <cstdlib>
#include <memory>

#include <emscripten/emscripten.h>

namespace {

// Strings come back from JavaScript in malloc'ed memory, or as a null pointer.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};
using JsString = std::unique_ptr<char, FreeDeleter>;

}  // namespace

// clang-format off
EM_JS(char*, ms_storage_probe, (), {
    var problem = null;
    try {
        var s = window.localStorage;
        if (!s) {
            problem = "localStorage is missing";
        } else {
            // The storage object can be there and still refuse writes, for example with no quota
            // left, so a real write and removal are tried.
            var probe = "merge-squad/probe";
            s.setItem(probe, "1");
            s.removeItem(probe);
        }
    } catch (e) {
        problem = String((e && e.name) || e);
    }
    if (problem === null) return 0;
    var n = lengthBytesUTF8(problem) + 1;
    var p = _malloc(n);
    stringToUTF8(problem, p, n);
    return p;
});

EM_JS(char*, ms_storage_get, (const char* key), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        // A read that throws looks the same to the caller as a missing key. A stored empty string
        // stays distinct from both, since only null returns 0.
        text = null;
    }
    if (text === null) return 0;
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

EM_JS(char*, ms_storage_set, (const char* key, const char* value), {
    var problem = null;
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    } catch (e) {
        problem = String((e && e.name) || e);
    }
    if (problem === null) return 0;
    var n = lengthBytesUTF8(problem) + 1;
    var p = _malloc(n);
    stringToUTF8(problem, p, n);
    return p;
});
// clang-format on

namespace tz::quarn::platform {

bool BrowserStorage::available(std::string& reason) {
    JsString problem(ms_storage_probe());
    if (!problem) return true;
    reason = problem.get();
    return false;
}

std::optional<std::string> BrowserStorage::get(const std::string& key) {
    JsString text(ms_storage_get(key.c_str()));
    if (!text) return std::nullopt;
    return std::string(text.get());
}

bool BrowserStorage::set(const std::string& key, const std::string& value, std::string& error) {
    JsString problem(ms_storage_set(key.c_str(), value.c_str()));
    if (!problem) return true;
    error = problem.get();
    return false;
}

}  // namespace tz::quarn::platform
