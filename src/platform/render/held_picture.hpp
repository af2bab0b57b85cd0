#pragma once
// The last picture of a scene that a load replaces, kept by the renderer so that the next
// scene begins under it. A load still happens on the frame it was asked for (the game's
// frames and digests know nothing of this): the picture lets the scene after it show the
// old one going, a fade out and then in, over its own first frames.
//
// The mechanism is the engine's: a renderer attaches a keeper, which draws the scene about
// to go into a picture of its own; the picture is shown over everything until it is let go.
// How it goes (what it fades to, how fast) is the game's: the new scene claims it on its
// first frame with cover() and sets the cover every frame after. A scene that does not
// claim it on its first frame never sees it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace tz::quarn::platform {

class HeldPicture : public EngineService {
public:
    // Draws `leaving` into the renderer's held picture; false when it cannot (no context).
    using Keeper = std::function<bool(Scene& leaving)>;

    // The engine's held picture, made on first use.
    static HeldPicture& of(Engine& engine);

    // A renderer's keeper, asked at every load for as long as the returned handle lives;
    // each renderer attached keeps a picture of its own.
    [[nodiscard]] std::shared_ptr<Keeper> attach(Keeper keep);

    // Whether a picture of the scene before this one is held: shown over the whole screen
    // (as it was, until the first cover()) until it is let go.
    bool held() const { return held_; }
    // Shows the picture gone `amount` (0 to 1) of the way to the colour `toward`.
    void cover(const Color& toward, float amount);
    // Lets the picture go: the scene shows.
    void release();

    // What the renderer mixes into the picture: the colour and, in alpha, how much.
    const Color& tint() const { return tint_; }
    // Changes whenever what is shown of the picture does: part of what a frame draws.
    std::uint64_t shownState() const;

    void beforeLoad(Scene& leaving) override;
    void endOfFrame() override;

private:
    std::vector<std::weak_ptr<Keeper>> keepers_;
    Color tint_{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t pictures_ = 0;  // how many were held so far
    bool held_ = false;
    bool claimed_ = false;
};

}  // namespace tz::quarn::platform
