/*
 * Checks helpers that change what is shown on screen: the alpha of images, labels and materials,
 * the triggers of an animator, and texts that display the application version. The fixture starts
 * an engine with a known version string and an active scene, and the tests build objects in that
 * scene. Colour and trigger helpers are checked right after the call, while the version components
 * do their work when a frame runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/extensions/animator_extensions.hpp"
#include "framework/extensions/color_extensions.hpp"
#include "framework/utility/app_version_text.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::framework::utility {
namespace {

using extensions::AnimatorExtensions;
using extensions::ColorExtensions;
using platform::AnimatorParameterType;
using platform::Color;

class DisplayComponentsTest : public ::testing::Test {
protected:
    // The second configuration value is the version that the label tests expect to read back. The
    // scene is loaded here because object() dereferences the active scene.
    DisplayComponentsTest() : engine(platform::EngineConfig{1, "2.3.4"}) {
        engine.scenes().add("Test", [](platform::Scene&) {});
        engine.loadNow("Test");
    }
    platform::GameObject& object(const char* name) { return engine.scene()->createObject(name); }

    platform::Engine engine;
};

TEST_F(DisplayComponentsTest, SetAlphaKeepsTheColourAndChangesOnlyAlpha) {
    // The channels all differ, so a swapped or overwritten one would be noticed.
    const Color teal{0.2f, 0.4f, 0.6f, 1.0f};
    auto& image = object("image").addComponent<platform::Image>(platform::Sprite{"icon"}, teal);
    auto& label = object("label").addComponent<platform::Label>("text");
    label.setColor(teal);
    ColorExtensions::SetAlpha(image, 0.25f);
    ColorExtensions::SetAlpha(label, 0.0f);
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(label.color(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));

    platform::Material tinted("tinted");
    tinted.setColor("_BaseColor", teal);
    // A second colour property with the same value shows that the material overload touches
    // "_BaseColor" and leaves the others as they were.
    tinted.setColor("_EmissionColor", teal);
    ColorExtensions::SetAlpha(tinted, 0.5f);
    EXPECT_EQ(tinted.color("_BaseColor"), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(tinted.color("_EmissionColor"), teal);

    platform::Material plain("plain");
    ColorExtensions::SetAlpha(plain, 0.5f);
    // No colour was set on this material, so the expected white is what "_BaseColor" holds by
    // default, with the new alpha applied to it.
    EXPECT_EQ(plain.color("_BaseColor"), (Color{1.0f, 1.0f, 1.0f, 0.5f}));
}

TEST_F(DisplayComponentsTest, ResetAllTriggersClearsTriggersOnly) {
    // All four parameter types appear, and the two triggers are separated by a Bool, so clearing
    // just the first entry or a leading run would not pass.
    platform::AnimatorController controller{
        "unit",
        {{"Jump", AnimatorParameterType::Trigger},
         {"Running", AnimatorParameterType::Bool},
         {"Dance", AnimatorParameterType::Trigger},
         {"Speed", AnimatorParameterType::Float},
         {"Lane", AnimatorParameterType::Int}},
        {},
        {}};
    auto& animator = object("unit").addComponent<platform::Animator>(controller);
    animator.setTrigger("Jump");
    animator.setTrigger("Dance");
    animator.setBool("Running", true);
    animator.setFloat("Speed", 2.5f);
    animator.setInteger("Lane", 3);

    AnimatorExtensions::ResetAllTriggers(animator);
    EXPECT_FALSE(animator.isTriggerSet("Jump"));
    EXPECT_FALSE(animator.isTriggerSet("Dance"));
    EXPECT_TRUE(animator.getBool("Running"));
    EXPECT_EQ(animator.getFloat("Speed"), 2.5f);
    EXPECT_EQ(animator.getInteger("Lane"), 3);

    // A controller without triggers must be accepted and its other parameters left untouched.
    platform::AnimatorController noTriggers{"still", {{"Running", AnimatorParameterType::Bool}}, {}, {}};
    auto& still = object("still").addComponent<platform::Animator>(noTriggers);
    still.setBool("Running", true);
    AnimatorExtensions::ResetAllTriggers(still);
    EXPECT_TRUE(still.getBool("Running"));
}

TEST_F(DisplayComponentsTest, VersionLabelsShowTheVersionOnTheFirstFrame) {
    // Three pairings are covered: the plain component on a screen label, and the rich one on both
    // a world label and a screen label. The plain one writes a capital V, the rich one a small v.
    auto& screen = object("screen");
    auto& label = screen.addComponent<platform::Label>("old");
    screen.addComponent<AppVersionText>();
    auto& world = object("world");
    auto& worldLabel = world.addComponent<platform::WorldLabel>("old");
    world.addComponent<AppVersionRichText>();
    auto& rich = object("rich");
    auto& richLabel = rich.addComponent<platform::Label>("old");
    rich.addComponent<AppVersionRichText>();

    // Adding the component does not change the text yet; the first frame does. The old text makes
    // that step visible.
    EXPECT_EQ(label.text(), "old");
    engine.frame(1.0 / 60);
    EXPECT_EQ(label.text(), "V 2.3.4");
    EXPECT_EQ(worldLabel.text(), "v 2.3.4");
    EXPECT_EQ(richLabel.text(), "v 2.3.4");
}

TEST_F(DisplayComponentsTest, AVersionLabelWithoutTextReportsIt) {
    object("bare").addComponent<AppVersionText>();
    // A world text is not a screen label.
    object("world").addComponent<platform::WorldLabel>().gameObject().addComponent<AppVersionText>();
    object("bareRich").addComponent<AppVersionRichText>();
    engine.frame(1.0 / 60);
    // The messages carry the component's class and the object's name, which lets three reports
    // from one frame be told apart.
    EXPECT_TRUE(engine.log().contains("[AppVersionText] no text on \"bare\""));
    EXPECT_TRUE(engine.log().contains("[AppVersionText] no text on \"world\""));
    EXPECT_TRUE(engine.log().contains("[AppVersionRichText] no text on \"bareRich\""));
}

}  // namespace
}  // namespace tz::quarn::framework::utility
