#include "platform/render/gl/gl_renderer.hpp"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/net/local_files.hpp"
#include "platform/render/gl/gl_shaders.hpp"

namespace tz::quarn::platform {

namespace {
constexpr const char* kUiFontPath = "fonts/ui.ttf";
}

std::string loadUiFont(Log& log) {
    std::string why;
    std::optional<std::string> path = assetPath(kUiFontPath, &why);
    std::optional<std::string> bytes = path ? readWholeFile(*path, &why, TextFont::kMaxFileBytes) : std::nullopt;
    if (!bytes) {
        log.warning(std::string("The UI font ") + kUiFontPath + " could not be read (" + why + "); text is not drawn");
        return {};
    }
    return *bytes;
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool GlRenderer::init(const std::string& fontBytes, Log& log, std::string& error) {
    ready_ = false;
    std::string fontError;
    if (!atlas_.build(fontBytes, fontError) && !fontBytes.empty()) {
        log.warning("The UI font could not be used (" + fontError + "); text is not drawn");
    }
    if (!textured_.build(gl::kFragmentShader, error) || !solid_.build(gl::kSolidFragmentShader, error)) return false;

    const AlphaImage& image = atlas_.image();
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.width, image.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!vertexBuffer_) glGenBuffers(1, &vertexBuffer_);
    if (!indexBuffer_) glGenBuffers(1, &indexBuffer_);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    ready_ = true;
    return true;
}

FrameStats GlRenderer::draw(Scene& scene, int width, int height) {
    FrameStats stats;
    if (!ready_ || width <= 0 || height <= 0) return stats;
    const FrameGeometry& frame = builder_.build(scene, width, height);

    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint a : {gl::kPosition, gl::kNormal, gl::kUv, gl::kColor}) glEnableVertexAttribArray(a);
    // The canvas keeps alpha at 1: blending weighs colour only, so screenshots and the
    // browser page do not show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    for (std::size_t p = 0; p < kPassCount; ++p) {
        const auto pass = static_cast<DrawPass>(p);
        if (pass != DrawPass::Overlay && !frame.hasCamera) continue;
        const Mat4& toClip = pass == DrawPass::Overlay ? frame.screenToClip : frame.worldToClip;
        use(pass == DrawPass::Opaque ? solid_ : textured_, frame, toClip);
        switch (pass) {
            case DrawPass::Opaque:
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                glDepthMask(GL_TRUE);
                glDisable(GL_BLEND);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(frame.frontFaceCounterClockwise ? GL_CCW : GL_CW);
                break;
            case DrawPass::Transparent:
                glEnable(GL_DEPTH_TEST);
                glDepthMask(GL_FALSE);
                glEnable(GL_BLEND);
                glDisable(GL_CULL_FACE);
                break;
            case DrawPass::Overlay:
                glDisable(GL_DEPTH_TEST);
                glDepthMask(GL_FALSE);
                glEnable(GL_BLEND);
                glDisable(GL_CULL_FACE);
                break;
        }
        for (std::size_t i = 0; i < frame.used[p]; ++i) {
            const DrawBatch& batch = frame.batches[p][i];
            if (batch.empty()) continue;
            drawBatch(batch);
            ++stats.drawCalls;
            stats.triangles += batch.indices.size() / 3;
        }
    }
    for (GLuint a : {gl::kPosition, gl::kNormal, gl::kUv, gl::kColor}) glDisableVertexAttribArray(a);
    glDepthMask(GL_TRUE);
    return stats;
}

bool GlRenderer::Shader::build(const char* fragmentSource, std::string& error) {
    if (!program.build(gl::kVertexShader, fragmentSource, error)) return false;
    toClip = program.uniform("u_toClip");
    towardLight = program.uniform("u_towardLight");
    light = program.uniform("u_light");
    atlas = program.uniform("u_atlas");
    return true;
}

void GlRenderer::use(const Shader& shader, const FrameGeometry& frame, const Mat4& toClip) {
    glUseProgram(shader.program.id());
    if (shader.atlas >= 0) glUniform1i(shader.atlas, 0);
    glUniform3f(shader.towardLight, frame.towardLight.x, frame.towardLight.y, frame.towardLight.z);
    glUniform2f(shader.light, frame.ambient, frame.diffuse);
    glUniformMatrix4fv(shader.toClip, 1, GL_FALSE, glm::value_ptr(toClip));
}

void GlRenderer::drawBatch(const DrawBatch& batch) {
    // Fresh storage every draw: the driver need not wait for the previous batch to finish
    // reading the buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(DrawVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint16_t)),
                 batch.indices.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, position)));
    glVertexAttribPointer(gl::kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, normal)));
    glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, uv)));
    glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(DrawVertex, color)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace tz::quarn::platform
