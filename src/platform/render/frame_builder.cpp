#include "platform/render/frame_builder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <tuple>

#include "platform/animation/animator.hpp"
#include "platform/core/draw_list.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/blob_shadow.hpp"
#include "platform/render/body_pose.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/meshes.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/palette.hpp"
#include "platform/render/sky.hpp"
#include "platform/render/ui_atlas.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_control.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/utf8.hpp"
#include "platform/ui/world_image.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::platform {

namespace {

// World cards measure their sliced corners in these world units per reference pixel.
constexpr float kWorldUnitsPerPixel = 0.01f;

// Values are rounded, not cut off: 0.5 becomes 127.5 and then 128. Colours brighter than 1
// saturate at 255 instead of wrapping round.
std::uint8_t toByte(float c) {
    if (!(c > 0.0f)) return 0;  // NaN reads as nothing
    if (c >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

void toBytes(const Color& c, std::uint8_t out[4]) {
    out[0] = toByte(c.r);
    out[1] = toByte(c.g);
    out[2] = toByte(c.b);
    out[3] = toByte(c.a);
}

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A small deterministic hash, so that particles scatter the same way on every run.
std::uint32_t mix(std::uint32_t h) {
    // Relies on unsigned arithmetic wrapping. Zero maps to zero, so callers that may start from
    // zero add something first.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}
// Advances the state and returns a number from 0 up to but not including 1. The top 24 bits fit a
// float exactly, so the largest result is 16777215/16777216 and cannot round up to 1. The state
// changes with each call, so swapping two calls swaps their values.
float unit(std::uint32_t& state) {
    state = mix(state + 0x9e3779b9U);
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}
// Reading the characters as unsigned gives bytes above 127 the same hash whether or not the
// platform's char is signed.
std::uint32_t hashString(const std::string& s) {
    std::uint32_t h = 2166136261U;
    for (unsigned char c : s) h = (h ^ c) * 16777619U;
    return h;
}
// Copying the bytes is the defined way to read a float's bits; a pointer cast would break the
// aliasing rules.
std::uint32_t floatBits(float f) {
    std::uint32_t bits = 0;
    static_assert(sizeof(bits) == sizeof(f));
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}


}  // namespace

std::size_t FrameGeometry::drawCalls() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < opaqueUsed; ++i) n += opaque[i].instances.empty() ? 0 : 1;
    n += shadows.empty() ? 0 : 1;
    return n + backdrop.size() + transparent.size() + overlay.size();
}

std::size_t FrameGeometry::triangleCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < opaqueUsed; ++i) n += opaque[i].instances.size() * (opaque[i].mesh->indices.size() / 3);
    if (shadowMesh) n += shadows.size() * (shadowMesh->indices.size() / 3);
    for (const std::vector<DrawStep>* steps : {&backdrop, &transparent, &overlay}) {
        for (const DrawStep& step : *steps) n += step.count * (step.mesh ? step.mesh->indices.size() / 3 : 2);
    }
    return n;
}

const FrameGeometry& FrameBuilder::build(Scene& scene, int width, int height, float sceneScale) {
    log_ = &scene.engine().log();
    frame_.width = std::max(width, 0);
    frame_.height = std::max(height, 0);
    for (std::size_t i = 0; i < frame_.opaqueUsed; ++i) frame_.opaque[i].instances.clear();
    frame_.opaqueUsed = 0;
    frame_.shadows.clear();
    frame_.shadowMesh = meshes::find(meshes::kRingedDisc);
    frame_.seeThrough.clear();
    frame_.quads.clear();
    frame_.backdrop.clear();
    frame_.clearColor = FrameGeometry{}.clearColor;
    frame_.transparent.clear();
    frame_.overlay.clear();
    // The UI is laid out in the engine's screen pixels. A framebuffer of another size (a
    // watched replay shrunk into its window) shows that whole screen, scaled.
    const Screen& screen = scene.engine().screen();
    const int uiWidth = screen.width > 0 ? screen.width : width;
    const int uiHeight = screen.height > 0 ? screen.height : height;
    frame_.screenToClip = glm::ortho(0.0f, static_cast<float>(std::max(uiWidth, 1)), 0.0f,
                                     static_cast<float>(std::max(uiHeight, 1)), -1.0f, 1.0f);
    seeThrough_.clear();
    canvases_.clear();
    setUpCamera(scene, sceneScale);
    if (const DrawList* lists = scene.findSystem<DrawList>()) {
        if (frame_.hasCamera) {
            collectWorld(*lists);
            const auto& skies = lists->of(Drawable::Sky);
            if (!skies.empty()) addSky(static_cast<const Sky&>(*skies.front()));
        }
        collectCanvases(scene, *lists);
    }

    // Farthest first, and in the order collected among equal depths: plain numbers sorted,
    // the depth's bits (turned to order as the depth does) above the index, which keeps the
    // page's code smaller than a stable sort of whole items.
    seeThroughOrder_.clear();
    for (std::size_t i = 0; i < seeThrough_.size(); ++i) {
        const float depth = seeThrough_[i].depth + 0.0f;  // -0 and +0 are the same depth
        std::uint32_t bits = 0;
        std::memcpy(&bits, &depth, sizeof bits);
        bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;  // ascends with the depth
        seeThroughOrder_.push_back((static_cast<std::uint64_t>(~bits) << 32) | static_cast<std::uint32_t>(i));
    }
    std::sort(seeThroughOrder_.begin(), seeThroughOrder_.end());
    for (const std::uint64_t key : seeThroughOrder_) addSeeThrough(seeThrough_[key & 0xFFFFFFFFu]);
    for (const Canvas* canvas : canvases_) addCanvas(*canvas);
    return frame_;
}

