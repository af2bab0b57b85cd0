#pragma once
// The pool sizes the application asks for at start-up. They live in an engine service so
// that every scene load builds its tween system with the same capacity.
#include "platform/core/engine.hpp"

namespace tz::quarn::platform {

class TweenSettings : public EngineService {
public:
    static constexpr int kDefaultTweens = 256;
    static constexpr int kDefaultSequences = 64;

    int tweenCapacity = kDefaultTweens;
    int sequenceCapacity = kDefaultSequences;

    // The engine's settings, installed with the defaults on first use.
    static TweenSettings& of(Engine& engine) {
        if (TweenSettings* s = engine.find<TweenSettings>()) return *s;
        return engine.install(std::make_unique<TweenSettings>());
    }
};

}  // namespace tz::quarn::platform
