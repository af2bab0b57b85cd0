// The renderer's part in a held picture (held_picture.hpp): drawing the scene that is about
// to go into a picture of its own, and showing that picture over the frames after it.
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/held_picture.hpp"

namespace tz::quarn::platform {

bool GlRenderer::holdPicture(Scene& leaving) {
    if (!ready_ || holding_) return false;
    int width = drawnWidth_, height = drawnHeight_;
    if (width <= 0 || height <= 0) {
        width = leaving.engine().screen().width;
        height = leaving.engine().screen().height;
    }
    if (width <= 0 || height <= 0 || !held_.begin(width, height, multisampling_)) return false;
    // The picture is the frame as it would have been shown, without any picture held before it.
    holding_ = true;
    drawFrame(leaving, builder_.build(leaving, width, height, sceneScale(leaving.engine().screen().pixelRatio)), width,
              height);
    holding_ = false;
    held_.end();
    // The next frame is another scene's, whatever it looks like.
    lastPicture_ = 0;
    return held_.holds();
}

bool GlRenderer::drawHeldPicture(Scene& scene, int width, int height, FrameStats& stats) {
    if (holding_) return false;
    drawnWidth_ = width;
    drawnHeight_ = height;
    const HeldPicture* held = scene.engine().find<HeldPicture>();
    if (!held || !held->held()) {
        if (held_.holds()) held_.release();
        return false;
    }
    if (!held_.holds()) return false;
    current_ = nullptr;
    enableAttributes((1u << gl::kPosition) | (1u << gl::kUv));
    glViewport(0, 0, width, height);
    held_.draw(presentQuad_, held->tint());
    enableAttributes(0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    stats.drawCalls = 1;
    stats.triangles = 2;
    stats.sceneWidth = width;
    stats.sceneHeight = height;
    return true;
}

}  // namespace tz::quarn::platform
