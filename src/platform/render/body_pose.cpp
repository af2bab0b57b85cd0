#include "platform/render/body_pose.hpp"

#include <utility>
#include <vector>

namespace tz::quarn::platform {

namespace {

// A handful of states, looked up for every animated body every frame: a short list beats
// a map here.
struct BodyPoses {
    std::vector<std::pair<std::string, BodyPoseFunction>> byState;
    BodyPoseFunction resting = nullptr;
};

BodyPoses& registered() {
    static BodyPoses poses;
    return poses;
}

}  // namespace

void addBodyPose(const std::string& state, BodyPoseFunction pose) {
    for (auto& [name, function] : registered().byState) {
        if (name == state) {
            function = pose;
            return;
        }
    }
    registered().byState.emplace_back(state, pose);
}

void setRestingBodyPose(BodyPoseFunction pose) { registered().resting = pose; }

Mat4 bodyPose(const std::string& state, double secondsInState) {
    const auto t = static_cast<float>(secondsInState < 0.0 ? 0.0 : secondsInState);
    const BodyPoses& poses = registered();
    for (const auto& [name, function] : poses.byState) {
        if (name == state) return function(t);
    }
    return poses.resting ? poses.resting(t) : Mat4(1.0f);
}

}  // namespace tz::quarn::platform
