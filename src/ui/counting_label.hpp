#pragma once
// A number that counts to its value instead of jumping: the wallet after a coin, the level's
// money on the success panel. What is counted is presentation: the rule's own label keeps
// the exact text (the driver and the tests read it) and is drawn see-through under this one,
// which shows the count and settles on the same text. It runs on game time, so a pause holds
// the count where it is.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::platform {
class Label;
}

namespace tz::quarn::game {

class CountingLabel : public platform::Component {
public:
    using Source = std::function<std::int32_t()>;
    using Format = std::function<std::string(std::int32_t)>;

    // `shown` draws the count; `rule` is the label the rules write, hidden from sight but
    // kept; `value` says what the count goes to, `format` how a number reads.
    // A rise waits `riseDelay` seconds before it counts (the coin is still on its way); with
    // `fromZeroOnShow` the count starts again from 0 each time the label is switched on.
    CountingLabel(platform::Ref<platform::Label> shown, platform::Ref<platform::Label> rule, Source value,
                  Format format, float seconds, float riseDelay = 0.0f, bool fromZeroOnShow = false);

    // Counts from `from` to the value from now on (the success panel's count from 0).
    void countFrom(std::int32_t from);
    std::int32_t shownValue() const { return shown_; }
    bool counting() const { return counting_; }

protected:
    void onEnable() override;
    void onFrame() override;

private:
    void show(std::int32_t value);

    platform::Ref<platform::Label> shownLabel_, ruleLabel_;
    Source value_;
    Format format_;
    float seconds_, riseDelay_;
    bool fromZeroOnShow_;
    std::int32_t shown_ = 0, from_ = 0, target_ = 0;
    double startTime_ = 0.0;
    bool counting_ = false, started_ = false;
};

}  // namespace tz::quarn::game
