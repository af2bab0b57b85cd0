#pragma once
// Version labels: on the first active frame they write the application's version into the
// text on their own scene object. AppVersionText fills a screen label ("V 1.0.0");
// AppVersionRichText fills whichever text its object carries, screen or world ("v 1.0.0").
#include "platform/core/component.hpp"

namespace tz::quarn::framework::utility {

class AppVersionText : public platform::Component {
protected:
    void onFirstFrame() override;
};

class AppVersionRichText : public platform::Component {
protected:
    void onFirstFrame() override;
};

}  // namespace tz::quarn::framework::utility
