/*
 * Ties each reporter's place in the scene's input system to its enabled state.
 */
#include "platform/input/finger_reporters.hpp"

#include "platform/core/scene.hpp"
#include "platform/input/input_system.hpp"

namespace tz::quarn::platform {

void FingerDownReporter::onEnable() { scene().system<InputSystem>().addDownReporter(*this); }
void FingerDownReporter::onDisable() {
    // Looked up with findSystem(), whose null result is accepted: with no input system there is no
    // list to leave.
    if (auto* input = scene().findSystem<InputSystem>()) input->removeDownReporter(*this);
}

void FingerUpReporter::onEnable() { scene().system<InputSystem>().addUpReporter(*this); }
void FingerUpReporter::onDisable() {
    if (auto* input = scene().findSystem<InputSystem>()) input->removeUpReporter(*this);
}

}  // namespace tz::quarn::platform
