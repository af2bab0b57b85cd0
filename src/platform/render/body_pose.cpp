#include "platform/render/body_pose.hpp"

#include <cmath>

namespace tz::quarn::platform {

namespace {
constexpr float kTau = 6.28318530718f;
}

Mat4 bodyPose(const std::string& state, double secondsInState) {
    const auto t = static_cast<float>(secondsInState < 0.0 ? 0.0 : secondsInState);
    Vec3 offset(0.0f);
    Vec3 scale(1.0f);
    float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;  // radians
    if (state == "Run") {
        float stride = std::sin(t * kTau * 2.5f);
        offset.y = 0.12f * std::fabs(stride);
        pitch = 0.18f;  // lean into the run
        roll = 0.06f * stride;
    } else if (state == "BackStep") {
        pitch = -0.2f;
        offset.y = 0.05f * std::fabs(std::sin(t * kTau * 3.0f));
    } else if (state == "Hit") {
        // A short squash that springs back over a third of a second.
        float k = std::exp(-t * 9.0f) * std::cos(t * kTau * 3.0f);
        scale = Vec3(1.0f + 0.2f * k, 1.0f - 0.25f * k, 1.0f + 0.2f * k);
    } else if (state == "Twerk") {
        float beat = std::sin(t * kTau * 2.0f);
        yaw = 0.5f * beat;
        offset.y = 0.1f * std::fabs(std::sin(t * kTau * 4.0f));
        roll = 0.12f * beat;
    } else {
        float breath = std::sin(t * kTau * 0.5f);
        scale = Vec3(1.0f - 0.01f * breath, 1.0f + 0.02f * breath, 1.0f - 0.01f * breath);
    }
    Mat4 m = glm::translate(Mat4(1.0f), offset);
    m = glm::rotate(m, yaw, Vec3(0, 1, 0));
    m = glm::rotate(m, pitch, Vec3(1, 0, 0));
    m = glm::rotate(m, roll, Vec3(0, 0, 1));
    return glm::scale(m, scale);
}

}  // namespace tz::quarn::platform