void FrameBuilder::setUpCamera(Scene& scene, float sceneScale) {
    Camera* camera = Camera::main(scene);
    frame_.hasCamera = camera != nullptr;
    view_ = ViewVolume();
    if (!camera) return;
    const Mat4 projection = camera->projectionMatrix();
    frame_.worldToClip = projection * camera->viewMatrix();
    // The scene's pixels per world unit at a distance of one unit ahead of the camera.
    const float scale = sceneScale > 0.0f && sceneScale < 1.0f ? sceneScale : 1.0f;
    pixelsPerUnit_ = std::fabs(projection[1][1]) * 0.5f * static_cast<float>(frame_.height) * scale;
    view_ = ViewVolume(frame_.worldToClip);
    const Transform& t = camera->transform();
    cameraPosition_ = t.position();
    cameraForward_ = t.forward();
    cameraRight_ = t.right();
    cameraUp_ = t.up();
    frame_.towardLight = glm::normalize(Vec3(-0.3f, 0.85f, -0.45f));

    // Which way round a camera-facing triangle comes out on screen decides the culling;
    // working it out from the matrices keeps it right for any projection convention.
    Vec3 a = cameraPosition_ + cameraForward_ * 10.0f;
    Vec3 b = a + cameraUp_;
    Vec3 c = a + cameraRight_;
    if (glm::dot(glm::cross(b - a, c - a), cameraPosition_ - a) < 0.0f) std::swap(b, c);
    auto ndc = [&](Vec3 p) {
        Vec4 clip = frame_.worldToClip * Vec4(p, 1.0f);
        return Vec2(clip.x, clip.y) / clip.w;
    };
    Vec2 sa = ndc(a), sb = ndc(b), sc = ndc(c);
    float area = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
    frame_.frontFaceCounterClockwise = area > 0.0f;
}

const Mat4* FrameBuilder::posingFor(const GameObject& body) {
    // The nearest live animator on the body's object or above it poses it. The parts of a
    // figure are children of one object, so what stands above that parent is looked up once.
    if (const auto* own = body.getComponent<Animator>(); own && own->isActiveAndEnabled()) {
        return &posings_[posingIndex(body, *own)].second;
    }
    const Transform* up = body.transform().parent();
    if (!up) return nullptr;
    const GameObject* parent = &up->gameObject();
    if (parent != lastParent_) {
        lastParent_ = parent;
        lastPosing_ = kNoPosing;
        for (const GameObject* o = parent; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
            if (const auto* a = o->getComponent<Animator>(); a && a->isActiveAndEnabled()) {
                lastPosing_ = posingIndex(*o, *a);
                break;
            }
        }
    }
    return lastPosing_ == kNoPosing ? nullptr : &posings_[lastPosing_].second;
}

std::size_t FrameBuilder::posingIndex(const GameObject& figure, const Animator& animator) {
    for (std::size_t i = 0; i < posings_.size(); ++i) {
        if (posings_[i].first == &figure) return i;
    }
    // An animator poses every skinned body below it as one figure, about its own object's
    // origin (a figure's feet) and in its units, so that a lean turns the head with the
    // body and a squash keeps the feet on the ground.
    const Mat4 frame = figure.transform().localToWorldMatrix();
    posings_.emplace_back(&figure, frame * bodyPose(animator.currentState(), animator.stateElapsed()) * glm::inverse(frame));
    return posings_.size() - 1;
}

