#pragma once
// What a unit's trigger volume needs of something it collects on the track: the money it
// is worth, and taking it off the track.
#include <cstdint>

namespace tz::quarn::game {

class IPickup {
public:
    virtual ~IPickup() = default;
    virtual std::int32_t MoneyCount() const = 0;
    virtual void Collect() = 0;
};

}  // namespace tz::quarn::game
