#pragma once
// An on/off control. A tap flips it; listeners hear the new state. Derived controls give
// it their own look by overriding refreshLook(), which runs whenever the state may show
// differently: when the toggle is enabled and whenever its state is set or flipped.
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/listeners.hpp"
#include "platform/ui/ui_control.hpp"

namespace tz::quarn::platform {

class Toggle : public UiControl {
public:
    explicit Toggle(bool isOn = true) : isOn_(isOn) {}

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes; refreshes the look either way.
    void setIsOn(bool on);
    // For restoring a saved state without answering it.
    void setIsOnWithoutNotify(bool on);
    Listeners<bool>& onValueChanged() { return onValueChanged_; }

    // The check mark, shown while on, and the background the toggle sits on. Either may
    // be unset; they read as empty once their objects are destroyed.
    Image* graphic() const { return graphic_.get(); }
    void setGraphic(Image* image) { graphic_ = image ? image->ref<Image>() : Ref<Image>(); }
    Image* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Image* image) { targetGraphic_ = image ? image->ref<Image>() : Ref<Image>(); }

protected:
    void onEnable() override { refreshLook(); }
    // A tap flips the state.
    void onPointerClick() override { setIsOn(!isOn_); }
    // The plain toggle draws its check mark only while on.
    virtual void refreshLook();

private:
    bool isOn_;
    Listeners<bool> onValueChanged_;
    Ref<Image> graphic_;
    Ref<Image> targetGraphic_;
};

}  // namespace tz::quarn::platform