void FrameBuilder::collectWorld(const DrawList& lists) {
    posings_.clear();
    lastParent_ = nullptr;
    lastPosing_ = kNoPosing;
    for (const Component* c : lists.of(Drawable::Mesh)) {
        const auto& r = static_cast<const Renderer&>(*c);
        Mat4 model = r.transform().localToWorldMatrix();
        if (r.skinned()) {
            // Without an animator a body rests, posed about its own origin.
            const Mat4* posing = posingFor(r.gameObject());
            model = posing ? *posing * model : model * bodyPose("", 0.0);
        }
        const Color color = surfaceColor(r);
        if (color.a < 0.999f) {
            SeeThrough item;
            item.renderer = &r;
            item.color = color;
            item.model = model;
            item.depth = glm::dot(Vec3(model[3]) - cameraPosition_, cameraForward_);
            seeThrough_.push_back(item);
        } else {
            addRenderer(r, model, color, DrawPass::Opaque);
        }
    }
    for (const Component* c : lists.of(Drawable::Shadow)) addShadow(static_cast<const BlobShadow&>(*c));
    for (const Component* c : lists.of(Drawable::Particles)) {
        const auto& ps = static_cast<const ParticleSystem&>(*c);
        if (ps.isPlaying()) addParticles(ps);
    }
    // Images before labels: a text on its backing at the same depth is drawn over it.
    for (const Component* c : lists.of(Drawable::WorldImage)) {
        const auto& image = static_cast<const WorldImage&>(*c);
        SeeThrough item;
        item.image = &image;
        item.position = image.worldPosition();
        item.size = image.size();
        item.depth = glm::dot(item.position - cameraPosition_, cameraForward_);
        seeThrough_.push_back(item);
    }
    for (const Component* c : lists.of(Drawable::WorldLabel)) {
        const auto& label = static_cast<const WorldLabel&>(*c);
        SeeThrough item;
        item.text = &label;
        item.position = label.worldPosition();
        item.depth = glm::dot(item.position - cameraPosition_, cameraForward_);
        seeThrough_.push_back(item);
    }
}

void FrameBuilder::collectCanvases(const Scene& scene, const DrawList& lists) {
    // The outermost live canvases, in the order of the hierarchy (depth first): a canvas
    // inside another is drawn with it, where it stands in its tree.
    canvasOrder_.clear();
    for (const Component* c : lists.of(Drawable::Canvas)) {
        bool inner = false;
        for (const Transform* up = c->transform().parent(); up && !inner; up = up->parent()) {
            const auto* outer = up->gameObject().getComponent<Canvas>();
            inner = outer && outer->isActiveAndEnabled();
        }
        if (inner) continue;
        // Its place: the index among its siblings of every object from the root down.
        CanvasPlace place;
        place.canvas = static_cast<const Canvas*>(c);
        for (const Transform* t = &c->transform(); t; t = t->parent()) {
            const Transform* up = t->parent();
            const std::size_t siblings = up ? up->gameObject().childCount() : scene.rootCount();
            std::size_t at = 0;
            while (at < siblings && &(up ? up->gameObject().child(at) : scene.root(at)).transform() != t) ++at;
            std::move_backward(place.path.begin(), place.path.end() - 1, place.path.end());
            place.path[0] = at;
            place.depth = std::min(place.depth + 1, place.path.size());
        }
        // Kept in tree order as they come (a screen has a few): after every one before it
        // or at its place, so two on one object keep the order of the list.
        const auto before = [](const CanvasPlace& a, const CanvasPlace& b) {
            return std::lexicographical_compare(a.path.begin(), a.path.begin() + static_cast<std::ptrdiff_t>(a.depth),
                                                b.path.begin(), b.path.begin() + static_cast<std::ptrdiff_t>(b.depth));
        };
        canvasOrder_.insert(std::upper_bound(canvasOrder_.begin(), canvasOrder_.end(), place, before), place);
    }
    for (const CanvasPlace& place : canvasOrder_) canvases_.push_back(place.canvas);
}

Color FrameBuilder::surfaceColor(const Renderer& renderer) {
    if (renderer.materials().empty()) return Color{};
    const Material& m = renderer.materials().front();
    Color c = m.baseColor();
    const std::string& texture = m.baseMap();
    if (!texture.empty()) {
        if (const Palette* palette = palettes::find(texture)) {
            c = multiply(c, palette->colorAt(m.baseMapOffset().y));
        } else {
            warnOnce("Texture '" + texture + "' is not a palette the renderer knows; drawn untextured");
        }
    }
    return c;
}

void FrameBuilder::addRenderer(const Renderer& renderer, const Mat4& model, const Color& surface, DrawPass pass) {
    const MeshData* mesh = renderer.meshData();
    if (!mesh) {
        warnOnce("Mesh '" + renderer.mesh() + "' is not in the mesh library; its objects are not drawn");
        return;
    }
    std::uint8_t color[4];
    toBytes(surface, color);
    addMesh(*mesh, model, color, pass, renderer.lodBias());
}

