#include "game/content/sprites.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_shapes.hpp"

namespace tz::quarn::game {

namespace {

constexpr float kPi = 3.14159265358979f;
// Shapes are described by signed distances in cell units (negative inside); this is the
// width of the anti-aliased edge, about one and a half texels of a 128-texel cell.
constexpr float kEdge = 1.5f / 128.0f;

float fromDistance(float d) { return std::clamp(0.5f - d / kEdge, 0.0f, 1.0f); }

float roundedRectDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - (hw - r);
    float qy = std::fabs(y - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float circleDistance(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float capsuleDistance(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}

float roundedRect(float x, float y) { return fromDistance(roundedRectDistance(x, y, 0.5f, 0.5f, 0.49f, 0.49f, 0.3f)); }

float circle(float x, float y) { return fromDistance(circleDistance(x, y, 0.5f, 0.5f, 0.48f)); }

// A disc with an engraved ring, so that a coin reads as a coin in one tint.
float coin(float x, float y) {
    float disc = fromDistance(circleDistance(x, y, 0.5f, 0.5f, 0.48f));
    float ring = std::fabs(circleDistance(x, y, 0.5f, 0.5f, 0.36f)) - 0.03f;
    return disc * (1.0f - 0.45f * fromDistance(ring));
}

// The star's ten corners, worked out once for all of its pixels.
struct StarCorners {
    float x[10];
    float y[10];
};

const StarCorners& starCorners() {
    static const StarCorners corners = [] {
        const float cx = 0.5f, cy = 0.47f, outer = 0.48f, inner = 0.2f;
        StarCorners c{};
        for (int i = 0; i < 10; ++i) {
            float a = 0.5f * kPi + static_cast<float>(i) * kPi / 5.0f;
            float r = (i % 2 == 0) ? outer : inner;
            c.x[i] = cx + r * std::cos(a);
            c.y[i] = cy + r * std::sin(a);
        }
        return c;
    }();
    return corners;
}

float star(float x, float y) {
    // Five points; the distance is taken to the nearest edge of the star polygon.
    const float* px = starCorners().x;
    const float* py = starCorners().y;
    float best = 1e9f;
    double bestSquared = 1e300;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        float ex = px[i] - px[j], ey = py[i] - py[j];
        float t = std::clamp(((x - px[j]) * ex + (y - py[j]) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float qx = x - px[j] - ex * t, qy = y - py[j] - ey * t;
        // The root is the atlas's costliest step: an edge clearly farther than the nearest so
        // far cannot be the nearest, so only the others take it (the result stays the same).
        double squared = static_cast<double>(qx) * qx + static_cast<double>(qy) * qy;
        if (squared <= bestSquared * (1.0 + 1e-6)) {
            best = std::min(best, std::hypot(qx, qy));
            bestSquared = std::min(bestSquared, squared);
        }
        if (((py[i] > y) != (py[j] > y)) && (x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])) {
            inside = !inside;
        }
    }
    return fromDistance(inside ? -best : best);
}

float gear(float x, float y) {
    float dx = x - 0.5f, dy = y - 0.5f;
    float r = std::hypot(dx, dy);
    float hole = 0.14f - r;
    // The teeth put the rim between 0.30 and 0.46. Well inside it (the rim's distance then
    // gives full cover or loses to the hole's) and well outside it (no cover) the angle,
    // the costly part, changes nothing.
    constexpr float kClear = 4.0f * kEdge;
    if (r < 0.30f - kClear) return fromDistance(hole);
    if (r > 0.46f + kClear) return 0.0f;
    float a = std::atan2(dy, dx);
    // Eight square-ish teeth on a wheel, with a hole in the middle.
    float teeth = std::clamp(std::cos(8.0f * a) * 3.0f, -1.0f, 1.0f);
    float rim = 0.38f + 0.08f * teeth;
    float outside = r - rim;
    return fromDistance(std::max(outside, hole));
}

// A pointing hand: the index finger up, the other fingers folded into the palm.
float pointer(float x, float y) {
    float finger = capsuleDistance(x, y, 0.42f, 0.5f, 0.42f, 0.88f, 0.085f);
    float palm = roundedRectDistance(x, y, 0.52f, 0.3f, 0.24f, 0.2f, 0.1f);
    float thumb = capsuleDistance(x, y, 0.3f, 0.32f, 0.2f, 0.47f, 0.065f);
    return fromDistance(std::min({finger, palm, thumb}));
}

float ring(float x, float y) { return fromDistance(std::fabs(circleDistance(x, y, 0.5f, 0.5f, 0.42f)) - 0.05f); }

}  // namespace

void registerSprites() {
    // The rounded rectangle comes first: it is what names without a shape draw.
    // The shapes that are distances from the cell's middle (|x - 0.5|, |y - 0.5|) are
    // mirrored; the star and the gear are not so to the last bit.
    const platform::SpriteShape shapes[] = {
        {sprites::kRoundedRect, 0.375f, 24.0f, roundedRect, true},
        {sprites::kCircle, 0.0f, 0.0f, circle, true},
        {sprites::kCoin, 0.0f, 0.0f, coin, true},
        {sprites::kStar, 0.0f, 0.0f, star},
        {sprites::kGear, 0.0f, 0.0f, gear},
        {sprites::kPointer, 0.0f, 0.0f, pointer},
        {sprites::kRing, 0.0f, 0.0f, ring, true},
    };
    for (const platform::SpriteShape& shape : shapes) platform::addSpriteShape(shape);
}

}  // namespace tz::quarn::game
