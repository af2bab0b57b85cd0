#pragma once
// Starts the analytics SDK when the scene first runs. It sits on a scene object of its own,
// apart from the manager tree, because nothing in the tree needs to know about it.
#include "platform/core/component.hpp"

namespace tz::quarn::game {

class AnalyticsStarter : public platform::Component {
protected:
    void onFirstFrame() override;
};

}  // namespace tz::quarn::game
