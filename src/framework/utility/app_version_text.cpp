#include "framework/utility/app_version_text.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/text_graphic.hpp"

namespace tz::quarn::framework::utility {
namespace {

// A missing label is a scene fault: say so instead of failing on the empty text.
template <class TText>
void writeVersion(platform::Component& self, const char* prefix) {
    TText* text = self.gameObject().getComponent<TText>();
    if (!text) {
        self.engine().log().error("[" + self.className() + "] no text on \"" + self.gameObject().name() + "\"");
        return;
    }
    text->setText(prefix + self.engine().version());
}

}  // namespace

void AppVersionText::onFirstFrame() { writeVersion<platform::Label>(*this, "V "); }

void AppVersionRichText::onFirstFrame() { writeVersion<platform::TextGraphic>(*this, "v "); }

}  // namespace tz::quarn::framework::utility
