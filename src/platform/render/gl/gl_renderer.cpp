/*
 * Turns a scene into GL ES 2 calls, from compiling the programs to the last quad of a frame.
 * Set-up runs from beginInit() to finishGpuResources(), and only its success sets ready_, without
 * which both draw entries do nothing. A frame goes from the builder's geometry through
 * drawFrame(): stream buffers are filled first, then come backdrop, world, the stretch to full
 * size where a smaller target was used, and the overlay. The steps share a small shadow of GL
 * state, current_ for the program and enabled_ for the attribute arrays, so program and array
 * changes must go through the methods that keep it true.
 */
#include "platform/render/gl/gl_renderer.hpp"

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/net/asset_folder.hpp"
#include "platform/net/local_files.hpp"
#include "platform/render/gl/gl_shaders.hpp"
#include "platform/render/held_picture.hpp"
#include "platform/render/meshes.hpp"

namespace tz::quarn::platform {

namespace {

constexpr const char* kUiFontPath = "fonts/ui.ttf";

// A mesh vertex as the GPU keeps it: what the lighting needs, no more.
struct GpuVertex {
    Vec3 position;
    Vec3 normal;
};

// One bit per attribute slot, the form enableAttributes() compares: kRow0 is slot 4, so its bit is
// 16, and the quads' three slots 0, 2 and 3 make the mask 13.
constexpr unsigned bit(GLuint attribute) { return 1u << attribute; }
constexpr unsigned kInstanceAttributes = bit(gl::kRow0) | bit(gl::kRow1) | bit(gl::kRow2) | bit(gl::kTint);
constexpr unsigned kMeshAttributes = bit(gl::kPosition) | bit(gl::kNormal);
constexpr unsigned kQuadAttributes = bit(gl::kPosition) | bit(gl::kUv) | bit(gl::kColor);
// Slots 0 to 7, which is also the least number of vertex attributes GL ES 2 promises, so a ninth
// slot could fail on some devices.
constexpr GLuint kAttributeCount = 8;

// While a buffer is bound, GL reads the pointer argument of its attribute calls as a byte offset
// into that buffer; this makes the cast in one place.
const void* at(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

// Finding the path and reading the file both report into `why`, so the one warning covers either
// failure. The empty string returned then makes bakeAtlasFont() stay silent instead of warning a
// second time.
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

// Makes GL delete calls, so the context that owns the names must still be current here.
GlRenderer::~GlRenderer() { deleteGpuResources(); }

bool GlRenderer::init(const std::string& fontBytes, Log& log, std::string& error, gl::ProcLoader loader) {
    beginInit(log, loader);
    // Each call draws a few shapes and says whether more are left, so the loop needs no body. The
    // font may only follow once this has come to false.
    while (drawAtlasShapes()) {
    }
    bakeAtlasFont(fontBytes, log);
    return finishInit(error);
}

// Can be run again on the same context: whatever an earlier start made is deleted before the new
// programs begin. It also sets useInstancing_ back to what the context offers, undoing an earlier
// setInstancing(false).
void GlRenderer::beginInit(Log& log, gl::ProcLoader loader) {
    instancing_ = gl::findInstancing(loader);
    multisampling_ = gl::findMultisampling(loader);
    useInstancing_ = instancing_.available();
    if (!useInstancing_) log.info("The GL context cannot draw instances; meshes are drawn one by one");
    deleteGpuResources();
    beginShaders();
}

bool GlRenderer::drawAtlasShapes() { return atlas_.drawShapesFirst(); }

void GlRenderer::bakeAtlasFont(const std::string& fontBytes, Log& log) {
    std::string fontError;
    // The atlas is built even without font bytes; only the warning is held back then, because
    // loadUiFont() has already given one.
    if (!atlas_.build(fontBytes, fontError) && !fontBytes.empty()) {
        log.warning("The UI font could not be used (" + fontError + "); text is not drawn");
    }
}

bool GlRenderer::finishInit(std::string& error) { return finishGpuResources(error); }

bool GlRenderer::rebuildGpuResources(std::string& error) {
    // Has to come before anything new is made, since it zeroes the names and the mesh cache. The
    // entry points found by beginInit() are kept and not looked up again.
    forgetGpuResources();
    // Whatever the old context left pending belongs to it.
    while (glGetError() != GL_NO_ERROR) {
    }
    return createGpuResources(error);
}

bool GlRenderer::createGpuResources(std::string& error) {
    beginShaders();
    return finishGpuResources(error);
}

// Three of the five programs share the mesh fragment shader and differ in their vertex shader
// alone. Drawing is off from here until finishGpuResources() succeeds.
void GlRenderer::beginShaders() {
    ready_ = false;
    meshShader_.program.begin(gl::kMeshVertexShader, gl::kMeshFragmentShader);
    quadShader_.program.begin(gl::kQuadVertexShader, gl::kQuadFragmentShader);
    backdropShader_.program.begin(gl::kBackdropVertexShader, gl::kMeshFragmentShader);
    shadowShader_.program.begin(gl::kShadowVertexShader, gl::kMeshFragmentShader);
    presentShader_.program.begin(gl::kPresentVertexShader, gl::kPresentFragmentShader);
}

bool GlRenderer::finishGpuResources(std::string& error) {
    ready_ = false;
    // The remembered picture, program and arrays describe GL state from before the set-up. Kept,
    // they could make a later draw skip a call that the new objects need.
    lastPicture_ = 0;
    current_ = nullptr;
    enabled_ = 0;
    // Asked in one go, after the driver had them all to work on.
    if (!meshShader_.finish(error) || !quadShader_.finish(error) || !backdropShader_.finish(error) ||
        !shadowShader_.finish(error) || !presentShader_.finish(error)) {
        return false;
    }

    // The atlas is copied to the GPU here, so shapes and font must be drawn before this point;
    // later changes to the image would not reach the texture.
    const AlphaImage& image = atlas_.image();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The rows are one byte a pixel with no padding. At GL's default alignment of 4, a row 5
    // pixels wide would be read as 8 bytes and every later row would slide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.width, image.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // The default minifying filter expects mipmaps, and none are made, so without this the texture
    // would count as incomplete. Clamping is likewise required by GL ES 2 when a side is not a
    // power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Every quad is the triangles (0 1 3) and (0 3 2) of its four corners, so one index
    // list serves every run of quads.
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(FrameGeometry::kMaxQuadsPerDraw) * 6);
    for (std::size_t q = 0; q < FrameGeometry::kMaxQuadsPerDraw; ++q) {
        constexpr std::uint16_t kCorners[] = {0, 1, 3, 0, 3, 2};
        // The indices are 16 bits wide, so kMaxQuadsPerDraw may be 16384 at most: the last quad
        // then starts at 65532 and ends at 65535. One more would wrap round to vertex 0.
        const auto b = static_cast<std::uint16_t>(q * 4);
        // Quad 2 starts at vertex 8 and so gets 8 9 11 and 8 11 10.
        for (std::size_t i = 0; i < 6; ++i) indices[q * 6 + i] = static_cast<std::uint16_t>(b + kCorners[i]);
    }
    glGenBuffers(1, &quadIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // The framebuffer's corners in clip space with the scene texture's: a strip of two triangles.
    const float corners[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
    glGenBuffers(1, &presentQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, presentQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // The two stream buffers get only a name here; their storage comes with the first reserve().
    glGenBuffers(1, &instanceBuffer_.name);
    glGenBuffers(1, &quadBuffer_.name);
    // Makes the GL side agree with the enabled_ of 0 set above, since enableAttributes() touches
    // only the slots whose bit differs.
    for (GLuint a = 0; a < kAttributeCount; ++a) glDisableVertexAttribArray(a);
    // A divisor of 1 moves these slots on once per instance instead of once per vertex. It is set
    // whenever the context can instance, not only when instancing is on, so setInstancing() can
    // switch later without touching GL. Quads never enable these slots, so the setting can stay.
    if (instancing_.available()) {
        for (GLuint a : {gl::kRow0, gl::kRow1, gl::kRow2, gl::kTint}) instancing_.divisor(a, 1);
    }
    // GL keeps an error until it is asked for, so this one question covers all the calls above.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    ready_ = true;
    return true;
}

void GlRenderer::forgetGpuResources() {
    meshShader_.program.forget();
    quadShader_.program.forget();
    backdropShader_.program.forget();
    shadowShader_.program.forget();
    presentShader_.program.forget();
    sceneTarget_.forget();
    held_.forget();
    texture_ = quadIndices_ = presentQuad_ = 0;
    // The capacity must go back to 0 together with the name: with the old capacity, reserve()
    // would take the new buffer for large enough and never give it storage.
    instanceBuffer_ = StreamBuffer{};
    quadBuffer_ = StreamBuffer{};
    // With the cache empty, gpuMesh() uploads each mesh again the next time it is drawn.
    meshes_.clear();
    ready_ = false;
}

// Deletes first and forgets last, because forgetting zeroes the very names the deletes need. After
// that a second call finds nothing left to delete.
void GlRenderer::deleteGpuResources() {
    if (texture_) glDeleteTextures(1, &texture_);
    sceneTarget_.release();
    held_.release(true);
    for (GLuint* b : {&quadIndices_, &instanceBuffer_.name, &quadBuffer_.name, &presentQuad_}) {
        if (*b) glDeleteBuffers(1, b);
    }
    for (const GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    meshShader_.program.release();
    quadShader_.program.release();
    backdropShader_.program.release();
    shadowShader_.program.release();
    presentShader_.program.release();
    forgetGpuResources();
}

// Looks a mesh up by its address, so a mesh must stay where it is and keep its contents once
// drawn; a change made in place would not reach the GPU. The reference points into a vector that
// the next new mesh may move, so it must not be held across another call.
const GlRenderer::GpuMesh& GlRenderer::gpuMesh(const MeshData& mesh) {
    for (const GpuMesh& m : meshes_) {
        if (m.mesh == &mesh) return m;
    }
    // First use: the mesh goes to the GPU once and stays, each corner once.
    const MeshData gpuForm = meshes::welded(mesh);
    std::vector<GpuVertex> vertices;
    vertices.reserve(gpuForm.vertices.size());
    for (const MeshVertex& v : gpuForm.vertices) vertices.push_back({v.position, v.normal});
    GpuMesh m;
    m.mesh = &mesh;
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuForm.indices.size() * sizeof(std::uint16_t)),
                 gpuForm.indices.data(), GL_STATIC_DRAW);
    meshes_.push_back(m);
    return meshes_.back();
}

// Binds the buffer even when it need not grow, which upload() and the attribute pointers rely on.
void GlRenderer::StreamBuffer::reserve(GLenum target, std::size_t bytes) {
    glBindBuffer(target, name);
    if (bytes <= capacity) return;
    // Doubling keeps reallocations rare: a first frame of 10000 bytes goes 4096, 8192, 16384, and
    // a later one of 12000 then fits.
    std::size_t grown = capacity ? capacity : 4096;
    while (grown < bytes) grown *= 2;
    // New storage drops the old contents, so the whole size has to be reserved before the first
    // upload of a frame.
    glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_DYNAMIC_DRAW);
    capacity = grown;
}

// Writes into whichever buffer is bound to `target`, so reserve() comes first, and offset plus
// bytes must stay within what it was asked for.
void GlRenderer::StreamBuffer::upload(GLenum target, const void* data, std::size_t bytes, std::size_t offset) {
    if (bytes == 0) return;
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

namespace {

// A 64-bit digest of raw bytes, eight at a time: quick over the tens of kilobytes of a frame.
struct Digest {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    void add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t w = 0;
            // Copied instead of read through a cast pointer, because the data need not be aligned
            // to eight bytes.
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        // The last word starts from the length and takes in the leftover bytes: for 10 bytes, one
        // full word is mixed, then 10 followed by the ninth and tenth byte. It is mixed even when
        // nothing is left over, so an empty list still counts.
        std::uint64_t tail = bytes;
        for (; i < bytes; ++i) tail = (tail << 8) | p[i];
        mix(tail);
    }
    template <class T>
    void add(const T& value) {
        // Takes the object's own bytes, so a pointer counts by its address and not by what it
        // points to. Digests therefore mean something only within one run.
        add(&value, sizeof value);
    }
    void mix(std::uint64_t w) {
        // The state feeds back into itself, so the order of the words matters as well as their
        // values. The multiplier is odd, which makes the multiplication reversible, so that step
        // cannot merge two states.
        h ^= w + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
    }
};

void addSteps(Digest& d, const std::vector<DrawStep>& steps) {
    for (const DrawStep& s : steps) {
        // Added field by field so that any padding inside a step stays out of the digest; stray
        // bytes there would make equal pictures look different.
        d.add(s.mesh);
        d.add(s.mirrored);
        d.add(s.first);
        d.add(s.count);
    }
    // The count marks where one list ends, so a step moved from the end of one list to the start
    // of the next still changes the digest.
    d.add(steps.size());
}

// Everything of a frame that decides its pixels.
std::uint64_t pictureDigest(const FrameGeometry& f, float sceneScale, bool instanced) {
    Digest d;
    d.add(f.width);
    d.add(f.height);
    d.add(sceneScale);
    // setInstancing() does not clear lastPicture_; having the mode in the digest is what makes a
    // switch redraw the picture.
    d.add(instanced);
    d.add(f.clearColor);
    d.add(f.hasCamera);
    d.add(f.worldToClip);
    d.add(f.screenToClip);
    d.add(f.frontFaceCounterClockwise);
    d.add(f.towardLight);
    d.add(f.ambient);
    d.add(f.diffuse);
    // Only the first opaqueUsed groups belong to this frame, the same limit that drawWorld() and
    // uploadInstances() keep.
    for (std::size_t i = 0; i < f.opaqueUsed; ++i) {
        const InstanceGroup& g = f.opaque[i];
        d.add(g.mesh);
        d.add(g.mirrored);
        d.add(g.flat);
        d.add(g.instances.data(), g.instances.size() * sizeof(MeshInstance));
        d.add(g.instances.size());
    }
    d.add(f.opaqueUsed);
    d.add(f.shadowMesh);
    d.add(f.shadows.data(), f.shadows.size() * sizeof(MeshInstance));
    d.add(f.shadows.size());
    d.add(f.seeThrough.data(), f.seeThrough.size() * sizeof(MeshInstance));
    d.add(f.seeThrough.size());
    d.add(f.quads.data(), f.quads.size() * sizeof(StreamVertex));
    d.add(f.quads.size());
    addSteps(d, f.backdrop);
    addSteps(d, f.transparent);
    addSteps(d, f.overlay);
    // lastPicture_ uses 0 for no picture, so a digest that comes out as 0 is passed on as 1.
    return d.h == 0 ? 1 : d.h;
}

}  // namespace

// The frame is built on the CPU either way; an unchanged picture saves the uploads and draws. When
// false comes back, `stats` is left as it was.
bool GlRenderer::drawIfChanged(Scene& scene, int width, int height, FrameStats* stats) {
    if (!ready_ || width <= 0 || height <= 0) return false;
    const float scale = sceneScale(scene.engine().screen().pixelRatio);
    const FrameGeometry& frame = builder_.build(scene, width, height, scale);
    const HeldPicture* held = scene.engine().find<HeldPicture>();
    // A held picture covers the frame without being part of its geometry, so its state is folded
    // in separately.
    const std::uint64_t picture = pictureDigest(frame, scale, useInstancing_) ^ (held ? held->shownState() : 0);
    if (picture == lastPicture_) return false;
    const FrameStats drawn = drawFrame(scene, frame, width, height);
    lastPicture_ = picture;
    if (stats) *stats = drawn;
    return true;
}

FrameStats GlRenderer::draw(Scene& scene, int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return FrameStats{};
    // Drawn whatever the last picture was, which the next drawIfChanged() then cannot tell.
    lastPicture_ = 0;
    return drawFrame(scene, builder_.build(scene, width, height, sceneScale(scene.engine().screen().pixelRatio)), width,
                     height);
}

FrameStats GlRenderer::drawFrame(Scene& scene, const FrameGeometry& frame, int width, int height) {
    FrameStats stats;
    // A held picture fills the whole frame, so the scene beneath it is neither uploaded nor drawn.
    if (drawHeldPicture(scene, width, height, stats)) return stats;

    // On a dense screen the scene goes to a target of fewer pixels (the render scale).
    const float scale = sceneScale(scene.engine().screen().pixelRatio);
    GLint outer = 0;
    bool scaled = false;
    stats.sceneWidth = width;
    stats.sceneHeight = height;
    if (frame.hasCamera && scale < 1.0f) {
        // The host may be drawing into a framebuffer of its own and not into number 0, so the
        // current one is noted before the scene target takes its place.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);
        // At 3 pixels per point and a limit of 2 the scale is 2/3, so a width of 1170 becomes 780.
        // The lower bound of 1 keeps a tiny window from asking for an empty target.
        const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        scaled = sceneTarget_.bind(sceneWidth, sceneHeight, useMultisampling_ ? multisampling_ : gl::Multisampling{});
        // When the target cannot be bound, the scene is drawn straight into the host's framebuffer
        // at full size, and the stats keep saying so.
        if (scaled) {
            stats.sceneWidth = sceneWidth;
            stats.sceneHeight = sceneHeight;
        }
    }
    glViewport(0, 0, stats.sceneWidth, stats.sceneHeight);
    // The depth mask applies to glClear too: with it off, the old depths would survive and hide
    // parts of the new frame.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The canvas keeps alpha at 1: blending weighs colour only, so screenshots and the
    // browser page do not show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The mesh and shadow programs get their matrix and light only when they become current, so
    // each frame must start with none current or it would draw with the last frame's values.
    current_ = nullptr;
    const std::size_t quadBytes = frame.quads.size() * sizeof(StreamVertex);
    quadBuffer_.reserve(GL_ARRAY_BUFFER, quadBytes);
    quadBuffer_.upload(GL_ARRAY_BUFFER, frame.quads.data(), quadBytes);

    drawBackdrop(frame, stats);
    if (frame.hasCamera) drawWorld(frame, stats);
    if (scaled) {
        // Drawing goes back to the host's framebuffer, whose full size the viewport has to follow
        // before the stretch.
        const GLuint sceneTexture = sceneTarget_.finish(static_cast<GLuint>(outer));
        glViewport(0, 0, width, height);
        present(sceneTexture, stats);
        // present() left the scene's texture on unit 0, where the overlay's quads expect the
        // atlas.
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    // Set in full and not assumed, because the step before may have been the backdrop, the world
    // or the stretch, each leaving different state.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    drawBlendedSteps(frame, frame.overlay, frame.screenToClip, stats);

    // Leaves no arrays on and depth writing enabled, so nothing of this frame's state hampers
    // whatever uses the context next.
    enableAttributes(0);
    glDepthMask(GL_TRUE);
    return stats;
}

// Opaque meshes go first and write depth; shadows and see-through steps then test against that
// depth without writing their own. The instances are uploaded before all of it, since the draws
// rely on the offsets worked out there.
void GlRenderer::drawWorld(const FrameGeometry& frame, FrameStats& stats) {
    uploadInstances(frame);
    useMeshShader(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Two passes over the same groups: flat meshes wait until all the others are drawn, so the
    // offset is switched on just once.
    for (bool flat : {false, true}) {
        if (flat) {
            // A fixed pull of two steps of the depth buffer, the same at every screen
            // size: enough to win over the surface a flat mesh lies on, far too little
            // to come through anything standing a hair above it (a slope-scaled pull
            // grows with the pixels and would, on small screens).
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(0.0f, -2.0f);
        }
        for (std::size_t i = 0; i < frame.opaqueUsed; ++i) {
            const InstanceGroup& group = frame.opaque[i];
            if (group.flat != flat || group.instances.empty()) continue;
            // Mirroring turns a mesh's winding round, so the front face flips: counter-clockwise
            // and mirrored gives GL_CW. Without this, culling would remove the outside of mirrored
            // meshes.
            glFrontFace(frame.frontFaceCounterClockwise != group.mirrored ? GL_CCW : GL_CW);
            drawInstances(*group.mesh, group.instances.data(), group.instances.size(), groupOffsets_[i], stats);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Shadows come before the see-through steps, so glass and the like blend over the shadows on
    // the ground behind them.
    drawShadows(frame, stats);
    drawBlendedSteps(frame, frame.transparent, frame.worldToClip, stats);
}

void GlRenderer::present(GLuint sceneTexture, FrameStats& stats) {
    current_ = &presentShader_;
    glUseProgram(presentShader_.program.id());
    // The sampler is called atlas in every Shader, but here it reads the scene's texture, bound to
    // unit 0 below.
    glUniform1i(presentShader_.atlas, 0);
    enableAttributes(bit(gl::kPosition) | bit(gl::kUv));
    glBindBuffer(GL_ARRAY_BUFFER, presentQuad_);
    glVertexAttribPointer(gl::kPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), at(0));
    // Each corner is four floats, x y u v, so the texture coordinates start 8 bytes in and a
    // corner takes 16.
    glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), at(2 * sizeof(float)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
    stats.triangles += 2;
}

void GlRenderer::setMultisampling(bool on) {
    if (on == useMultisampling_) return;
    useMultisampling_ = on;
    // Made anew at the next frame that needs it.
    sceneTarget_.release();
    // The digest knows nothing of multisampling, so without this drawIfChanged() would keep the
    // picture drawn under the old setting.
    lastPicture_ = 0;
}

float GlRenderer::sceneScale(float pixelRatio) const {
    // Written as negated comparisons so that a NaN also ends up at full size. With a limit of 2, a
    // ratio of 1.5 or 2 gives 1, while 3 gives 2/3 and so 4/9 of the pixels.
    if (!(mostScenePixelsPerPoint_ > 0.0f) || !(pixelRatio > mostScenePixelsPerPoint_)) return 1.0f;
    return mostScenePixelsPerPoint_ / pixelRatio;
}

void GlRenderer::uploadInstances(const FrameGeometry& frame) {
    // All of the frame's instances in one buffer: the opaque groups, then the see-through ones.
    groupOffsets_.resize(frame.opaqueUsed);
    // Lays the buffer out before writing, since reserve() needs the total. Groups of 3 and 2
    // instances, 4 see-through and 1 shadow start at 0, 3, 5 and 9 instance sizes, for a total of
    // 10.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < frame.opaqueUsed; ++i) {
        groupOffsets_[i] = bytes;
        bytes += frame.opaque[i].instances.size() * sizeof(MeshInstance);
    }
    seeThroughOffset_ = bytes;
    bytes += frame.seeThrough.size() * sizeof(MeshInstance);
    shadowOffset_ = bytes;
    bytes += frame.shadows.size() * sizeof(MeshInstance);
    if (!useInstancing_) return;  // the instances are set one by one from the frame itself
    instanceBuffer_.reserve(GL_ARRAY_BUFFER, bytes);
    for (std::size_t i = 0; i < frame.opaqueUsed; ++i) {
        const auto& instances = frame.opaque[i].instances;
        instanceBuffer_.upload(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(MeshInstance),
                               groupOffsets_[i]);
    }
    instanceBuffer_.upload(GL_ARRAY_BUFFER, frame.seeThrough.data(), frame.seeThrough.size() * sizeof(MeshInstance),
                           seeThroughOffset_);
    instanceBuffer_.upload(GL_ARRAY_BUFFER, frame.shadows.data(), frame.shadows.size() * sizeof(MeshInstance),
                           shadowOffset_);
}

// Changes only the slots that differ: from the quads' mask 13 to the plain mesh mask 3, slots 2
// and 3 go off, slot 1 goes on and slot 0 is left alone. An array switched on or off elsewhere
// would put enabled_ out of step.
void GlRenderer::enableAttributes(unsigned mask) {
    for (GLuint a = 0; a < kAttributeCount; ++a) {
        const bool want = (mask & bit(a)) != 0;
        if (want == ((enabled_ & bit(a)) != 0)) continue;
        if (want) {
            glEnableVertexAttribArray(a);
        } else {
            glDisableVertexAttribArray(a);
        }
    }
    enabled_ = mask;
}

void GlRenderer::useMeshShader(const FrameGeometry& frame) {
    if (current_ == &meshShader_) return;
    current_ = &meshShader_;
    glUseProgram(meshShader_.program.id());
    glUniform3f(meshShader_.towardLight, frame.towardLight.x, frame.towardLight.y, frame.towardLight.z);
    glUniform2f(meshShader_.light, frame.ambient, frame.diffuse);
    glUniformMatrix4fv(meshShader_.toClip, 1, GL_FALSE, glm::value_ptr(frame.worldToClip));
    // Without instancing the row and tint arrays must be off, because GL uses the constant values
    // set by glVertexAttrib only for disabled arrays.
    enableAttributes(kMeshAttributes | (useInstancing_ ? kInstanceAttributes : 0u));
}

void GlRenderer::useShadowShader(const FrameGeometry& frame) {
    if (current_ == &shadowShader_) return;
    current_ = &shadowShader_;
    glUseProgram(shadowShader_.program.id());
    glUniformMatrix4fv(shadowShader_.toClip, 1, GL_FALSE, glm::value_ptr(frame.worldToClip));
    // No normals are needed; drawInstances() still points that slot at the mesh, which has no
    // effect while its array is off.
    enableAttributes(bit(gl::kPosition) | (useInstancing_ ? kInstanceAttributes : 0u));
}

void GlRenderer::drawShadows(const FrameGeometry& frame, FrameStats& stats) {
    if (frame.shadows.empty() || !frame.shadowMesh) return;
    useShadowShader(frame);
    // On the ground they lie on, which is drawn: the same pull towards the camera as the
    // flat meshes get, and no depth written, so that overlapping shadows blend.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, -2.0f);
    drawInstances(*frame.shadowMesh, frame.shadows.data(), frame.shadows.size(), shadowOffset_, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawBackdrop(const FrameGeometry& frame, FrameStats& stats) {
    if (frame.backdrop.empty()) return;
    // Opaque, straight onto the clear: nothing to blend with, nothing to test against, and
    // solid colours, so no texture either.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Sets the program without asking what is current, as this runs once a frame and before any
    // other program.
    current_ = &backdropShader_;
    glUseProgram(backdropShader_.program.id());
    glUniformMatrix4fv(backdropShader_.toClip, 1, GL_FALSE, glm::value_ptr(frame.screenToClip));
    enableAttributes(bit(gl::kPosition) | bit(gl::kColor));
    for (const DrawStep& step : frame.backdrop) drawQuads(step, stats);
}

void GlRenderer::useQuadShader(const Mat4& toClip) {
    // The matrix changes between the passes, so it is set for every run of quads.
    if (current_ != &quadShader_) {
        current_ = &quadShader_;
        glUseProgram(quadShader_.program.id());
        glUniform1i(quadShader_.atlas, 0);
        enableAttributes(kQuadAttributes);
    }
    glUniformMatrix4fv(quadShader_.toClip, 1, GL_FALSE, glm::value_ptr(toClip));
}

void GlRenderer::drawInstances(const MeshData& mesh, const MeshInstance* instances, std::size_t count,
                               std::size_t offset, FrameStats& stats) {
    const GpuMesh& gpu = gpuMesh(mesh);
    const auto indexCount = static_cast<GLsizei>(mesh.indices.size());
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the mesh's
    // slots are set before the instance buffer is bound for the others.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, position)));
    glVertexAttribPointer(gl::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    stats.triangles += count * mesh.indices.size() / 3;
    if (useInstancing_) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.name);
        const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
        for (int r = 0; r < 3; ++r) {
            // GL ES 2 has no way to start at a later instance, so the group's offset goes into the
            // pointers themselves. Row 2 lies two Vec4 further on than row 0.
            glVertexAttribPointer(gl::kRow0 + static_cast<GLuint>(r), 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offset + offsetof(MeshInstance, rows) + sizeof(Vec4) * static_cast<std::size_t>(r)));
        }
        glVertexAttribPointer(gl::kTint, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offset + offsetof(MeshInstance, color)));
        instancing_.drawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const MeshInstance& instance = instances[i];
        for (int r = 0; r < 3; ++r) glVertexAttrib4fv(gl::kRow0 + static_cast<GLuint>(r), glm::value_ptr(instance.rows[r]));
        // Divided by 255 to match the normalised bytes of the instanced path, so both paths give
        // the shader the same tint.
        glVertexAttrib4f(gl::kTint, instance.color[0] / 255.0f, instance.color[1] / 255.0f, instance.color[2] / 255.0f,
                         instance.color[3] / 255.0f);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
        ++stats.drawCalls;
    }
}

void GlRenderer::drawQuads(const DrawStep& step, FrameStats& stats) {
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_.name);
    const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    // The shared index list always starts at vertex 0, so the pointers move instead: a run
    // starting at quad 5 begins at vertex 20. This keeps 16-bit indices enough for any frame, as
    // long as one step holds no more than kMaxQuadsPerDraw quads.
    const std::size_t base = static_cast<std::size_t>(step.first) * 4 * sizeof(StreamVertex);
    glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(base + offsetof(StreamVertex, position)));
    glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(base + offsetof(StreamVertex, uv)));
    glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(base + offsetof(StreamVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.count * 6), GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::size_t>(step.count) * 2;
}

void GlRenderer::drawBlendedSteps(const FrameGeometry& frame, const std::vector<DrawStep>& steps, const Mat4& toClip,
                                  FrameStats& stats) {
    // Steps are drawn strictly in list order, since blending depends on it, even if that means
    // changing program between neighbours.
    for (const DrawStep& step : steps) {
        if (step.mesh) {
            useMeshShader(frame);
            glFrontFace(frame.frontFaceCounterClockwise != step.mirrored ? GL_CCW : GL_CW);
            // For a mesh step `first` counts see-through instances, for a quad step it counts
            // quads. The start is given both as a pointer and as a buffer offset, because
            // drawInstances() reads one or the other depending on instancing.
            drawInstances(*step.mesh, frame.seeThrough.data() + step.first, step.count,
                          seeThroughOffset_ + static_cast<std::size_t>(step.first) * sizeof(MeshInstance), stats);
        } else {
            useQuadShader(toClip);
            drawQuads(step, stats);
        }
    }
}

bool GlRenderer::Shader::finish(std::string& error) {
    if (!program.finish(error)) return false;
    // A name the program does not use gives -1, and GL ignores a uniform set at -1, so one struct
    // serves all five programs.
    toClip = program.uniform("u_toClip");
    towardLight = program.uniform("u_towardLight");
    light = program.uniform("u_light");
    atlas = program.uniform("u_atlas");
    return true;
}

}  // namespace tz::quarn::platform
