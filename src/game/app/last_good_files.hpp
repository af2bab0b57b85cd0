#pragma once
// What the files a designer edits while the game runs (level templates, the balance) were
// last read as, one entry a file. A file is parsed again only when its text changed, and a
// good version stays at hand when an edit breaks the file, so the game keeps playing it.
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tz::quarn::game {

template <class T>
class LastGoodFiles {
public:
    struct Read {
        const std::optional<T>& value;  // what the text gives; nothing when refused
        const std::string& error;       // why it was refused
        const T* played;                // the value, or over a refusal the last good one; null when neither
        bool keptLastGood;              // refused while an earlier text of the file was good
        bool changed;                   // the text is not the one read last time (or the first)
    };

    // `parse(text, error)` gives the value of a text, or nothing with the error set.
    template <class Parse>
    Read read(const std::string& name, std::string text, Parse&& parse) {
        auto it = byName_.find(name);
        const bool changed = it == byName_.end() || it->second.text != text;
        if (changed) {
            Entry entry;
            if (it != byName_.end()) entry.lastGood = std::move(it->second.value ? it->second.value : it->second.lastGood);
            entry.value = parse(text, entry.error);
            entry.text = std::move(text);
            it = byName_.insert_or_assign(name, std::move(entry)).first;
        }
        const Entry& e = it->second;
        const T* played = e.value ? &*e.value : e.lastGood ? &*e.lastGood : nullptr;
        return Read{e.value, e.error, played, !e.value && e.lastGood.has_value(), changed};
    }

    // Whether a text of `name` was read.
    bool has(const std::string& name) const { return byName_.count(name) != 0; }

    // The file could not be read at all: the last good version, if there was one.
    const T* lastGood(const std::string& name) const {
        auto it = byName_.find(name);
        if (it == byName_.end()) return nullptr;
        const Entry& e = it->second;
        return e.value ? &*e.value : e.lastGood ? &*e.lastGood : nullptr;
    }

private:
    struct Entry {
        std::string text;
        std::optional<T> value;
        std::string error;
        std::optional<T> lastGood;
    };
    std::map<std::string, Entry> byName_;  // one entry a file: edits replace, never add
};

}  // namespace tz::quarn::game
