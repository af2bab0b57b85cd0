#pragma once
// Shuffles and random picks on lists, and a value reversal on ordered maps. Everything
// draws from the engine's generators, so a run with the same seed repeats itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/random.hpp"

namespace tz::quarn::framework::extensions {

class ListExtensions {
public:
    ListExtensions() = delete;

    // Draws from the active scene's generator. Never leaves an element in its place (a
    // list of two is always swapped). Without an active scene the list stays as it is and
    // an error is logged.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (platform::Random* random = globalRandom()) displacingShuffle(list, *random);
    }
    // The ordinary uniform shuffle from a fresh generator: one seed, one order.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::int32_t seed) {
        platform::Random random = seeded(seed);
        uniformShuffle(list, random);
    }

    // Keeps the first `restrictionIndex` elements where they are and shuffles the rest.
    template <class T>
    static void ShuffleRestricted(std::vector<T>& list, std::int32_t restrictionIndex) {
        shuffleTail(list, restrictionIndex, [](std::vector<T>& rest) { Shuffle(rest); });
    }
    template <class T>
    static void ShuffleRestricted(std::vector<T>& list, std::int32_t restrictionIndex, std::int32_t seed) {
        shuffleTail(list, restrictionIndex, [seed](std::vector<T>& rest) { Shuffle(rest, seed); });
    }

    // One element picked by a fresh generator; none (with an error logged) for an empty list.
    template <class T>
    static std::optional<T> GetRandomItem(const std::vector<T>& list, std::int32_t seed) {
        if (list.empty()) {
            logError("[ListExtensions] GetRandomItem on an empty list");
            return std::nullopt;
        }
        platform::Random random = seeded(seed);
        return list[static_cast<std::size_t>(random.range(0, static_cast<int>(list.size()) - 1))];
    }

    // The same keys, in order, with the values in reverse order.
    template <class K, class T, class Compare, class Alloc>
    static std::map<K, T, Compare, Alloc> DictReverse(const std::map<K, T, Compare, Alloc>& dict) {
        std::map<K, T, Compare, Alloc> reversed(dict.key_comp(), dict.get_allocator());
        auto value = dict.rbegin();
        for (const auto& entry : dict) {
            reversed.emplace_hint(reversed.end(), entry.first, value->second);
            ++value;
        }
        return reversed;
    }

private:
    static platform::Random* globalRandom();
    static void logError(const char* text);
    static platform::Random seeded(std::int32_t seed) {
        return platform::Random(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
    }

    template <class T>
    static void displacingShuffle(std::vector<T>& list, platform::Random& random) {
        for (std::size_t i = list.size(); i-- > 1;) {
            auto j = static_cast<std::size_t>(random.range(0, static_cast<int>(i) - 1));
            std::swap(list[i], list[j]);
        }
    }
    template <class T>
    static void uniformShuffle(std::vector<T>& list, platform::Random& random) {
        for (std::size_t i = list.size(); i-- > 1;) {
            auto j = static_cast<std::size_t>(random.range(0, static_cast<int>(i)));
            std::swap(list[i], list[j]);
        }
    }
    template <class T, class ShuffleRest>
    static void shuffleTail(std::vector<T>& list, std::int32_t restrictionIndex, ShuffleRest&& shuffleRest) {
        std::size_t head = restrictionIndex <= 0 ? 0 : static_cast<std::size_t>(restrictionIndex);
        if (head >= list.size()) return;
        std::vector<T> rest(std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(head)),
                            std::make_move_iterator(list.end()));
        shuffleRest(rest);
        std::move(rest.begin(), rest.end(), list.begin() + static_cast<std::ptrdiff_t>(head));
    }
};

}  // namespace tz::quarn::framework::extensions
