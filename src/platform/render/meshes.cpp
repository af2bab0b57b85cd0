#include "platform/render/meshes.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace tz::quarn::platform::meshes {

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint16_t addVertex(MeshData& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle wound so that cross(b - a, c - a) points the way its vertex normals
// do; generators then need not track winding per face. Degenerate triangles (the poles
// of a sphere) are dropped.
void addTriangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const MeshVertex& va = m.vertices[a];
    const MeshVertex& vb = m.vertices[b];
    const MeshVertex& vc = m.vertices[c];
    Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void addQuad(MeshData& m, std::uint16_t i00, std::uint16_t i10, std::uint16_t i01, std::uint16_t i11) {
    addTriangle(m, i00, i10, i11);
    addTriangle(m, i00, i11, i01);
}

// A grid of rings around the y axis: ring r is at height y(r) with radius rad(r); the
// normal is given per ring as (horizontal weight, vertical part).
struct Ring {
    float y;
    float radius;
    float normalHorizontal;
    float normalVertical;
    float v;
};

void addLathe(MeshData& m, const std::vector<Ring>& rings, int slices) {
    auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (const Ring& r : rings) {
        for (int s = 0; s <= slices; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
            float cx = std::cos(a), cz = std::sin(a);
            Vec3 n = glm::normalize(Vec3(cx * r.normalHorizontal, r.normalVertical, cz * r.normalHorizontal));
            addVertex(m, Vec3(cx * r.radius, r.y, cz * r.radius), n,
                      Vec2(static_cast<float>(s) / static_cast<float>(slices), r.v));
        }
    }
    auto row = static_cast<std::uint16_t>(slices + 1);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < slices; ++s) {
            auto i00 = static_cast<std::uint16_t>(base + r * row + static_cast<std::size_t>(s));
            addQuad(m, i00, static_cast<std::uint16_t>(i00 + 1), static_cast<std::uint16_t>(i00 + row),
                    static_cast<std::uint16_t>(i00 + row + 1));
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void addDisc(MeshData& m, float y, float radius, float facing, int slices) {
    Vec3 n(0.0f, facing, 0.0f);
    std::uint16_t centre = addVertex(m, Vec3(0.0f, y, 0.0f), n, Vec2(0.5f));
    auto first = static_cast<std::uint16_t>(m.vertices.size());
    for (int s = 0; s <= slices; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        addVertex(m, Vec3(std::cos(a) * radius, y, std::sin(a) * radius), n,
                  Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int s = 0; s < slices; ++s) {
        auto i = static_cast<std::uint16_t>(first + s);
        addTriangle(m, centre, i, static_cast<std::uint16_t>(i + 1));
    }
}

// The six faces of the unit cube as (normal, u axis, v axis).
struct Face {
    Vec3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

}  // namespace

MeshData box() {
    MeshData m;
    for (const Face& f : kFaces) {
        std::uint16_t c[4];
        for (int k = 0; k < 4; ++k) {
            float su = (k & 1) ? 0.5f : -0.5f;
            float sv = (k & 2) ? 0.5f : -0.5f;
            c[k] = addVertex(m, f.n * 0.5f + f.u * su + f.v * sv, f.n, Vec2(su + 0.5f, sv + 0.5f));
        }
        addQuad(m, c[0], c[1], c[2], c[3]);
    }
    return m;
}

MeshData roundedBox(float radius, int segments) {
    radius = std::clamp(radius, 0.0f, 0.5f);
    segments = std::max(segments, 1);
    if (radius <= 0.0f) return box();
    const float inner = 0.5f - radius;
    // Face coordinates in the rounded band are spaced so that the projected points step
    // by equal angles; each face covers half of every quarter circle.
    std::vector<float> coords;
    for (int k = segments; k >= 0; --k) {
        float a = 0.25f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        coords.push_back(-inner - radius * std::tan(a));
    }
    for (int k = 0; k <= segments; ++k) {
        float a = 0.25f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        coords.push_back(inner + radius * std::tan(a));
    }
    auto count = static_cast<std::uint16_t>(coords.size());
    MeshData m;
    for (const Face& f : kFaces) {
        auto base = static_cast<std::uint16_t>(m.vertices.size());
        for (float cv : coords) {
            for (float cu : coords) {
                Vec3 p = f.n * 0.5f + f.u * cu + f.v * cv;
                Vec3 core = glm::clamp(p, Vec3(-inner), Vec3(inner));
                Vec3 n = glm::normalize(p - core);
                addVertex(m, core + n * radius, n, Vec2(cu + 0.5f, cv + 0.5f));
            }
        }
        for (std::uint16_t j = 0; j + 1 < count; ++j) {
            for (std::uint16_t i = 0; i + 1 < count; ++i) {
                auto i00 = static_cast<std::uint16_t>(base + j * count + i);
                addQuad(m, i00, static_cast<std::uint16_t>(i00 + 1), static_cast<std::uint16_t>(i00 + count),
                        static_cast<std::uint16_t>(i00 + count + 1));
            }
        }
    }
    return m;
}

MeshData cylinder(int sides) {
    sides = std::max(sides, 3);
    MeshData m;
    addLathe(m, {{-0.5f, 0.5f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f, 1.0f}}, sides);
    addDisc(m, 0.5f, 0.5f, 1.0f, sides);
    addDisc(m, -0.5f, 0.5f, -1.0f, sides);
    return m;
}

MeshData sphere(int slices, int stacks) {
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    std::vector<Ring> rings;
    for (int k = 0; k <= stacks; ++k) {
        float a = kPi * static_cast<float>(k) / static_cast<float>(stacks) - 0.5f * kPi;
        float c = std::cos(a), s = std::sin(a);
        rings.push_back({0.5f * s, 0.5f * c, c, s, static_cast<float>(k) / static_cast<float>(stacks)});
    }
    MeshData m;
    addLathe(m, rings, slices);
    return m;
}

MeshData capsule(int slices, int capStacks) {
    slices = std::max(slices, 3);
    capStacks = std::max(capStacks, 1);
    std::vector<Ring> rings;
    // Bottom cap from the pole to the equator, then the top cap; the straight middle is
    // the quad strip between the two equators.
    for (int k = 0; k <= capStacks; ++k) {
        float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capStacks) - 0.5f * kPi;
        float c = std::cos(a), s = std::sin(a);
        rings.push_back({-0.5f + 0.5f * s, 0.5f * c, c, s, 0.25f * (1.0f + s)});
    }
    for (int k = 0; k <= capStacks; ++k) {
        float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capStacks);
        float c = std::cos(a), s = std::sin(a);
        rings.push_back({0.5f + 0.5f * s, 0.5f * c, c, s, 0.75f + 0.25f * s});
    }
    MeshData m;
    addLathe(m, rings, slices);
    return m;
}

MeshData plane() {
    MeshData m;
    Vec3 n(0, 1, 0);
    auto a = addVertex(m, Vec3(-0.5f, 0, -0.5f), n, Vec2(0, 0));
    auto b = addVertex(m, Vec3(0.5f, 0, -0.5f), n, Vec2(1, 0));
    auto c = addVertex(m, Vec3(-0.5f, 0, 0.5f), n, Vec2(0, 1));
    auto d = addVertex(m, Vec3(0.5f, 0, 0.5f), n, Vec2(1, 1));
    addQuad(m, a, b, c, d);
    return m;
}

MeshData ringedDisc(int slices) {
    slices = std::max(slices, 3);
    MeshData m;
    // A ring where a shade falling off from the middle starts to fall: solid inside 0.6 of
    // the radius, nothing at the rim.
    std::vector<Ring> rings;
    for (float share : {0.0f, 0.6f, 1.0f}) rings.push_back({0.0f, 0.5f * share, 0.0f, 1.0f, share});
    addLathe(m, rings, slices);
    return m;
}

MeshData quad() {
    MeshData m;
    Vec3 n(0, 0, -1);
    auto a = addVertex(m, Vec3(-0.5f, -0.5f, 0), n, Vec2(0, 0));
    auto b = addVertex(m, Vec3(0.5f, -0.5f, 0), n, Vec2(1, 0));
    auto c = addVertex(m, Vec3(-0.5f, 0.5f, 0), n, Vec2(0, 1));
    auto d = addVertex(m, Vec3(0.5f, 0.5f, 0), n, Vec2(1, 1));
    addQuad(m, a, b, c, d);
    return m;
}

MeshData welded(const MeshData& mesh) {
    // Corners a hundred-thousandth of a unit apart are one: the generators reach a shared
    // corner along different sums, which can differ in the last bits.
    constexpr float kStep = 1e-5f;
    auto cell = [](const Vec3& v) {
        return std::make_tuple(std::lround(v.x / kStep), std::lround(v.y / kStep), std::lround(v.z / kStep));
    };
    using Key = decltype(std::tuple_cat(cell(Vec3(0.0f)), cell(Vec3(0.0f))));
    std::map<Key, std::uint16_t> known;
    std::vector<std::uint16_t> remap(mesh.vertices.size());
    MeshData out;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        const auto [at, fresh] = known.emplace(std::tuple_cat(cell(v.position), cell(v.normal)),
                                               static_cast<std::uint16_t>(out.vertices.size()));
        if (fresh) out.vertices.push_back({v.position, v.normal, Vec2(0.0f)});
        remap[i] = at->second;
    }
    out.indices.reserve(mesh.indices.size());
    for (std::uint16_t index : mesh.indices) out.indices.push_back(remap[index]);
    return out;
}

