#pragma once
// Reading the fields of a JSON file that a person edits by hand: every fault names the
// field where it is ("hazards[2].level", "economy.unit_price") and what is wrong there,
// and reading stops at the first one.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/json.hpp"

namespace tz::quarn::game {

struct JsonFields {
    using json = platform::Json;

    std::string& error;  // "<field>: <reason>" after a fault

    bool fail(const std::string& field, const std::string& reason) {
        error = field + ": " + reason;
        return false;
    }

    // Every member of `object` is one of `known`: a misspelt name does not go unnoticed.
    bool onlyKnown(const json& object, const std::string& field, std::initializer_list<const char*> known) {
        const std::string* unknown = unknownMember(object, known);
        return !unknown || fail(join(field, *unknown), "is not a field of this object");
    }

    // The member of `object` that is none of `known`, the first of them in the order of their
    // names, so that the fault named is the same whatever order the file gives its members
    // in; nullptr when every member is known.
    template <class Names>
    static const std::string* unknownMember(const json& object, const Names& known) {
        const std::string* first = nullptr;
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool ok = false;
            for (const auto& k : known) ok = ok || it.key() == k;
            if (!ok && (!first || it.key() < *first)) first = &it.key();
        }
        return first;
    }

    static std::string join(const std::string& field, const std::string& member) {
        return field.empty() ? member : field + "." + member;
    }
    static std::string at(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

    bool integer(const json& v, const std::string& field, std::int32_t lo, std::int32_t& out) {
        return integer(v, field, lo, INT32_MAX, out);
    }

    // A whole number from lo to hi; the reason names the range a person may use.
    bool integer(const json& v, const std::string& field, std::int32_t lo, std::int32_t hi, std::int32_t& out) {
        const std::string range = hi == INT32_MAX ? "a whole number of " + std::to_string(lo) + " or more"
                                                  : "a whole number from " + std::to_string(lo) + " to " +
                                                        std::to_string(hi);
        const bool whole = v.is_number_integer() || v.is_number_unsigned();
        if (!whole) return fail(field, "must be " + range);
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
            return fail(field, hi == INT32_MAX ? "is too large" : "must be " + range);
        }
        const std::int64_t n = v.get<std::int64_t>();
        if (n < lo) return fail(field, "must be " + range);
        if (n > hi) return fail(field, hi == INT32_MAX ? "is too large" : "must be " + range);
        out = static_cast<std::int32_t>(n);
        return true;
    }

    bool object(const json& v, const std::string& field) {
        return v.is_object() || fail(field.empty() ? "(file)" : field, "must be a JSON object");
    }

    // A required member.
    const json* member(const json& object, const std::string& field, const char* name) {
        auto it = object.find(name);
        if (it == object.end()) {
            fail(join(field, name), "is missing");
            return nullptr;
        }
        return &*it;
    }
};

}  // namespace tz::quarn::game
