#pragma once
// A list of sprites kept on a scene object, for whatever picks one of them by index.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/image_graphic.hpp"

namespace tz::quarn::framework::utility {

class WrapperSprite : public platform::Component {
public:
    WrapperSprite() = default;
    explicit WrapperSprite(std::vector<platform::Sprite> sprites) : Sprites(std::move(sprites)) {}

    std::vector<platform::Sprite> Sprites;
};

}  // namespace tz::quarn::framework::utility
