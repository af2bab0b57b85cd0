// Passing the ball: the choice of the receiver by lanes and slot ids, the arcing flight
// whose time grows with the distance from the origin, the catch of the visible ball only,
// and balls that go down with a receiver that falls while they fly.
#include <gtest/gtest.h>

#include <vector>

#include "game/squad/ball.hpp"
#include "platform/core/scene.hpp"
#include "squad_fixture.hpp"

namespace tz::quarn::testing {
namespace {

using game::Player;
using Squad = std::vector<platform::Ref<Player>>;

class PassTest : public SquadFixture {
protected:
    // A unit on slot `id` where the board lines its column up, `z` along the track.
    Player& onSlot(int id, int level = 1, float zAt = 10.0f) {
        return unit(level, id, platform::Vec3(static_cast<float>(id % 5 - 2), 0.0f, zAt - 2.0f * static_cast<float>(id / 5)));
    }
    // What the player manager does with a fallen unit: the pass, then its object goes.
    void fall(Player& p, Squad& squad) {
        p.FindPlayerForPass(squad);
        scene().destroy(p.gameObject());
    }
    static platform::GameObject& shownBall(const Player& p) {
        return *p.BallsList()[p.BallEntryForLevel(p.Level())];
    }
};

TEST_F(PassTest, TheReceiverIsInTheOwnLaneElseTheNextHigherElseTheNextLower) {
    struct Case {
        const char* name;
        int fallenSlot;
        std::vector<int> mateSlots;
        int receiver;  // index into mateSlots; -1 for nobody
    };
    const Case cases[] = {
        {"own lane, lowest slot id", 2, {12, 7, 3}, 1},
        {"own lane empty: next higher before next lower", 2, {1, 8}, 1},
        {"column 1: next higher before next lower", 1, {5, 12}, 1},
        {"column 4: nothing higher, so lower", 4, {3}, 0},
        {"column 0: lanes 0 and 1 empty", 0, {2, 13}, -1},
        {"the last unit", 3, {}, -1},
        {"equal ids: the earlier in the list", 2, {7, 7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engineReload());
        Player& fallen = onSlot(c.fallenSlot);
        Squad squad{fallen.ref<Player>()};
        Squad mates;
        for (int id : c.mateSlots) mates.push_back(onSlot(id).ref<Player>());
        squad.insert(squad.end(), mates.begin(), mates.end());
        const platform::Ref<platform::GameObject> ball = shownBall(fallen).ref();

        fallen.FindPlayerForPass(squad);
        EXPECT_EQ(squad, mates) << "the fallen unit takes itself out, the rest keep their order";
        for (std::size_t i = 0; i < mates.size(); ++i) {
            const bool receives = static_cast<int>(i) == c.receiver;
            EXPECT_EQ(ball->transform().parent() == &mates[i]->transform(), receives) << "mate " << i;
        }
        scene().destroy(fallen.gameObject());
        stepFrames(1);
        EXPECT_EQ(static_cast<bool>(ball), c.receiver >= 0) << "without a receiver the balls vanish";
    }
}

TEST_F(PassTest, AUnitNotInTheSquadWithNobodyInItsLanePassesNothing) {
    Player& fallen = onSlot(0);
    Player& mate = onSlot(1);
    Squad squad{mate.ref<Player>()};
    fallen.FindPlayerForPass(squad);
    EXPECT_EQ(squad.size(), 1u);
    EXPECT_EQ(shownBall(fallen).transform().parent(), &fallen.transform());
}

TEST_F(PassTest, TheBallsFlyLongerFurtherDownTheTrackAndTheVisibleOneIsCaught) {
    struct Case {
        float z;
        double flight;  // sqrt(distance of the ball from the origin) / 3
    };
    for (const Case c : {Case{25.0f, 1.668}, Case{81.0f, 3.000}}) {
        SCOPED_TRACE(c.z);
        ASSERT_TRUE(engineReload());
        Player& fallen = onSlot(2, 5, c.z);
        Player& receiver = onSlot(7, 2, c.z);
        Squad squad{fallen.ref<Player>(), receiver.ref<Player>()};
        std::vector<platform::Ref<platform::GameObject>> balls;
        for (const auto& b : fallen.BallsList()) balls.push_back(b);

        fall(fallen, squad);
        for (const auto& b : balls) {
            EXPECT_TRUE(b->getComponent<game::Ball>()->trail()->activeSelf()) << "every ball shows its trail";
        }
        stepSeconds(c.flight - 0.05);
        EXPECT_EQ(receiver.CatchBall(), 0);
        stepSeconds(0.15);
        EXPECT_EQ(receiver.CatchBall(), 1);
        EXPECT_EQ(receiver.ShownLevel(), 3);
        EXPECT_EQ(receiver.Level(), 2);
        EXPECT_EQ(receiver.Health(), 14 + 4);
        EXPECT_EQ(receiver.Damage(), 5 + 2);
        // A level-5 unit shows ball 1: that one is caught, the two hidden ones stay on the
        // receiver where they landed.
        EXPECT_FALSE(balls[1]);
        for (std::size_t i : {0u, 2u}) {
            ASSERT_TRUE(balls[i]);
            EXPECT_EQ(balls[i]->transform().parent(), &receiver.transform());
            EXPECT_FALSE(balls[i]->activeSelf());
            EXPECT_NEAR(glm::distance(balls[i]->transform().localPosition(), platform::Vec3(0.0f, 0.5f, 0.0f)), 0.0f,
                        1e-4f);
        }
    }
}

TEST_F(PassTest, BallsInFlightGoDownWithTheirReceiverWhichPassesOnlyItsOwn) {
    Player& first = onSlot(2, 1, 25.0f);
    Player& second = onSlot(7, 1, 25.0f);
    Player& third = onSlot(12, 1, 25.0f);
    Squad squad{first.ref<Player>(), second.ref<Player>(), third.ref<Player>()};
    const platform::Ref<platform::GameObject> firstBall = shownBall(first).ref();
    fall(first, squad);
    stepSeconds(0.5);
    fall(second, squad);
    stepSeconds(3.0);
    EXPECT_FALSE(firstBall);
    EXPECT_EQ(third.CatchBall(), 1);
    EXPECT_EQ(squad.size(), 1u);
}

TEST_F(PassTest, EveryCaughtBallMakesTheReceiverStronger) {
    Player& a = onSlot(2, 1, 25.0f);
    Player& b = onSlot(12, 1, 25.0f);
    Player& receiver = onSlot(7, 4, 25.0f);
    Squad squad{a.ref<Player>(), b.ref<Player>(), receiver.ref<Player>()};
    fall(a, squad);
    fall(b, squad);
    stepSeconds(2.0);
    EXPECT_EQ(receiver.ShownLevel(), 4 + 2);
    EXPECT_EQ(receiver.Health(), 22 + 8);
    EXPECT_EQ(receiver.Damage(), 9 + 4);
    EXPECT_EQ(receiver.Level(), 4);
}

}  // namespace
}  // namespace tz::quarn::testing