void FrameBuilder::addMesh(const MeshData& mesh, const Mat4& model, const std::uint8_t color[4], DrawPass pass,
                           float lodBias) {
    const float det = glm::determinant(glm::mat3(model));
    // A flattened object covers nothing, and its normals cannot be recovered.
    if (!(std::fabs(det) > 1e-12f) || mesh.empty()) return;
    // Off screen it would cost the GPU its vertices and draw nothing. The sphere grows with
    // the longest axis of the model, so a stretched or rotated object is never cut short.
    const float scale = std::sqrt(std::max({glm::dot(Vec3(model[0]), Vec3(model[0])),
                                            glm::dot(Vec3(model[1]), Vec3(model[1])),
                                            glm::dot(Vec3(model[2]), Vec3(model[2]))}));
    const MeshInfo& info = meshInfo(mesh);
    const float radius = info.radius * scale;
    if (!view_.mayShow(Vec3(model[3]), radius)) return;
    // A mirroring transform turns every triangle inside out on screen.
    const bool mirrored = det < 0.0f;
    // Few pixels across, the coarser form of the mesh looks the same for half the vertices
    // or fewer.
    const MeshData* drawn = &mesh;
    if (info.coarse && pass != DrawPass::Overlay) {
        const float depth = glm::dot(Vec3(model[3]) - cameraPosition_, cameraForward_);
        if (depth > 0.0f && radius * pixelsPerUnit_ < info.coarseBelowPixels * lodBias * depth) drawn = info.coarse;
    }
    MeshInstance instance;
    for (int r = 0; r < 3; ++r) instance.rows[r] = Vec4(model[0][r], model[1][r], model[2][r], model[3][r]);
    std::copy(color, color + 4, instance.color);
    if (pass == DrawPass::Opaque) {
        groupFor(*drawn, mirrored).instances.push_back(instance);
        return;
    }
    // See-through instances keep their far-to-near order; neighbours of one mesh share a call.
    std::vector<DrawStep>& steps = pass == DrawPass::Transparent ? frame_.transparent : frame_.overlay;
    const auto index = static_cast<std::uint32_t>(frame_.seeThrough.size());
    frame_.seeThrough.push_back(instance);
    if (!steps.empty() && steps.back().mesh == drawn && steps.back().mirrored == mirrored &&
        steps.back().first + steps.back().count == index) {
        ++steps.back().count;
    } else {
        steps.push_back(DrawStep{drawn, mirrored, index, 1});
    }
}

const FrameBuilder::MeshInfo& FrameBuilder::meshInfo(const MeshData& mesh) {
    for (const MeshInfo& known : meshInfo_) {
        if (known.mesh == &mesh) return known;
    }
    MeshInfo info;
    info.mesh = &mesh;
    for (const MeshVertex& v : mesh.vertices) info.radius = std::max(info.radius, glm::length(v.position));
    info.coarse = meshes::coarser(mesh);
    info.coarseBelowPixels = meshes::coarseBelowPixels(mesh);
    meshInfo_.push_back(info);
    return meshInfo_.back();
}

// Mirrored instances get a group of their own because their triangles wind the other way and one
// draw has one culling setting. The reference returned may dangle once another group is added, so
// use it at once.
InstanceGroup& FrameBuilder::groupFor(const MeshData& mesh, bool mirrored) {
    for (std::size_t i = 0; i < frame_.opaqueUsed; ++i) {
        InstanceGroup& g = frame_.opaque[i];
        if (g.mesh == &mesh && g.mirrored == mirrored) return g;
    }
    if (frame_.opaque.size() <= frame_.opaqueUsed) frame_.opaque.emplace_back();
    InstanceGroup& g = frame_.opaque[frame_.opaqueUsed++];
    // A reused slot that held the same mesh last frame keeps its flat flag. Otherwise the thinnest
    // side of the bounding box decides: a 1 x 0 x 1 sheet is flat.
    if (g.mesh != &mesh) {
        Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const Vec3 extent = hi - lo;
        g.flat = std::min({extent.x, extent.y, extent.z}) < 1e-6f;
    }
    g.mesh = &mesh;
    g.mirrored = mirrored;
    g.instances.clear();
    return g;
}

