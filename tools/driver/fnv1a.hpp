#pragma once
// 64-bit FNV-1a over texts: small, stable across builds and platforms. Each text ends with
// a separator, so that ("ab", "c") and ("a", "bc") differ.
#include <cstdint>
#include <cstdio>
#include <string>

namespace tz::quarn::tools {

class Fnv1a {
public:
    void add(const std::string& text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 1099511628211ULL;
        }
        hash_ ^= 0xffU;
        hash_ *= 1099511628211ULL;
    }
    void add(const char* text) { add(std::string(text)); }
    std::uint64_t value() const { return hash_; }
    // Sixteen lower-case hex digits.
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace tz::quarn::tools
