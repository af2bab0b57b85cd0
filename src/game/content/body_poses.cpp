#include "game/content/body_poses.hpp"

#include <cmath>

#include "game/content/animations.hpp"
#include "platform/render/body_pose.hpp"

namespace tz::quarn::game {

namespace {

using platform::Mat4;
using platform::Vec3;

constexpr float kTau = 6.28318530718f;

Mat4 pose(const Vec3& offset, float pitch, float yaw, float roll, const Vec3& scale) {
    Mat4 m = glm::translate(Mat4(1.0f), offset);
    m = glm::rotate(m, yaw, Vec3(0, 1, 0));
    m = glm::rotate(m, pitch, Vec3(1, 0, 0));
    m = glm::rotate(m, roll, Vec3(0, 0, 1));
    return glm::scale(m, scale);
}

Mat4 run(float t) {
    float stride = std::sin(t * kTau * 2.5f);
    // Lean into the run.
    return pose(Vec3(0.0f, 0.12f * std::fabs(stride), 0.0f), 0.18f, 0.0f, 0.06f * stride, Vec3(1.0f));
}

Mat4 backStep(float t) {
    return pose(Vec3(0.0f, 0.05f * std::fabs(std::sin(t * kTau * 3.0f)), 0.0f), -0.2f, 0.0f, 0.0f, Vec3(1.0f));
}

// A short squash that springs back over a third of a second.
Mat4 hit(float t) {
    float k = std::exp(-t * 9.0f) * std::cos(t * kTau * 3.0f);
    return pose(Vec3(0.0f), 0.0f, 0.0f, 0.0f, Vec3(1.0f + 0.2f * k, 1.0f - 0.25f * k, 1.0f + 0.2f * k));
}

Mat4 twerk(float t) {
    float beat = std::sin(t * kTau * 2.0f);
    return pose(Vec3(0.0f, 0.1f * std::fabs(std::sin(t * kTau * 4.0f)), 0.0f), 0.0f, 0.5f * beat, 0.12f * beat,
                Vec3(1.0f));
}

// Standing still with a slow breathing motion.
Mat4 breathe(float t) {
    float breath = std::sin(t * kTau * 0.5f);
    return pose(Vec3(0.0f), 0.0f, 0.0f, 0.0f, Vec3(1.0f - 0.01f * breath, 1.0f + 0.02f * breath, 1.0f - 0.01f * breath));
}

}  // namespace

void registerBodyPoses() {
    platform::addBodyPose(animations::kRun, run);
    platform::addBodyPose(animations::kBackStep, backStep);
    platform::addBodyPose(animations::kHit, hit);
    platform::addBodyPose(animations::kTwerk, twerk);
    platform::setRestingBodyPose(breathe);
}

}  // namespace tz::quarn::game