void FrameBuilder::addShadow(const BlobShadow& shadow) {
    const BlobShadow::Disc disc = shadow.discUnder(shadow.transform().position());
    const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), disc.centre), Vec3(disc.size.x, 1.0f, disc.size.y));
    // Upright and flat, nothing about it mirrors or folds; but a size of nothing covers nothing.
    if (!(disc.size.x > 0.0f) || !(disc.size.y > 0.0f) || !std::isfinite(disc.size.x * disc.size.y)) return;
    // Nor does one out of view (the disc's radius is half its size).
    if (!view_.mayShow(disc.centre, 0.5f * std::max(disc.size.x, disc.size.y))) return;
    MeshInstance instance;
    for (int r = 0; r < 3; ++r) instance.rows[r] = Vec4(model[0][r], model[1][r], model[2][r], model[3][r]);
    toBytes(disc.color, instance.color);
    if (instance.color[3] == 0) return;
    frame_.shadows.push_back(instance);
}

void FrameBuilder::addParticles(const ParticleSystem& system) {
    const ParticleEffect& effect = system.effect();
    const MeshData* cube = meshes::find(meshes::kBox);
    const float life = effect.lifetime > 0.0f ? effect.lifetime : 1.0f;
    const auto age = static_cast<float>(system.age());
    if (age < 0.0f || age > life) return;
    const float progress = age / life;
    const Vec3 origin = system.transform().position();
    const int count = std::clamp(effect.particleCount, 0, 256);
    const std::uint32_t seed =
        hashString(effect.name) ^ mix(floatBits(origin.x)) ^ mix(floatBits(origin.y) + 1U) ^ mix(floatBits(origin.z) + 2U);
    static const Color kConfetti[] = {{0.95f, 0.3f, 0.35f, 1}, {0.3f, 0.75f, 0.95f, 1}, {1.0f, 0.85f, 0.25f, 1},
                                      {0.45f, 0.85f, 0.4f, 1},  {0.75f, 0.45f, 0.9f, 1}};
    for (int i = 0; i < count; ++i) {
        std::uint32_t state = mix(seed + static_cast<std::uint32_t>(i) * 0x632be5abU);
        float yaw = unit(state) * 6.2831853f;
        float rise = unit(state);
        float jitter = 0.6f + 0.8f * unit(state);
        Vec3 direction(std::cos(yaw), 0.0f, std::sin(yaw));
        Vec3 p = origin;
        float size = effect.size;
        Color color = effect.color;
        Quat spin = identityRotation();
        switch (effect.kind) {
            case ParticleKind::Burst: {
                // Out and up, slowing down, falling a little, shrinking away.
                Vec3 d = glm::normalize(direction + Vec3(0.0f, 0.3f + rise, 0.0f));
                float travel = effect.speed * jitter * age * (1.0f - 0.5f * progress);
                p += d * travel + Vec3(0.0f, -2.0f * age * age, 0.0f);
                size *= 1.0f - progress;
                spin = glm::angleAxis(age * 4.0f * jitter, glm::normalize(Vec3(rise, 1.0f, jitter)));
                break;
            }
            case ParticleKind::Sparkle: {
                p += direction * (0.25f * jitter) + Vec3(0.0f, effect.speed * jitter * age, 0.0f);
                size *= (1.0f - progress) * (0.75f + 0.25f * std::sin(age * 20.0f + static_cast<float>(i)));
                spin = glm::angleAxis(age * 6.0f, Vec3(0, 1, 0));
                break;
            }
            case ParticleKind::Confetti: {
                // Thrown up, then fluttering down slowly, turning as they go, and coming to rest
                // on the world's floor (y = 0) rather than sinking through it: the ground is
                // the sky's clear colour and hides nothing below it.
                float up = effect.speed * (1.0f + rise) * age - 1.5f * age * age;
                p += direction * (effect.speed * 0.5f * jitter * age) + Vec3(0.0f, std::max(up, -3.0f), 0.0f);
                p.y = std::max(p.y, 0.0f);
                color = kConfetti[static_cast<std::size_t>(i) % std::size(kConfetti)];
                spin = glm::angleAxis(age * 7.0f * jitter, glm::normalize(Vec3(jitter, rise, 1.0f)));
                size *= progress > 0.8f ? (1.0f - progress) * 5.0f : 1.0f;
                break;
            }
        }
        if (size <= 0.0f) continue;
        Vec3 extent = effect.kind == ParticleKind::Confetti ? Vec3(size, size * 0.12f, size * 0.6f) : Vec3(size);
        Mat4 model = composeTrs(p, spin, extent);
        std::uint8_t bytes[4];
        toBytes(Color{color.r, color.g, color.b, 1.0f}, bytes);
        addMesh(*cube, model, bytes, DrawPass::Opaque);
    }
}

