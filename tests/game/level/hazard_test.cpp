// Hazards as the level templates build them: the late-level raise, hits and the three
// kinds of death, and the approach volume in front of an enemy.
#include <gtest/gtest.h>

#include "game/app/saved_keys.hpp"
#include "game/level/enemy.hpp"
#include "game/level/hazard_stats.hpp"
#include "game/level/obstacle.hpp"
#include "game/level/wall_obstacle.hpp"
#include "level_fixture.hpp"
#include "platform/audio/recording_audio_device.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/world_label.hpp"

namespace tz::quarn::testing {
namespace {

using game::HazardKind;

// Fixture for hazards built through a level template rather than constructed by hand. A test calls
// placeOne, which writes the stored level, places a one-hazard level and returns the hazard's
// component; the test then damages it and reads the recorded sounds and effects.
class HazardTest : public LevelFixture {
protected:
    // Places one hazard at z = 20 with the stored level `storedLevel`.
    template <class T>
    T& placeOne(HazardKind kind, int authoredLevel, int storedLevel = 1, bool fallenPiece = false) {
        // The search below is by component type and expects a single match, so the template holds
        // one hazard and nothing else of type T. Asking for the base AbsEnemy lets one test body
        // run over enemies, obstacles and walls alike.
        game::LevelTemplate t = emptyLevel();
        t.hazards.push_back({kind, authoredLevel, platform::Vec3(0.0f, 0.0f, 20.0f), platform::Vec3(1.0f), fallenPiece});
        // Must be set before placeWithStoredLevel, which takes the stored level from this field
        // and not from an argument.
        preset_ = storedLevel;
        level_ = &placeWithStoredLevel(t);
        std::vector<T*> found;
        level_->gameObject().getComponentsInChildren(found, true);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }

    game::Level& placeWithStoredLevel(const game::LevelTemplate& t) {
        // The store outlives the scene, so the level is in place before set-up reads it.
        store().setInt(game::saved_keys::kLevel, preset_);
        return place(t);
    }

    std::vector<platform::PlayedEffect> effects() { return scene().system<platform::EffectRecord>().played(); }
    // The cast holds only while the engine's audio device is the recording one; it is what lets
    // tests count plays by clip name.
    platform::RecordingAudioDevice& audio() {
        return static_cast<platform::RecordingAudioDevice&>(engine().get<platform::AudioDevice>());
    }

    int preset_ = 1;
    game::Level* level_ = nullptr;
};

TEST_F(HazardTest, LevelIsRaisedFromStoredLevelSeventeenOn) {
    // The raise is the stored level divided by 16, rounded down, but 16 itself still adds nothing.
    // Stored 31 gives 31 / 16 = 1, so authored 3 becomes 4; stored 48 gives 3, so authored 7
    // becomes 10. Health is then 4 + 2 * (level - 1), 22 at level 10, and damage is level + 1,
    // here 11.
    struct Case {
        int stored, authored, level, health, damage;
    } cases[] = {
        {1, 3, 3, 8, 4},   {16, 3, 3, 8, 4},   {17, 3, 4, 10, 5}, {31, 3, 4, 10, 5},
        {32, 3, 5, 12, 6}, {48, 1, 4, 10, 5},  {48, 7, 10, 22, 11},
    };
    for (HazardKind kind : {HazardKind::Enemy, HazardKind::Obstacle, HazardKind::Wall}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game::hazardKindName(kind)) + " stored " + std::to_string(c.stored) +
                         " authored " + std::to_string(c.authored));
            auto& h = placeOne<game::AbsEnemy>(kind, c.authored, c.stored);
            EXPECT_EQ(h.Level(), c.level);
            EXPECT_EQ(h.Health(), c.health);
            EXPECT_EQ(h.Damage(), c.damage);
            EXPECT_EQ(h.LevelText()->text(), std::to_string(c.level));
        }
    }
}

TEST_F(HazardTest, EnemyBodyLookFollowsItsLevel) {
    struct Case {
        int level;
        float offsetY;
    } cases[] = {{1, 1.0f}, {2, 0.935f}, {9, 0.48f}, {10, 0.48f}, {12, 0.48f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        placeOne<game::Enemy>(HazardKind::Enemy, c.level);
        auto* body = scene().find("Body")->getComponent<platform::SkinnedMeshRenderer>();
        EXPECT_FLOAT_EQ(body->material().textureOffset("_BaseMap").y, c.offsetY);
        EXPECT_FLOAT_EQ(body->material().textureOffset("_BaseMap").x, 0.0f);
    }
}

TEST_F(HazardTest, EnemySurvivesUntilHealthReachesZero) {
    auto& enemy = placeOne<game::Enemy>(HazardKind::Enemy, 1);
    // The argument is the damage taken, not the new health. Level 1 starts with 4, so two hits of
    // 3 leave 1 and then -2: health isn't clamped at zero.
    enemy.UpdateHealth(3);
    EXPECT_EQ(enemy.Health(), 1);
    EXPECT_FALSE(enemy.IsDead());
    enemy.UpdateHealth(3);
    EXPECT_EQ(enemy.Health(), -2);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(audio().count("hit"), 2u);

    // Taken before the frame step, since the plain reference can't be used once the enemy is gone,
    // while the Ref then tests false.
    platform::Ref<game::Enemy> ref = enemy.ref<game::Enemy>();
    stepFrames(1);
    EXPECT_FALSE(ref) << "a dead enemy leaves the scene";
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0].name, "EnemyDeath");
    EXPECT_EQ(effects()[0].position, platform::Vec3(0.0f, 0.5f, 20.0f));
}

