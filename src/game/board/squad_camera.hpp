#pragma once
// The view the player sees, on the camera that the player manager moves. That camera (the
// rig) stays exactly where the run's rules put it, at its height, in the middle lane and at
// its distance behind the front unit; the view is a child of it that, once the run has
// started, pulls straight back along the track and tilts and widens so that a full squad
// of fifteen, every lane and all three rows, stays on the screen, however tall and narrow
// the screen. On the board it is the rig's own point and angle, framing the board.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace tz::quarn::game {

class PlayerManager;

// How the view is set for a phase: its pull-back behind the rig along the track, its
// downward pitch and its vertical field of view.
struct CameraShot {
    float pullBack = 0.0f;
    float pitchDegrees = 0.0f;
    float fieldOfView = 0.0f;
};

// The board's framing: the rig's own point, looking down at the board.
CameraShot boardShot();
// The run's framing on a screen of this aspect (width / height): the least pull-back that
// keeps every lane and row of a full squad in view.
CameraShot runShot(float aspect);

class SquadCamera : public platform::Component {
public:
    void setPlayerManager(platform::Ref<PlayerManager> players) { players_ = std::move(players); }
    // 0 on the board, 1 once the view has settled behind the running squad.
    float runBlend() const { return blend_; }

protected:
    void onFirstFrame() override;
    void onLateFrame() override;

private:
    void frame();

    platform::Ref<PlayerManager> players_;
    float blend_ = 0.0f;
};

}  // namespace tz::quarn::game
