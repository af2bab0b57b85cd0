#pragma once
// The procedural motion of animated bodies: an animator's current state and the game time
// spent in it become an offset, a turn and a squash of the figure, applied about the
// animator's object (a figure's feet), in that object's units, to every skinned body below
// it. Game time stops while the game is paused, and so does every pose. Content gives
// each state its motion; the renderer only asks for the pose of a state.
#include <string>

#include "platform/core/math.hpp"

namespace tz::quarn::platform {

// A body's pose after `secondsInState` (0 or more) in its state.
using BodyPoseFunction = Mat4 (*)(float secondsInState);

// Gives `state` this motion, in place of any it had.
void addBodyPose(const std::string& state, BodyPoseFunction pose);
// The motion of every state without one of its own (and of bodies without an animator).
void setRestingBodyPose(BodyPoseFunction pose);

// The pose of `state`; the resting pose for any other state, or none (identity) while
// nothing is registered.
Mat4 bodyPose(const std::string& state, double secondsInState);

}  // namespace tz::quarn::platform