TEST_F(HazardTest, HitForExactlyTheRemainingHealthKills) {
    for (HazardKind kind : {HazardKind::Enemy, HazardKind::Obstacle, HazardKind::Wall}) {
        SCOPED_TRACE(game::hazardKindName(kind));
        auto& h = placeOne<game::AbsEnemy>(kind, 2);
        // Level 2 has 4 + 2 = 6 health, so this lands on zero exactly and pins death at zero
        // rather than below it.
        h.UpdateHealth(6);
        EXPECT_EQ(h.Health(), 0);
        EXPECT_TRUE(h.IsDead());
    }
}

TEST_F(HazardTest, DeadWallStaysBrokenWithoutCollider) {
    auto& wall = placeOne<game::WallObstacle>(HazardKind::Wall, 1);
    wall.UpdateHealth(3);
    EXPECT_EQ(audio().count("wall"), 0u) << "hits on a wall are silent";
    // The first hit left 1 of 4 health, so this one breaks the wall; the single "wall" sound
    // counted below belongs to the break.
    wall.UpdateHealth(3);
    stepFrames(1);

    platform::Ref<game::WallObstacle> ref = wall.ref<game::WallObstacle>();
    ASSERT_TRUE(ref) << "the wall's object remains";
    EXPECT_FALSE(wall.Col()->enabled());
    EXPECT_FALSE(scene().find("Unbroken")->activeSelf());
    EXPECT_TRUE(scene().find("Broken")->activeSelf());
    EXPECT_EQ(audio().count("wall"), 1u);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0].name, "WallBreak");
}

TEST_F(HazardTest, ObstacleLeavesItsFallenPieceTurnedHalfRound) {
    struct Case {
        bool piece;
        const char* effect;
    } cases[] = {{false, "ObstacleBreak"}, {true, "IronFall"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        auto& obstacle = placeOne<game::Obstacle>(HazardKind::Obstacle, 1, 1, c.piece);
        // Far above the 4 health of level 1, so one hit is enough in both cases.
        obstacle.UpdateHealth(100);
        stepFrames(1);
        EXPECT_EQ(find<game::Obstacle>("Obstacle"), nullptr);
        platform::GameObject* piece = scene().find("FallenPiece");
        ASSERT_EQ(piece != nullptr, c.piece);
        if (piece) {
            EXPECT_EQ(piece->transform().position(), platform::Vec3(0.0f, 0.0f, 20.0f));
            const platform::Vec3 euler = glm::degrees(glm::eulerAngles(piece->transform().rotation()));
            // A half turn points forward along -z, so forward.z + 1 is near zero. The direction is
            // compared because different Euler angles can describe the same rotation; the angle
            // only goes into the failure message.
            EXPECT_NEAR(std::fabs(piece->transform().forward().z + 1.0f), 0.0f, 1e-5f) << euler.y;
        }
        // One effect is expected in each pass, so the record must not carry over from the previous
        // placement.
        ASSERT_EQ(effects().size(), 1u);
        EXPECT_EQ(effects()[0].name, c.effect);
        EXPECT_EQ(effects()[0].position, platform::Vec3(0.0f, 0.5f, 20.0f));
    }
}

TEST_F(HazardTest, HitAnimationsSetTheHitTrigger) {
    auto& enemy = placeOne<game::Enemy>(HazardKind::Enemy, 3);
    enemy.PlayHitAnim("Hit");
    // Either result counts, as the animator may already have used up the trigger by entering the
    // state.
    EXPECT_TRUE(enemy.Animator()->isTriggerSet("Hit") || enemy.Animator()->currentState() == "Hit");
    auto& obstacle = placeOne<game::Obstacle>(HazardKind::Obstacle, 3);
    obstacle.PlayHitAnim();
    EXPECT_TRUE(obstacle.Animator()->isTriggerSet("Hit"));
}

TEST_F(HazardTest, HazardsStandOnTheEnemyLayer) {
    for (HazardKind kind : {HazardKind::Enemy, HazardKind::Obstacle, HazardKind::Wall}) {
        auto& h = placeOne<game::AbsEnemy>(kind, 1);
        EXPECT_EQ(h.Col()->gameObject().layer(), platform::layerNumber("Enemy"));
        // The collider has to be solid, not a trigger volume.
        EXPECT_FALSE(h.Col()->isTrigger);
    }
}

TEST(HazardStats, ArithmeticHoldsAtTheEdgesOfTheRange) {
    // The division comes first, so the largest stored level still fits: 134217727 + 3. In the next
    // check the sum would pass the int range, and the result stays at the maximum.
    EXPECT_EQ(game::RaisedHazardLevel(3, INT32_MAX, game::HazardBalance{}), INT32_MAX / 16 + 3);
    EXPECT_EQ(game::RaisedHazardLevel(INT32_MAX, 1000, game::HazardBalance{}), INT32_MAX);
    EXPECT_EQ(game::StatForLevel(4, 2, INT32_MAX), INT32_MAX);
    // 4 + 2 * (-1 - 1) = 0.
    EXPECT_EQ(game::StatForLevel(4, 2, -1), 0);
    // There is no lower cap on the level. The expected value subtracts in float because INT32_MIN
    // - 1 would overflow as an int.
    EXPECT_FLOAT_EQ(game::EnemyTextureOffsetY(INT32_MIN), 1.0f + (static_cast<float>(INT32_MIN) - 1.0f) * -0.065f);
}

}  // namespace
}  // namespace tz::quarn::testing