void FrameBuilder::addSky(const Sky& sky) {
    const auto w = static_cast<float>(frame_.width), h = static_cast<float>(frame_.height);
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    // The horizon: where a point far ahead on the camera's own height meets the screen.
    float horizon = 0.0f;
    const Vec3 ahead(cameraForward_.x, 0.0f, cameraForward_.z);
    if (glm::dot(ahead, ahead) > 1e-8f) {
        const Vec4 clip = frame_.worldToClip * Vec4(cameraPosition_ + glm::normalize(ahead) * 1.0e4f, 1.0f);
        if (clip.w > 0.0f) horizon = std::clamp((clip.y / clip.w * 0.5f + 0.5f) * h, 0.0f, h);
    }
    std::uint8_t top[4], low[4];
    toBytes(sky.top, top);
    toBytes(sky.horizon, low);
    const UvRect& white = atlas_->white();
    const Vec2 uv((white.u0 + white.u1) * 0.5f, (white.v0 + white.v1) * 0.5f);
    auto band = [&](float y0, float y1, const std::uint8_t* bottom, const std::uint8_t* upper) {
        if (!(y1 > y0)) return;
        const auto first = static_cast<std::uint32_t>(frame_.quadCount());
        for (const auto& [x, y, color] : {std::tuple{0.0f, y0, bottom}, std::tuple{w, y0, bottom},
                                          std::tuple{0.0f, y1, upper}, std::tuple{w, y1, upper}}) {
            StreamVertex v;
            v.position = Vec3(x, y, 0.0f);
            v.uv = uv;
            std::copy(color, color + 4, v.color);
            frame_.quads.push_back(v);
        }
        if (!frame_.backdrop.empty()) {
            ++frame_.backdrop.back().count;
        } else {
            frame_.backdrop.push_back(DrawStep{nullptr, false, first, 1});
        }
    };
    // Below the horizon the clear shows the horizon's colour, or the ground's, at no cost of
    // its own. The ground is lit as the mesh shader lights an upward face of its colour.
    frame_.clearColor = sky.horizon;
    if (sky.ground.a > 0.0f) {
        std::uint8_t ground[4];
        toBytes(sky.ground, ground);
        const float shade = frame_.ambient + frame_.diffuse * std::max(frame_.towardLight.y, 0.0f);
        auto lit = [&](std::uint8_t c) { return static_cast<float>(c) / 255.0f * shade; };
        frame_.clearColor = Color{lit(ground[0]), lit(ground[1]), lit(ground[2]), 1.0f};
    }
    band(horizon, h, low, top);
}

void FrameBuilder::addSeeThrough(const SeeThrough& item) {
    if (item.renderer) {
        addRenderer(*item.renderer, item.model, item.color, DrawPass::Transparent);
        return;
    }
    Plane2D plane{item.position, cameraRight_, cameraUp_};
    if (item.text) {
        addText(DrawPass::Transparent, plane, Vec2(0.0f), Vec2(0.0f), *item.text, item.text->fontSize(),
                item.text->color());
    } else if (item.image) {
        Vec2 half = glm::max(item.size, Vec2(0.0f)) * 0.5f;
        addSprite(DrawPass::Transparent, plane, -half, half, *item.image, kWorldUnitsPerPixel, item.image->color());
    }
}

void FrameBuilder::addCanvas(const Canvas& canvas) {
    if (!canvas.onScreen()) return;
    // Layout has to come first, as the walk below reads the finished screen rectangles.
    canvas.layout();
    addUiObject(canvas.gameObject(), canvas.scaleFactor(), false);
}

// Draws an object's own components in order and then its children, so children cover their parent.
// Once disabled is set it holds for everything below in this canvas. An object without a rectangle
// draws nothing itself but its children are still visited.
void FrameBuilder::addUiObject(const GameObject& object, float scale, bool disabled) {
    if (!object.activeInHierarchy()) return;
    disabled = disabled || disablesLook(object);
    auto shown = [disabled](const Color& c) { return disabled ? disabledLook(c) : c; };
    if (const UiRect* rect = object.getComponent<UiRect>()) {
        const ScreenRect r = rect->screenRect();
        const Plane2D plane{Vec3(0.0f), Vec3(1, 0, 0), Vec3(0, 1, 0)};
        const Vec2 p0(r.x, r.y), p1(r.x + r.w, r.y + r.h);
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            const Component& c = object.component(i);
            if (!c.isActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(&c)) {
                addSprite(DrawPass::Overlay, plane, p0, p1, *image, scale, shown(image->color()));
            } else if (const auto* label = dynamic_cast<const Label*>(&c)) {
                addText(DrawPass::Overlay, plane, p0, p1, *label, label->fontSize() * scale, shown(label->color()));
            }
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        // A canvas inside a canvas is its own tree with its own scale, drawn where it stands.
        if (const auto* inner = child.getComponent<Canvas>()) {
            // The outer walk stopped at the enclosing canvas, so this is where an inner one gets
            // drawn. It starts without the disabled look of the controls around it.
            if (child.activeInHierarchy() && inner->isActiveAndEnabled()) addCanvas(*inner);
            continue;
        }
        addUiObject(child, scale, disabled);
    }
}

