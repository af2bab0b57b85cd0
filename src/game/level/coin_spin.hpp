#pragma once
// Turns a coin about the vertical, standing on its edge, by game time: a look only, the
// pickup's trigger sits on the parent and does not turn.
#include "platform/core/component.hpp"

namespace tz::quarn::game {

class CoinSpin : public platform::Component {
public:
    float phase = 0.0f;

protected:
    void onFrame() override;
    void onFirstFrame() override { onFrame(); }

private:
    static constexpr float kTurnsPerSecond = 0.6f;
};

}  // namespace tz::quarn::game
