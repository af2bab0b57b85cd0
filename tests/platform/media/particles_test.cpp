/*
 * Checks the life of particle effects in a scene: spawnEffect switches on an idle burst of the
 * same effect or creates a new object, and the burst switches its object off once its lifetime has
 * passed. Two things are watched throughout, the scene's object count, which tells reuse from
 * creation, and played(), which gains an entry for each effect that starts. A ParticleSystem
 * placed in the scene plays only on request.
 */
#include <gtest/gtest.h>

#include "media_fixture.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/particles/particle_system.hpp"

namespace tz::quarn::platform {
namespace {

class ParticlesTest : public MediaTest {
protected:
    ParticleEffect merge{"MergeFx", 0.5f};
    // Returns the scene's own list and not a copy, so each call sees effects played since the last
    // one.
    const std::vector<PlayedEffect>& played() { return scene().system<EffectRecord>().played(); }
};

TEST_F(ParticlesTest, SpawnMakesAPlayingRootObjectAndRecordsIt) {
    GameObject* fx = spawnEffect(scene(), merge, Vec3(1, 0.5f, 2));
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->name(), "MergeFx");
    EXPECT_EQ(fx->transform().parent(), nullptr);
    EXPECT_EQ(fx->transform().position(), Vec3(1, 0.5f, 2));
    ASSERT_NE(fx->getComponent<ParticleBurst>(), nullptr);
    EXPECT_TRUE(fx->getComponent<ParticleBurst>()->isPlaying());
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].name, "MergeFx");
    EXPECT_EQ(played()[0].position, Vec3(1, 0.5f, 2));
    EXPECT_TRUE(played()[0].spawned);
}

TEST_F(ParticlesTest, BurstEndsAfterItsLifetimeInGameTimeAndWaitsForTheNextSpawn) {
    // Held as a Ref so that the test can check later that the object still exists and was only
    // switched off.
    Ref<GameObject> fx = spawnEffect(scene(), merge, Vec3(0))->ref();
    frames(29);
    EXPECT_TRUE(fx->activeSelf()) << "0.483 s of 0.5";
    engine.time().timeScale = 0.0f;
    frames(120);
    EXPECT_TRUE(fx->activeSelf()) << "a paused game keeps its effects";
    engine.time().timeScale = 1.0f;
    // With the 29 frames before the pause this makes 31, or 0.517 s of game time, just past the
    // lifetime of 0.5. The 120 paused frames add nothing.
    frames(2);
    ASSERT_TRUE(fx);
    EXPECT_FALSE(fx->activeSelf()) << "over: switched off, kept";

    // The same effect takes the finished object again; another effect, or one still
    // playing, does not.
    const std::size_t objects = scene().objectCount();
    GameObject* again = spawnEffect(scene(), merge, Vec3(3, 0, 1));
    EXPECT_EQ(again, fx.get());
    EXPECT_TRUE(again->activeSelf());
    EXPECT_TRUE(again->getComponent<ParticleBurst>()->isPlaying());
    EXPECT_EQ(again->transform().position(), Vec3(3, 0, 1));
    EXPECT_NE(spawnEffect(scene(), merge, Vec3(0)), fx.get()) << "the first is still playing";
    ParticleEffect bigger = merge;
    bigger.particleCount = 40;
    EXPECT_NE(spawnEffect(scene(), bigger, Vec3(0)), fx.get());
    // Of the three spawns since the count, the first reused the finished object and the other two
    // each made one. All three are recorded, which with the very first gives four.
    EXPECT_EQ(scene().objectCount(), objects + 2);
    ASSERT_EQ(played().size(), 4u);
    EXPECT_EQ(played()[1].position, Vec3(3, 0, 1));
}

TEST_F(ParticlesTest, PreparedBurstsAreHiddenUntilSpawnedAndPlayOnceEach) {
    prepareEffect(scene(), merge, 2);
    // A default-constructed effect counts as unset. Spawning one logs a warning, but preparing one
    // is silent.
    prepareEffect(scene(), ParticleEffect{}, 3);  // nothing to prepare, and no warning
    frames(1);
    // Counted after preparing, so the two waiting objects are included and any growth means that a
    // spawn did not use them.
    const std::size_t objects = scene().objectCount();
    EXPECT_TRUE(played().empty()) << "a prepared burst has not played";
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 0u);

    GameObject* first = spawnEffect(scene(), merge, Vec3(1, 0, 0));
    GameObject* second = spawnEffect(scene(), merge, Vec3(2, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(scene().objectCount(), objects) << "both came from the pool";
    for (GameObject* fx : {first, second}) {
        EXPECT_TRUE(fx->activeSelf());
        EXPECT_TRUE(fx->getComponent<ParticleBurst>()->isPlaying());
    }
    ASSERT_EQ(played().size(), 2u) << "each spawn is recorded once";
    EXPECT_EQ(played()[0].position, Vec3(1, 0, 0));
    EXPECT_EQ(played()[1].position, Vec3(2, 0, 0));

    // Both prepared bursts are still playing, so neither can be taken again.
    spawnEffect(scene(), merge, Vec3(3, 0, 0));
    EXPECT_EQ(scene().objectCount(), objects + 1) << "the pool was empty: a new object";
}

TEST_F(ParticlesTest, UnsetTemplateSpawnsNothingWithAWarning) {
    std::size_t before = scene().objectCount();
    EXPECT_EQ(spawnEffect(scene(), ParticleEffect{}, Vec3(0)), nullptr);
    EXPECT_EQ(scene().objectCount(), before);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(played().empty());
}

TEST_F(ParticlesTest, SceneSystemPlaysOnRequestStopsByItselfAndStays) {
    GameObject& confetti = scene().createObject("Confetti");
    auto& ps = confetti.addComponent<ParticleSystem>(ParticleEffect{"Confetti", 1.0f, ParticleKind::Confetti});
    frames(1);
    EXPECT_FALSE(ps.isPlaying()) << "waits to be played";
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    ASSERT_EQ(played().size(), 1u);
    // This flag tells a system played in place from an object made by spawnEffect.
    EXPECT_FALSE(played()[0].spawned);
    // 61 frames are 1.017 s, just past the lifetime of 1.0.
    frames(61);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(confetti.destroyRequested());
}

}  // namespace
}  // namespace tz::quarn::platform
