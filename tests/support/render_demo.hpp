#pragma once
// A stand-in for a run frame, built from engine parts and the game's looks (palettes,
// sprites, poses) without the game's rules: a track, a squad of fifteen running bodies
// with level colours, labels and badges, hazards, coins, a confetti burst and the
// board-phase screen's kind of UI. Pictures, tests and the frame-time benchmark draw it;
// it proves the whole drawing path without the game scene.
namespace tz::quarn::platform {

class Scene;

inline constexpr const char* kRenderDemoScene = "RenderDemo";

void buildRenderDemo(Scene& scene);

}  // namespace tz::quarn::platform
