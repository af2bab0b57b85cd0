/*
 * Builds the step-driven routines behind the WaitUtility factories. Each factory wraps its wait
 * and callback in one of three private classes and gives the caller ownership; nothing happens
 * until something calls step. State moves from kNotStarted through kWaiting to kFinished, and
 * kFinished is set before a callback runs, so a step made from inside the callback, or any later
 * one, just yields done.
 */
#include "framework/utility/wait_utility.hpp"

#include <utility>

#include "platform/core/engine.hpp"

namespace tz::quarn::framework::utility {

using platform::Time;
using platform::Yield;

bool WaitRoutine::Reset() {
    // Without a current engine there is no log to write to, so the refusal shows only in the
    // return value.
    if (platform::Engine* engine = platform::Engine::current()) engine->log().error("Routine Reset: not supported");
    return false;
}

namespace {

// The shape shared by every operation but the frame counter and the real-time wait: the
// first step yields the wait, the second runs the callback and finishes.
class TwoStepRoutine : public WaitRoutine {
public:
    TwoStepRoutine(std::function<Yield()> wait, std::function<void()> finish)
        : wait_(std::move(wait)), finish_(std::move(finish)) {}

    Yield step(const Time&) override {
        if (state_ == kNotStarted) {
            state_ = kWaiting;
            return wait_();
        }
        // The second step is taken as proof that the wait is over: neither the time nor the
        // condition is checked again here. Whoever drives the routine must not step it before the
        // yielded wait has ended.
        if (state_ == kWaiting) {
            state_ = kFinished;
            if (finish_) finish_();
        }
        return Yield::done();
    }

private:
    std::function<Yield()> wait_;
    std::function<void()> finish_;
};

class FrameCountRoutine : public WaitRoutine {
public:
    FrameCountRoutine(int frameCount, std::function<void()> callback)
        : frameCount_(frameCount), callback_(std::move(callback)) {}

    Yield step(const Time&) override {
        if (state_ == kFinished) return Yield::done();
        if (state_ == kNotStarted) {
            state_ = kWaiting;
            counted_ = 0;
        } else {
            // The first step only starts the count, so each later step stands for one next-frame
            // wait. With frameCount_ 2, step one yields at 0, step two yields at 1, and step three
            // reaches 2 and runs the callback.
            ++counted_;
        }
        if (counted_ >= frameCount_) {
            state_ = kFinished;
            if (callback_) callback_();
            return Yield::done();
        }
        return Yield::nextFrame();
    }

private:
    int frameCount_;
    int counted_ = 0;
    std::function<void()> callback_;
};

class RealTimeRoutine : public WaitRoutine {
public:
    explicit RealTimeRoutine(float delay) : delay_(delay) {}

    Yield step(const Time& time) override {
        if (state_ == kFinished) return Yield::done();
        if (state_ == kNotStarted) {
            state_ = kWaiting;
            // The deadline is taken at the first step, not at construction, so time spent before
            // the routine is started does not shorten the wait.
            end_ = time.realtimeSinceStartup + static_cast<double>(delay_);
        }
        if (time.realtimeSinceStartup < end_) return Yield::value(0);
        state_ = kFinished;
        return Yield::done();
    }

private:
    float delay_;
    double end_ = 0.0;
};

}  // namespace

std::unique_ptr<WaitRoutine> WaitUtility::WaitAndDo(float time, Action callback) {
    return std::make_unique<TwoStepRoutine>([time] { return Yield::seconds(time); }, std::move(callback));
}

std::unique_ptr<WaitRoutine> WaitUtility::WaitForEndOfFrame(Action callback) {
    return std::make_unique<TwoStepRoutine>([] { return Yield::endOfFrame(); }, std::move(callback));
}

std::unique_ptr<WaitRoutine> WaitUtility::WaitForEndOfNFrame(int frameCount, Action callback) {
    return std::make_unique<FrameCountRoutine>(frameCount, std::move(callback));
}

std::unique_ptr<WaitRoutine> WaitUtility::WaitUntil(Condition action, Action callback) {
    return std::make_unique<TwoStepRoutine>([action = std::move(action)] { return Yield::until(action); },
                                            std::move(callback));
}

std::unique_ptr<WaitRoutine> WaitUtility::WaitUntil(Condition action, std::function<void(Action)> callback,
                                                    Action nextCallback) {
    // The callback receives its own copy of next and may keep it after this routine is gone. With
    // an empty callback, next is dropped without being run.
    auto finish = [callback = std::move(callback), next = std::move(nextCallback)] {
        if (callback) callback(next);
    };
    return std::make_unique<TwoStepRoutine>([action = std::move(action)] { return Yield::until(action); },
                                            std::move(finish));
}

std::unique_ptr<WaitRoutine> WaitUtility::WaitForRealTime(float delay) {
    return std::make_unique<RealTimeRoutine>(delay);
}

}  // namespace tz::quarn::framework::utility
