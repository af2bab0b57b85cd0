#pragma once
// A routine: work spread over frames. Each call of step() does one piece and says what to
// wait for before the next one, or that the routine is done.
#include <functional>
#include <utility>

#include "platform/core/time.hpp"

namespace tz::quarn::platform {

class Yield {
public:
    enum class Kind {
        Done,        // the routine has finished
        NextFrame,   // nothing: step again on the next frame
        Value,       // a plain integer: treated like NextFrame
        Seconds,     // step again once this much game time has passed
        EndOfFrame,  // step again at the end of this frame, after drawing
        Until,       // step again on the first frame on which the condition holds
    };

    static Yield done() { return Yield(Kind::Done); }
    static Yield nextFrame() { return Yield(Kind::NextFrame); }
    static Yield value(int v) {
        Yield y(Kind::Value);
        y.value_ = v;
        return y;
    }
    static Yield seconds(float s) {
        Yield y(Kind::Seconds);
        y.seconds_ = s;
        return y;
    }
    static Yield endOfFrame() { return Yield(Kind::EndOfFrame); }
    // Tested once per frame; an empty condition counts as met.
    static Yield until(std::function<bool()> condition) {
        Yield y(Kind::Until);
        y.condition_ = std::move(condition);
        return y;
    }

    Kind kind() const { return kind_; }
    int intValue() const { return value_; }
    float waitSeconds() const { return seconds_; }
    bool conditionMet() const { return !condition_ || condition_(); }

private:
    explicit Yield(Kind kind) : kind_(kind) {}
    Kind kind_;
    int value_ = 0;
    float seconds_ = 0.0f;
    std::function<bool()> condition_;
};

class Routine {
public:
    virtual ~Routine() = default;
    // One piece of work. `time` is the engine's clock at this point of the frame.
    virtual Yield step(const Time& time) = 0;
};

}  // namespace tz::quarn::platform
