#pragma once
// Easing curves: progress 0..1 in, eased progress out. 0 and 1 map to themselves exactly.
namespace tz::quarn::platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

inline float applyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace tz::quarn::platform
