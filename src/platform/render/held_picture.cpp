#include "platform/render/held_picture.hpp"

#include <algorithm>
#include <cstring>

namespace tz::quarn::platform {

HeldPicture& HeldPicture::of(Engine& engine) {
    if (HeldPicture* held = engine.find<HeldPicture>()) return *held;
    return engine.install(std::make_unique<HeldPicture>());
}

std::shared_ptr<HeldPicture::Keeper> HeldPicture::attach(Keeper keep) {
    auto keeper = std::make_shared<Keeper>(std::move(keep));
    std::erase_if(keepers_, [](const std::weak_ptr<Keeper>& k) { return k.expired(); });
    keepers_.push_back(keeper);
    return keeper;
}

void HeldPicture::beforeLoad(Scene& leaving) {
    held_ = false;
    claimed_ = false;
    tint_ = Color{0.0f, 0.0f, 0.0f, 0.0f};
    // Every renderer keeps a picture of its own (a window may take offscreen pictures too).
    for (const std::weak_ptr<Keeper>& k : keepers_) {
        if (std::shared_ptr<Keeper> keep = k.lock(); keep && (*keep)(leaving)) held_ = true;
    }
    if (held_) ++pictures_;
}

void HeldPicture::cover(const Color& toward, float amount) {
    if (!held_) return;
    claimed_ = true;
    tint_ = Color{toward.r, toward.g, toward.b, std::clamp(amount, 0.0f, 1.0f)};
}

void HeldPicture::release() {
    held_ = false;
    tint_ = Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void HeldPicture::endOfFrame() {
    // The new scene's first frame has run: unclaimed, the picture would cover it for good.
    if (held_ && !claimed_) release();
}

std::uint64_t HeldPicture::shownState() const {
    if (!held_) return 0;
    std::uint32_t bits[4];
    std::memcpy(bits, &tint_, sizeof bits);
    std::uint64_t h = pictures_ * 0x9e3779b97f4a7c15ULL;
    for (std::uint32_t b : bits) h = (h ^ b) * 0xff51afd7ed558ccdULL;
    return h | 1;
}

}  // namespace tz::quarn::platform