void FrameBuilder::addQuad(DrawPass pass, const Plane2D& plane, Vec2 p0, Vec2 p1, const UvRect& uv,
                           const std::uint8_t color[4], const Vec2* clipMin, const Vec2* clipMax) {
    // UV v0 is the top of the picture (p1.y), v1 its bottom (p0.y).
    float u0 = uv.u0, u1 = uv.u1, vTop = uv.v0, vBottom = uv.v1;
    if (clipMin && clipMax) {
        Vec2 q0 = glm::max(p0, *clipMin), q1 = glm::min(p1, *clipMax);
        // Leaving here when nothing remains also guards the divisions below: the clipped box lies
        // within the quad, so if it has width and height, the span does too.
        if (q0.x >= q1.x || q0.y >= q1.y) return;
        auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        Vec2 span = p1 - p0;
        // Texture coordinates are cut in the same proportion as the quad. A quad from x 0 to 10
        // with u 0 to 1, clipped to start at 2, starts at u = 0.2.
        float nu0 = lerp(uv.u0, uv.u1, (q0.x - p0.x) / span.x);
        float nu1 = lerp(uv.u0, uv.u1, (q1.x - p0.x) / span.x);
        float nvBottom = lerp(uv.v1, uv.v0, (q0.y - p0.y) / span.y);
        float nvTop = lerp(uv.v1, uv.v0, (q1.y - p0.y) / span.y);
        u0 = nu0, u1 = nu1, vBottom = nvBottom, vTop = nvTop;
        p0 = q0, p1 = q1;
    }
    if (!(p0.x < p1.x) || !(p0.y < p1.y)) return;
    // The step is fetched before the corners are pushed, because a new step records the current
    // quad count as its first quad.
    ++quadStep(pass).count;
    auto corner = [&](float x, float y, float u, float v) {
        StreamVertex out;
        out.position = plane.origin + plane.right * x + plane.up * y;
        out.uv = Vec2(u, v);
        std::copy(color, color + 4, out.color);
        frame_.quads.push_back(out);
    };
    // Drawn as the triangles (0 1 3) and (0 3 2) of every four corners.
    corner(p0.x, p0.y, u0, vBottom);
    corner(p1.x, p0.y, u1, vBottom);
    corner(p0.x, p1.y, u0, vTop);
    corner(p1.x, p1.y, u1, vTop);
}

DrawStep& FrameBuilder::quadStep(DrawPass pass) {
    std::vector<DrawStep>& steps = pass == DrawPass::Overlay ? frame_.overlay : frame_.transparent;
    // Opens a new step when the last one draws a mesh or is full. Otherwise quads of labels and
    // images share a step, as they share one texture.
    if (steps.empty() || steps.back().mesh || steps.back().count >= FrameGeometry::kMaxQuadsPerDraw) {
        steps.push_back(DrawStep{nullptr, false, static_cast<std::uint32_t>(frame_.quadCount()), 0});
    }
    return steps.back();
}