const MeshData* find(const std::string& name) {
    // Built on first use and never changed afterwards, so pointers stay valid.
    static const std::map<std::string, MeshData> library = [] {
        std::map<std::string, MeshData> l;
        l.emplace(kBox, box());
        l.emplace(kRoundedBox, roundedBox());
        l.emplace(kCylinder, cylinder());
        l.emplace(kSphere, sphere());
        l.emplace(kCapsule, capsule());
        l.emplace(kPlane, plane());
        l.emplace(kQuad, quad());
        l.emplace(kRingedDisc, ringedDisc());
        return l;
    }();
    auto it = library.find(name);
    return it == library.end() ? nullptr : &it->second;
}

namespace {

struct CoarseForm {
    const MeshData* fine = nullptr;
    MeshData coarse;
    float belowPixels = 0.0f;
};

// One step of each rounded shape: about half its triangles or fewer (a rounded box 108 of
// 300, a sphere 100 of 196). Each is used below the radius on screen (of the fine mesh's
// bounding sphere) at which its outline stays within 0.7 px of the fine one's: an arc of
// angle a on a radius of r pixels strays r (1 - cos(a / 2)) from its chord. A sphere's
// 36-degree slices hold to 14 px, a cylinder's 40-degree sides to 16 px, a capsule's
// 45-degree slices on half its bounding radius to 18 px. A rounded box's only curve is its
// rounding, which would hold to twice that on a cube; but a flattened one (a board slot)
// lights its rounded rim in a band that the coarse form's 45-degree steps shift visibly
// beyond 18 px, so it keeps the capsule's.
const std::vector<CoarseForm>& coarseForms() {
    static const std::vector<CoarseForm> forms = [] {
        std::vector<CoarseForm> f;
        f.push_back({find(kRoundedBox), roundedBox(0.15f, 1), 18.0f});
        f.push_back({find(kSphere), sphere(10, 6), 14.0f});
        f.push_back({find(kCapsule), capsule(8, 2), 18.0f});
        f.push_back({find(kCylinder), cylinder(9), 16.0f});
        return f;
    }();
    return forms;
}

const CoarseForm* coarseFormOf(const MeshData& mesh) {
    for (const CoarseForm& form : coarseForms()) {
        if (form.fine == &mesh) return &form;
    }
    return nullptr;
}

}  // namespace

const MeshData* coarser(const MeshData& mesh) {
    const CoarseForm* form = coarseFormOf(mesh);
    return form ? &form->coarse : nullptr;
}

float coarseBelowPixels(const MeshData& mesh) {
    const CoarseForm* form = coarseFormOf(mesh);
    return form ? form->belowPixels : 0.0f;
}

}  // namespace tz::quarn::platform::meshes
