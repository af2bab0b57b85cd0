// Cost of one physics step over colliders spread along the track (z 0..100), a tenth of
// them moving every step, half boxes and half spheres, a fifth of them triggers.
//
// BM_PhysicsStep widens the field with the count (200 colliders over 10 units of x, 2,000
// over 100), so every collider has about as many neighbours at both sizes and the ratio
// of the two shows how the step scales with the number of colliders.
// BM_PhysicsStepFixedWidth keeps the field 10 units wide: ten times the colliders there
// means ten times the neighbours of each, about a hundred times the overlapping pairs,
// and that part of the work grows with the square of the count whatever the broadphase.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/content/physics_layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace {
using namespace tz::quarn::platform;

void runSteps(benchmark::State& state, float halfWidth) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.scenes().add("Bench", [](Scene&) {});
    engine.loadNow("Bench");
    Scene& scene = *engine.scene();
    Random& random = scene.random();
    std::vector<Transform*> movers;
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene.createObject("c");
        o.transform().setPosition(Vec3(random.range(-halfWidth, halfWidth), 0.5f, random.range(0.0f, 100.0f)));
        o.setLayer(i % 3 == 0 ? tz::quarn::game::layers::kPlayer : tz::quarn::game::layers::kEnemy);
        Collider* c = nullptr;
        if (i % 2 == 0) {
            auto& box = o.addComponent<BoxCollider>();
            box.setSize(Vec3(0.6f));
            c = &box;
        } else {
            auto& sphere = o.addComponent<SphereCollider>();
            sphere.setRadius(0.3f);
            c = &sphere;
        }
        c->isTrigger = i % 5 == 0;
        if (i % 10 == 0) movers.push_back(&o.transform());
    }
    PhysicsWorld& world = scene.system<PhysicsWorld>();
    world.simulate();
    int tick = 0;
    for (auto _ : state) {
        float dz = (tick++ % 40 < 20) ? 0.05f : -0.05f;
        for (Transform* t : movers) t->setPosition(t->position() + Vec3(0, 0, dz));
        world.simulate();
    }
    state.counters["colliders"] = static_cast<double>(count);
    state.counters["overlaps"] = static_cast<double>(world.overlapCount());
}
void BM_PhysicsStep(benchmark::State& state) { runSteps(state, static_cast<float>(state.range(0)) / 40.0f); }
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepFixedWidth(benchmark::State& state) { runSteps(state, 5.0f); }
BENCHMARK(BM_PhysicsStepFixedWidth)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
