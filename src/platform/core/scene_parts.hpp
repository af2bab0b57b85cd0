#pragma once
// How a scene object gets the parts its builder made for it (buttons, labels, effects,
// other objects' components): the class lists them as the fields of a plain struct and
// derives from WithParts of it, so the parts are the class's own fields, under their own
// names, and the builder hands them over in one aggregate:
//
//     struct SuccessViewParts { Ref<Button> _nextLevelButton; Ref<Label> LevelMoneyText; ... };
//     class SuccessView : public BaseView, public WithParts<SuccessViewParts> { ... };
//     view.setParts({nextButton, moneyLabel, panel});
//
// Nothing is copied field by field and no getter repeats a field.
#include <utility>

namespace tz::quarn::platform {

template <class P>
class WithParts : public P {
public:
    using Parts = P;

    // Replaces every part at once.
    void setParts(P parts) { static_cast<P&>(*this) = std::move(parts); }
    const P& parts() const { return *this; }
};

}  // namespace tz::quarn::platform
