/*
 * Runs a displayed number towards whatever its source returns. Each frame onFrame polls the
 * source, and a changed value opens a new count from the number on show, while countFrom opens one
 * from a given number. Both record a start, a target and a start time, from which onFrame works
 * out the number to show.
 */
#include "ui/counting_label.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/ui/label.hpp"

namespace tz::quarn::game {

// A duration of zero or less becomes a millisecond, so onFrame can divide by it.
CountingLabel::CountingLabel(platform::Ref<platform::Label> shown, platform::Ref<platform::Label> rule, Source value,
                             Format format, float seconds, float riseDelay, bool fromZeroOnShow)
    : shownLabel_(std::move(shown)), ruleLabel_(std::move(rule)), value_(std::move(value)), format_(std::move(format)),
      seconds_(std::max(seconds, 1e-3f)), riseDelay_(riseDelay), fromZeroOnShow_(fromZeroOnShow) {
    // Hidden from the start, so that whatever fades the screen in keeps it hidden.
    if (platform::Label* hidden = ruleLabel_.get()) {
        platform::Color c = hidden->color();
        c.a = 0.0f;
        hidden->setColor(c);
    }
}

void CountingLabel::onEnable() {
    if (fromZeroOnShow_) {
        countFrom(0);
        return;
    }
    target_ = shown_ = value_ ? value_() : 0;
    counting_ = false;
    started_ = true;
    show(shown_);
}

void CountingLabel::countFrom(std::int32_t from) {
    shown_ = from;
    from_ = from;
    target_ = value_ ? value_() : from;
    startTime_ = engine().time().time;
    counting_ = true;
    started_ = true;
    show(shown_);
}

void CountingLabel::onFrame() {
    if (!started_ || !value_) return;
    const std::int32_t value = value_();
    if (value != target_) {
        from_ = shown_;
        // A start time in the future is what delays a rise: the old number stays until then, while
        // a fall counts at once.
        startTime_ = engine().time().time + (value > target_ ? riseDelay_ : 0.0);
        target_ = value;
        counting_ = true;
    }
    if (!counting_) return;
    const double since = engine().time().time - startTime_;
    if (since < 0.0) return;
    const float t = std::clamp(static_cast<float>(since / seconds_), 0.0f, 1.0f);
    // Fast first, then slowing: from 0 to 100, half the time gives 0.75 and shows 75. The last
    // step shows the target itself, free of rounding.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    show(t >= 1.0f ? target_
                   : static_cast<std::int32_t>(std::lround(from_ + (static_cast<double>(target_) - from_) * eased)));
    if (t >= 1.0f) counting_ = false;
}

void CountingLabel::show(std::int32_t value) {
    shown_ = value;
    if (auto* label = shownLabel_.get()) label->setText(format_ ? format_(value) : std::to_string(value));
}

}  // namespace tz::quarn::game
