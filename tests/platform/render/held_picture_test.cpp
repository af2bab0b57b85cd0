// The engine's held picture: kept by every renderer attached at a load that replaces a
// scene (never at the first), shown until the new scene lets it go, and dropped when the
// new scene does not claim it on its first frame.
#include "platform/render/held_picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::platform {
namespace {

class HeldPictureTest : public ::testing::Test {
protected:
    HeldPictureTest() { engine_.scenes().add("Empty", [](Scene&) {}); }

    // A keeper that notes the scene it was asked to keep and answers `keeps`.
    std::shared_ptr<HeldPicture::Keeper> keeper(std::vector<std::string>& asked, bool keeps) {
        return held().attach([&asked, keeps](Scene& leaving) {
            asked.push_back(leaving.path());
            return keeps;
        });
    }
    HeldPicture& held() { return HeldPicture::of(engine_); }

    Engine engine_;
};

TEST_F(HeldPictureTest, EveryLiveKeeperKeepsTheLeavingSceneButNotAtTheFirstLoad) {
    std::vector<std::string> first, second, gone;
    auto a = keeper(first, true);
    auto b = keeper(second, false);
    { auto c = keeper(gone, true); }  // its renderer is gone
    engine_.loadNow("Empty");
    EXPECT_TRUE(first.empty()) << "nothing to keep before the first scene";
    EXPECT_FALSE(held().held());

    engine_.loadNow("Empty");
    EXPECT_EQ(first, std::vector<std::string>{"Empty"});
    EXPECT_EQ(second, std::vector<std::string>{"Empty"});
    EXPECT_TRUE(gone.empty());
    EXPECT_TRUE(held().held()) << "one renderer kept it";
    EXPECT_EQ(held().tint().a, 0.0f);
}

TEST_F(HeldPictureTest, NoRendererKeepsNoPicture) {
    std::vector<std::string> asked;
    auto refusing = keeper(asked, false);
    engine_.loadNow("Empty");
    engine_.loadNow("Empty");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(held().held());
    held().cover(Color{0, 0, 0, 1}, 1.0f);
    EXPECT_EQ(held().shownState(), 0u) << "nothing to cover";
}

TEST_F(HeldPictureTest, ThePictureStaysWhileTheSceneCoversItAndGoesWhenLetGoOrUnclaimed) {
    std::vector<std::string> asked;
    auto keeping = keeper(asked, true);
    engine_.loadNow("Empty");
    engine_.loadNow("Empty");
    const std::uint64_t asKept = held().shownState();
    held().cover(Color{0.1f, 0.2f, 0.3f, 1.0f}, 1.5f);
    EXPECT_EQ(held().tint(), (Color{0.1f, 0.2f, 0.3f, 1.0f})) << "at most all the way";
    EXPECT_NE(held().shownState(), asKept) << "another picture to draw";
    engine_.frame(1.0 / 60.0);
    EXPECT_TRUE(held().held()) << "claimed";
    held().release();
    EXPECT_FALSE(held().held());

    engine_.loadNow("Empty");
    ASSERT_TRUE(held().held());
    engine_.frame(1.0 / 60.0);
    EXPECT_FALSE(held().held()) << "a first frame without a claim lets it go";
}

}  // namespace
}  // namespace tz::quarn::platform
