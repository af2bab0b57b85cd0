#include "game/content/body_poses.hpp"

#include <cmath>

#include "game/content/animations.hpp"
#include "platform/render/body_pose.hpp"

namespace tz::quarn::game {

namespace {

using platform::Mat4;
using platform::Vec3;

constexpr float kTau = 6.28318530718f;
// Steps a second of the run: each is a bounce off one foot.
constexpr float kStridesPerSecond = 2.6f;

// About the feet: lifted by `offset`, turned by yaw, then pitch (a lean forward is
// positive) and roll, and scaled.
Mat4 pose(const Vec3& offset, float pitch, float yaw, float roll, const Vec3& scale) {
    Mat4 m = glm::translate(Mat4(1.0f), offset);
    m = glm::rotate(m, yaw, Vec3(0, 1, 0));
    m = glm::rotate(m, pitch, Vec3(1, 0, 0));
    m = glm::rotate(m, roll, Vec3(0, 0, 1));
    return glm::scale(m, scale);
}

// A squash that keeps the volume: shorter and wider by `amount`, or taller and thinner
// when it is negative.
Vec3 squash(float amount) { return Vec3(1.0f + amount * 0.7f, 1.0f - amount, 1.0f + amount * 0.7f); }

// Bounding from foot to foot: up in the air between the steps, a little squashed as each
// foot comes down, swaying onto the foot that carries, leaning into the run.
Mat4 run(float t) {
    const float phase = t * kStridesPerSecond * kTau * 0.5f;
    const float sway = std::sin(phase);            // -1 on one foot, +1 on the other
    const float air = std::fabs(std::sin(phase));  // 0 as a foot lands, 1 between the steps
    const float landing = 1.0f - air;
    return pose(Vec3(0.03f * sway, 0.11f * air, 0.0f), 0.2f, 0.1f * sway, -0.14f * sway,
                squash(0.09f * landing * landing - 0.04f * air));
}

Mat4 backStep(float t) {
    const float bob = std::fabs(std::sin(t * kTau * 3.0f));
    return pose(Vec3(0.0f, 0.06f * bob, 0.0f), -0.22f, 0.0f, 0.0f, squash(0.05f * (1.0f - bob)));
}

// A short squash that springs back over a third of a second.
Mat4 hit(float t) {
    const float k = std::exp(-t * 9.0f) * std::cos(t * kTau * 3.0f);
    return pose(Vec3(0.0f), 0.0f, 0.0f, 0.0f, squash(0.25f * k));
}

Mat4 twerk(float t) {
    const float beat = std::sin(t * kTau * 2.0f);
    return pose(Vec3(0.0f, 0.1f * std::fabs(std::sin(t * kTau * 4.0f)), 0.0f), 0.0f, 0.5f * beat, 0.12f * beat,
                Vec3(1.0f));
}

// Standing still with a slow breathing motion.
Mat4 breathe(float t) {
    const float breath = std::sin(t * kTau * 0.5f);
    return pose(Vec3(0.0f), 0.0f, 0.0f, 0.0f, Vec3(1.0f - 0.01f * breath, 1.0f + 0.02f * breath, 1.0f - 0.01f * breath));
}

// Arriving on the board: squashed flat as it lands, stretched up as it springs back, then
// settling into breathing within half a second.
Mat4 land(float t) {
    const float spring = std::exp(-t * 7.0f) * std::cos(t * kTau * 2.6f);
    return breathe(t) * pose(Vec3(0.0f), 0.0f, 0.0f, 0.0f, squash(0.3f * spring));
}

}  // namespace

void registerBodyPoses() {
    platform::addBodyPose(animations::kRun, run);
    platform::addBodyPose(animations::kBackStep, backStep);
    platform::addBodyPose(animations::kHit, hit);
    platform::addBodyPose(animations::kTwerk, twerk);
    platform::addBodyPose(animations::kLand, land);
    platform::setRestingBodyPose(breathe);
}

}  // namespace tz::quarn::game
