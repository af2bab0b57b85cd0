/*
 * Checks that a material's named properties, its quick accessors and its copies stay consistent,
 * and that renderers hand out materials of their own. The first two tests work on bare materials,
 * while the others go through a prefab and a scene to show who owns the material being changed.
 */
#include <gtest/gtest.h>

#include "media_fixture.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/prefab.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tz::quarn::platform {
namespace {

using MaterialTest = MediaTest;

TEST(Material, AbsentPropertiesReadAsNeutralDefaults) {
    Material m("Slot");
    EXPECT_FALSE(m.hasProperty("_BaseColor"));
    EXPECT_EQ(m.color("_BaseColor"), Color{});
    EXPECT_EQ(m.textureOffset("_BaseMap"), Vec2(0, 0));
    EXPECT_EQ(m.textureScale("_BaseMap"), Vec2(1, 1));
    EXPECT_EQ(m.texture("_BaseMap"), "");

    // Setting one part of a texture property brings the whole property into being, with the
    // untouched scale at its neutral 1, 1.
    m.setTextureOffset("_BaseMap", Vec2(0, 0.48f));
    EXPECT_TRUE(m.hasProperty("_BaseMap"));
    EXPECT_EQ(m.textureOffset("_BaseMap"), Vec2(0, 0.48f));
    EXPECT_EQ(m.textureScale("_BaseMap"), Vec2(1, 1)) << "setting the offset leaves the scale";
    // The colour was read above while absent, and that read must not have created it.
    EXPECT_FALSE(m.hasProperty("_BaseColor"));
}

// The renderer reads the surface through the quick accessors: they must say what the
// named properties say after every kind of change, in copies too.
TEST(Material, QuickAccessorsFollowTheNamedProperties) {
    Material m("Unit");
    auto agree = [](const Material& x, const char* when) {
        EXPECT_EQ(x.baseColor(), x.color(kBaseColor)) << when;
        EXPECT_EQ(x.baseMap(), x.texture(kBaseMap)) << when;
        EXPECT_EQ(x.baseMapOffset(), x.textureOffset(kBaseMap)) << when;
    };
    agree(m, "as made");
    m.setColor(kBaseColor, Color{0.1f, 0.2f, 0.3f, 0.5f});
    // A change to another colour must not leak into the quick base colour, which should still read
    // 0.1, 0.2, 0.3, 0.5. The detail map below does the same for the texture and its offset.
    m.setColor("_EmissionColor", Color{1, 0, 0, 1});
    agree(m, "after colours");
    m.setTexture(kBaseMap, "Squad");
    m.setTextureOffset(kBaseMap, Vec2(0, 0.25f));
    m.setTexture("_DetailMap", "Other");
    m.setTextureOffset("_DetailMap", Vec2(0.5f, 0.5f));
    agree(m, "after textures");
    // The copy moves to 0.75 while the original must stay at 0.25, so neither may read the other's
    // values through its quick accessors.
    Material copy = m;
    copy.setTextureOffset(kBaseMap, Vec2(0, 0.75f));
    agree(copy, "a changed copy");
    agree(m, "the original of a changed copy");
    EXPECT_EQ(m.baseMapOffset(), Vec2(0, 0.25f));
}

TEST_F(MaterialTest, CopiesOfOneTemplateHaveTheirOwnMaterials) {
    Material authored("Slot");
    authored.setColor("_BaseColor", Color{0.2f, 0.2f, 0.2f, 1});
    // The builder captures the authored material by reference, so that material has to outlive the
    // instantiations below.
    Prefab slot("Slot", [&](GameObject& root) { root.addComponent<MeshRenderer>("slot", authored); });
    auto* a = slot.instantiateAs<MeshRenderer>(scene());
    auto* b = slot.instantiateAs<MeshRenderer>(scene());
    ASSERT_TRUE(a && b);

    // The change goes through the renderer's own material: the sibling and the authored one must
    // both keep their grey.
    a->material().setColor("_BaseColor", Color{0, 1, 0, 1});
    EXPECT_EQ(a->material().color("_BaseColor"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(b->material().color("_BaseColor"), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(authored.color("_BaseColor"), (Color{0.2f, 0.2f, 0.2f, 1}));
}

TEST_F(MaterialTest, RendererKindsShareOneBaseAndAlwaysHaveAFirstMaterial) {
    GameObject& body = scene().createObject("Body");
    body.addComponent<SkinnedMeshRenderer>();
    // Looking up the base type finds the skinned renderer, whereas the mesh renderer lookup finds
    // nothing, as neither kind derives from the other.
    Renderer* r = body.getComponent<Renderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(body.getComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(r->materialCount(), 0u);
    // Asking an empty renderer for its material creates the first one, taking the count from 0 to
    // 1, and the offset set here must land in that stored entry.
    r->material().setTextureOffset("_BaseMap", Vec2(0, 1));
    EXPECT_EQ(r->materialCount(), 1u);
    EXPECT_EQ(r->materials()[0].textureOffset("_BaseMap"), Vec2(0, 1));
}

}  // namespace
}  // namespace tz::quarn::platform
