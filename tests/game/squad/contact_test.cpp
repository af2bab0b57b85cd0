// Contact and combat through the real physics: a unit runs at a hazard of the level
// content and the two trade damage bump by bump; teammates in the way make a unit step
// back; the trigger volume catches balls and collects coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/app/balance_cache.hpp"
#include "game/app/hazard_kinds.hpp"
#include "game/content/physics_layers.hpp"
#include "game/level/abs_enemy.hpp"
#include "game/level/money.hpp"
#include "game/squad/player_trigger.hpp"
#include "platform/core/scene.hpp"
#include "platform/haptics/recording_haptics.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/layers.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/store/pref_store.hpp"
#include "squad_fixture.hpp"

namespace tz::quarn::testing {
namespace {

using game::HazardKind;
using game::Player;

// Listens to a unit as the player manager does: money is noted, and a fall lets the unit
// go (no more money) and removes its object.
struct Listener {
    std::vector<std::int32_t> money;
    int falls = 0;
    platform::ListenerId moneyId = 0;

    // Both callbacks hold a plain pointer to this listener, so it has to live for as long as the
    // unit can still raise money or fall. The money id is kept for the fall callback, which needs
    // it to unhook.
    void attach(Player& p) {
        moneyId = p.OnMoneyTrigger.add([this](std::int32_t m) { money.push_back(m); });
        p.OnDestroy.add([this](Player& fallen, bool isMerge) {
            EXPECT_FALSE(isMerge);
            ++falls;
            // Money is unhooked before the object goes, so a reward raised later in the same bump
            // would not reach the list.
            fallen.OnMoneyTrigger.remove(moneyId);
            fallen.OnDestroy.clear();
            fallen.scene().destroy(fallen.gameObject());
        });
    }
};

class ContactTest : public SquadFixture {
protected:
    platform::RecordingHaptics& haptics() {
        return static_cast<platform::RecordingHaptics&>(engine().get<platform::Haptics>());
    }
    game::AbsEnemy* hazard() {
        // The search goes by object name and returns the first match, so it suits a scene with one
        // hazard; with none placed it gives null.
        for (const char* name : {"Enemy", "Obstacle", "Wall"}) {
            if (auto* h = find<game::AbsEnemy>(name)) return h;
        }
        return nullptr;
    }
};

// Each bump takes the unit's damage off the hazard and the hazard's damage off the unit. In the
// first row the unit goes from 10 to 6 in two bumps of 2. In the last it goes from 14 to 4 in two
// bumps of 5, while the enemy stands at 5 after the first hit of 5 and falls at exactly 0.
TEST_F(ContactTest, AFightIsASeriesOfBumpsUntilOneSideFalls) {
    struct Case {
        const char* name;
        int unitLevel;
        HazardKind kind;
        int hazardLevel;
        int bumps;                  // exchanges, each with one haptic
        // Health is not clamped at zero: the level-5 unit leaves the level-3 obstacle at -3.
        int hazardHealthAfterFirst;
        int unitHealthAfter;        // when the unit lives
        bool unitFalls;
        std::vector<std::int32_t> money;
    };
    const Case cases[] = {
        {"level-1 unit, level-1 enemy", 1, HazardKind::Enemy, 1, 2, 1, 6, false, {20}},
        {"level-1 unit, level-10 wall", 1, HazardKind::Wall, 10, 1, 19, 0, true, {}},
        {"level-5 unit, level-3 obstacle", 5, HazardKind::Obstacle, 3, 1, -3, 22, false, {20}},
        {"level-2 unit, level-4 enemy", 2, HazardKind::Enemy, 4, 2, 5, 4, false, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engineReload());
        placeHazards({{c.kind, c.hazardLevel, platform::Vec3(0.0f, 0.0f, 20.0f), platform::Vec3(1.0f), false}});
        game::AbsEnemy* h = hazard();
        ASSERT_NE(h, nullptr);
        Player& p = unit(c.unitLevel, 2, platform::Vec3(0.0f, 0.0f, 17.0f));
        Listener listener;
        listener.attach(p);
        // Either object may be destroyed while the frames run, so from here on both are watched
        // through refs and not through the references above.
        const platform::Ref<Player> unitRef = p.ref<Player>();
        const platform::Ref<game::AbsEnemy> hazardRef = h->ref<game::AbsEnemy>();
        haptics().clear();

        start(p);
        // Stepping single frames stops the loop on the frame of the first bump, before a second
        // one can change the health. If the unit never arrives, the cap ends the loop and the
        // assert fails.
        for (int frame = 0; frame < 600 && haptics().played().empty(); ++frame) stepFrames(1);
        ASSERT_EQ(haptics().played().size(), 1u);
        if (hazardRef) {
            EXPECT_EQ(hazardRef->Health(), c.hazardHealthAfterFirst);
        }
        // Only in fights of several bumps does the hazard outlive the first one. Looking the
        // animator up as Enemy works because both such rows are enemies; another kind with more
        // bumps would need its own name here.
        if (unitRef && c.bumps > 1) {
            EXPECT_TRUE(unitRef->IsStepBack()) << "a hazard that stands sends the unit back";
            EXPECT_EQ(find<platform::Animator>("Enemy")->currentState(), "Hit");
        }
        stepSeconds(6.0);
        EXPECT_EQ(static_cast<int>(haptics().played().size()), c.bumps);
        EXPECT_EQ(listener.falls, c.unitFalls ? 1 : 0);
        EXPECT_EQ(listener.money, c.money);
        if (c.unitFalls) {
            EXPECT_FALSE(unitRef);
            ASSERT_TRUE(hazardRef);
            EXPECT_EQ(hazardRef->Health(), c.hazardHealthAfterFirst);
        } else {
            ASSERT_TRUE(unitRef);
            EXPECT_EQ(unitRef->Health(), c.unitHealthAfter);
            EXPECT_EQ(unitRef->runState(), Player::RunState::Running) << "a unit that wins runs on";
            EXPECT_GT(z(*unitRef), 21.0f);
        }
    }
}

// Each kind pays what its own reward field of the balance says (the kinds table ties them).
TEST_F(ContactTest, BringingAHazardDownPaysTheRewardOfItsKind) {
    game::Balance balance;
    // The three amounts differ, so a kind paid from another kind's field shows up. The balance is
    // pinned once, and the expected values count on it outlasting the reloads.
    balance.economy.enemyReward = 11;
    balance.economy.obstacleReward = 22;
    balance.economy.wallReward = 33;
    game::BalanceCache::of(engine()).pin(balance);
    for (const game::HazardKindRow& row : game::kHazardKinds) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(engineReload());
        placeHazards({{row.kind, 1, platform::Vec3(0.0f, 0.0f, 20.0f), platform::Vec3(1.0f), false}});
        Player& p = unit(15, 2, platform::Vec3(0.0f, 0.0f, 17.0f));
        Listener listener;
        listener.attach(p);
        start(p);
        stepSeconds(3.0);
        EXPECT_EQ(listener.money, std::vector<std::int32_t>{game::hazardReward(balance.economy, row.kind)});
    }
}

// The unit's 26 health is cut to 2, and its damage is enough for a level-1 enemy in one bump, so
// both sides go down in the same exchange.
TEST_F(ContactTest, AUnitThatFallsInTheBumpThatBringsTheHazardDownEarnsNothing) {
    placeHazards({{HazardKind::Enemy, 1, platform::Vec3(0.0f, 0.0f, 20.0f), platform::Vec3(1.0f), false}});
    Player& p = unit(5, 2, platform::Vec3(0.0f, 0.0f, 17.0f));
    p.UpdateHealth(24);  // 2 left; the enemy deals 2
    Listener listener;
    listener.attach(p);
    start(p);
    stepSeconds(3.0);
    EXPECT_EQ(listener.falls, 1);
    EXPECT_TRUE(listener.money.empty());
    EXPECT_EQ(find<game::AbsEnemy>("Enemy"), nullptr) << "the enemy fell too";
}

// The contact is handed over by a direct call, with the mate parked 30 units ahead so that physics
// raises none of its own. A free running unit steps back; one already stepping back or held by a
// hazard keeps its state.
TEST_F(ContactTest, TeammatesMakeARunningUnitStepBackUnlessItIsHeldByAHazard) {
    struct Case {
        bool steppingBack;
        bool hitEnemy;
        bool stepsBack;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "stepping back " << c.steppingBack << ", hit enemy " << c.hitEnemy);
        ASSERT_TRUE(engineReload());
        Player& p = unit(1, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
        Player& mate = unit(1, 5, platform::Vec3(0.0f, 0.0f, 40.0f));
        p.StartMove();
        if (c.steppingBack) p.BackStepMove();
        p.SetIsHitEnemy(c.hitEnemy);
        const bool wasStepping = p.IsStepBack();
        p.onContactEnter(*p.Col(), *mate.Col());
        // A unit that was stepping back already is expected to stay as it was, hence the reading
        // taken before the contact.
        EXPECT_EQ(p.runState() == Player::RunState::SteppingBack, c.stepsBack || wasStepping);
        if (!c.steppingBack) {
            EXPECT_EQ(p.IsStepBack(), c.stepsBack);
        }
    }
}

TEST_F(ContactTest, UnitsOfOneLaneNeverRunThroughEachOther) {
    Player& front = unit(1, 0, platform::Vec3(0.0f, 0.0f, 12.0f));
    Player& back = unit(1, 5, platform::Vec3(0.0f, 0.0f, 10.0f));
    front.CloseColliderTrigger();
    start(back);
    // The smallest gap of all frames is kept, because running through the front unit would bring
    // it to zero or below. From 0.6, one frame of 0.03 leaves 0.57, just above the limit.
    float closest = z(front) - z(back);
    for (int frame = 0; frame < 180; ++frame) {
        stepFrames(1);
        closest = std::min(closest, z(front) - z(back));
    }
    // The bodies are 0.6 deep; one frame of running is about 0.03.
    EXPECT_GT(closest, 0.55f);
    EXPECT_TRUE(haptics().played().empty()) << "only hazard exchanges vibrate";
}

TEST_F(ContactTest, AnEnemyLayerObjectWithoutAHazardOnlyMarksTheUnit) {
    // The layer alone sets the unit's hit mark. With no AbsEnemy on the object there is no
    // exchange, so the unit keeps its 10 health and runs on.
    platform::GameObject& thing = scene().createObject("Thing");
    thing.setLayer(game::layers::kEnemy);
    thing.transform().setPosition(platform::Vec3(0.0f, 0.0f, 12.0f));
    thing.addComponent<platform::BoxCollider>().setCenter(platform::Vec3(0.0f, 0.5f, 0.0f));
    Player& p = unit(1, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
    start(p);
    stepSeconds(1.5);
    EXPECT_TRUE(p.IsHitEnemy());
    EXPECT_EQ(p.Health(), 10);
    EXPECT_EQ(p.runState(), Player::RunState::Running);
    EXPECT_TRUE(haptics().played().empty());
}

TEST_F(ContactTest, TheTriggerVolumeCollectsCoinsAndCatchesBalls) {
    Player& p = unit(2, 0, platform::Vec3(0.0f, 0.0f, 10.0f));
    Listener listener;
    listener.attach(p);

    platform::GameObject& coin = scene().createObject("Coin");
    // The coin spends a frame 20 units away, so that moving it onto the unit is a fresh entry into
    // the volume. The ball below is brought in the same way.
    coin.transform().setPosition(platform::Vec3(0.0f, 0.5f, 30.0f));
    auto& sphere = coin.addComponent<platform::SphereCollider>();
    sphere.isTrigger = true;
    sphere.setRadius(0.35f);
    game::Money& money = coin.addComponent<game::Money>();
    money.setParts({75, {}, {}});
    money.SetID(3);
    stepFrames(1);
    coin.transform().setPosition(platform::Vec3(0.0f, 0.5f, 10.0f));
    stepFrames(1);
    EXPECT_EQ(listener.money, std::vector<std::int32_t>{75});
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(engine().get<platform::PrefStore>().getInt("CollectMoney3"), 1);

    platform::GameObject& ball = scene().createObject("Thrown");
    ball.setLayer(game::layers::kBall);
    ball.transform().setPosition(platform::Vec3(0.0f, 0.5f, 30.0f));
    ball.addComponent<platform::SphereCollider>().setRadius(0.15f);
    const platform::Ref<platform::GameObject> thrown = ball.ref();
    stepFrames(1);
    ball.transform().setPosition(platform::Vec3(0.0f, 0.5f, 10.0f));
    stepFrames(1);
    EXPECT_FALSE(thrown) << "a caught ball is gone";
    // A catch raises the shown level from 2 to 3 and adds 4 health and 2 damage to the 14 and 5 of
    // level 2.
    EXPECT_EQ(p.ShownLevel(), 3);
    EXPECT_EQ(p.Health(), 14 + 4);
    EXPECT_EQ(p.Damage(), 5 + 2);
    platform::Transform& volume = p.Trigger()->transform();
    bool flashUnderVolume = false;
    for (std::size_t i = 0; i < volume.childCount(); ++i) {
        flashUnderVolume |= volume.child(i).gameObject().name() == p.Trigger()->hitParticle().name;
    }
    EXPECT_TRUE(flashUnderVolume) << "the catch flash rides with the unit";
}

}  // namespace
}  // namespace tz::quarn::testing