void FrameBuilder::addSprite(DrawPass pass, const Plane2D& plane, Vec2 p0, Vec2 p1, const ImageGraphic& image,
                             float pixelScale, const Color& tint) {
    const float fill = image.fillAmount();
    if (!(fill > 0.0f) || !(p0.x < p1.x) || !(p0.y < p1.y)) return;
    std::uint8_t color[4];
    toBytes(tint, color);
    if (color[3] == 0) return;

    // The fill cuts the picture, it does not squeeze it.
    Vec2 clipMin = p0, clipMax = p1;
    const Vec2 size = p1 - p0;
    // The clip box is measured from the side the fill starts at. A fill of 0.25 from the left on a
    // picture from x = 100 to 300 keeps 100 to 150.
    switch (image.fillOrigin()) {
        case FillOrigin::Left: clipMax.x = p0.x + size.x * fill; break;
        case FillOrigin::Right: clipMin.x = p1.x - size.x * fill; break;
        case FillOrigin::Bottom: clipMax.y = p0.y + size.y * fill; break;
        case FillOrigin::Top: clipMin.y = p1.y - size.y * fill; break;
    }

    if (image.sprite().empty()) {
        addQuad(pass, plane, p0, p1, atlas_->white(), color, &clipMin, &clipMax);
        return;
    }
    const SpriteFrame& frame = atlas_->sprite(image.sprite().name);
    if (frame.border <= 0.0f) {
        addQuad(pass, plane, p0, p1, frame.uv, color, &clipMin, &clipMax);
        return;
    }
    // Nine slices: the corners keep their size, the edges and middle stretch.
    const float edge = std::min({frame.borderPixels * pixelScale, size.x * 0.5f, size.y * 0.5f});
    // The border is a fraction of the picture: with u from 0.5 to 0.7 and a border of 0.25, the
    // corner takes 0.05 of u.
    const float du = (frame.uv.u1 - frame.uv.u0) * frame.border;
    const float dv = (frame.uv.v1 - frame.uv.v0) * frame.border;
    // The edge is at most half the box, so the slices cannot cross. A 24 pixel edge in a box 40
    // wide becomes 20, giving 0, 20, 20, 40; the middle has no width and addQuad drops it.
    const float xs[4] = {p0.x, p0.x + edge, p1.x - edge, p1.x};
    const float ys[4] = {p0.y, p0.y + edge, p1.y - edge, p1.y};
    const float us[4] = {frame.uv.u0, frame.uv.u0 + du, frame.uv.u1 - du, frame.uv.u1};
    // Rows run from the bottom of the picture (v1) to its top (v0).
    const float vs[4] = {frame.uv.v1, frame.uv.v1 - dv, frame.uv.v0 + dv, frame.uv.v0};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            UvRect uv{us[i], vs[j + 1], us[i + 1], vs[j]};
            addQuad(pass, plane, Vec2(xs[i], ys[j]), Vec2(xs[i + 1], ys[j + 1]), uv, color, &clipMin, &clipMax);
        }
    }
}

// The box only anchors the text: lines are neither wrapped nor clipped, so long text runs past the
// corners.
void FrameBuilder::addText(DrawPass pass, const Plane2D& plane, Vec2 p0, Vec2 p1, const TextGraphic& text,
                           float lineHeight, const Color& tint) {
    const TextFont& font = atlas_->font();
    if (text.text().empty() || !(lineHeight > 0.0f)) return;
    if (font.empty()) {
        warnOnce("The UI font is not loaded; text is not drawn");
        return;
    }
    std::uint8_t color[4];
    toBytes(tint, color);
    if (color[3] == 0) return;

    // Decoded into a buffer kept from frame to frame, so that labels cost no allocation.
    utf8CodePoints(text.text(), codePoints_);
    const std::u32string_view all(codePoints_);
    const auto lineCount = static_cast<float>(1 + std::count(all.begin(), all.end(), U'\n'));
    const float scale = lineHeight / TextFont::kBakeHeight;
    const float blockHeight = lineHeight * lineCount;
    const auto align = static_cast<int>(text.alignment());
    const int column = align % 3;  // 0 left, 1 centre, 2 right
    const int row = align / 3;     // 0 top, 1 middle, 2 bottom
    // In a box from y 0 to 100, two lines of 20 make a block of 40, whose top is at 100, 70 or 40
    // for top, middle and bottom.
    float top = row == 0 ? p1.y : row == 1 ? 0.5f * (p0.y + p1.y + blockHeight) : p0.y + blockHeight;
    // The bound includes the size itself so that text ending in a line break still gets its last
    // empty line, matching lineCount. The final pass sets start one past the size, which ends the
    // loop.
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find(U'\n', start), all.size());
        const std::u32string_view line = all.substr(start, end - start);
        start = end + 1;
        float width = 0.0f;
        for (char32_t cp : line) {
            // The width is needed before the first glyph can be placed. It must skip the same
            // characters as the drawing loop below, or centred and right-aligned lines would
            // shift.
            if (const Glyph* g = cp == U'\r' ? nullptr : font.glyph(cp)) width += g->advance * scale;
        }
        float x = column == 0 ? p0.x : column == 1 ? 0.5f * (p0.x + p1.x - width) : p1.x - width;
        const float baseline = top - font.ascent() * scale;
        for (char32_t cp : line) {
            if (cp == U'\r') continue;
            const Glyph* g = font.glyph(cp);
            if (!g) continue;
            // A glyph without an area, such as a space, draws no quad but still moves the pen.
            if (g->x1 > g->x0 && g->y1 > g->y0) {
                addQuad(pass, plane, Vec2(x + g->x0 * scale, baseline + g->y0 * scale),
                        Vec2(x + g->x1 * scale, baseline + g->y1 * scale), g->uv, color);
            }
            x += g->advance * scale;
        }
        top -= lineHeight;
    }
}

// The builder meets the same problem frame after frame, so each distinct text is logged once in
// its lifetime.
void FrameBuilder::warnOnce(const std::string& what) {
    if (!warned_.insert(what).second) return;
    if (log_) log_->warning(what);
}

}  // namespace tz::quarn::platform
