#pragma once
// Scene references that a component cannot work without. The scene sets them all; should
// one be missing, the component says which and carries on without it instead of crashing.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

template <class T>
T* required(const platform::Ref<T>& ref, const char* field, const platform::Component& owner) {
    T* object = ref.get();
    if (!object) owner.engine().log().error(std::string("[") + field + "] is not set in [" + owner.className() + "]");
    return object;
}

}  // namespace tz::quarn::game
