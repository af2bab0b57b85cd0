/*
 * Measures the pace of a run by comparing the scene at the end of each frame with the frame
 * before. Once the start is seen, the watch lists the level's hazards and coins and takes a first
 * tally; later a drop in health or a rise in coins is stored as an event time. A listener on the
 * units notes the first arrival at the finish. A new scene load files the run away and clears the
 * state for the next one.
 */
#include "level/run_pacing.hpp"

#include <algorithm>

#include "game/level/abs_enemy.hpp"
#include "game/level/level.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/money.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace tz::quarn::tools::level {

// The checks against -1 matter: a missing first event or finish would otherwise pass as a very
// early one.
bool RunPacing::keepsPace() const {
    return reachedFinish() && firstEvent >= 0 && firstEvent <= kFirstEventAtMost && longestGap <= kLongestGapAtMost &&
           finish <= kFinishAtMost;
}

PacingWatch& PacingWatch::of(platform::Engine& engine) {
    if (auto* watch = engine.find<PacingWatch>()) return *watch;
    return engine.install(std::make_unique<PacingWatch>(engine));
}

namespace {

template <class T>
T* component(platform::Engine& engine, const char* objectName) {
    platform::Scene* scene = engine.scene();
    platform::GameObject* o = scene ? scene->find(objectName) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

PacingWatch::Tally PacingWatch::look() const {
    Tally t;
    for (const auto& ref : hazards_) {
        const game::AbsEnemy* h = ref.get();
        // A fallen hazard's health leaves the tally, so its last hit counts as well.
        if (!h || h->IsDead() || h->gameObject().destroyRequested()) continue;
        t.health += std::max(h->Health(), 0);
    }
    for (const auto& ref : coins_) {
        if (const game::Money* money = ref.get(); money && money->CollectMoney() == 1) ++t.coins;
    }
    return t;
}

void PacingWatch::startRun(game::PlayerManager& players) {
    started_ = true;
    startedAt_ = engine_.time().time;
    hazards_.clear();
    coins_.clear();
    auto* manager = component<game::LevelManager>(engine_, "LevelManager");
    if (game::Level* level = manager ? manager->CurrentLevel().get() : nullptr) {
        std::vector<game::AbsEnemy*> found;
        level->gameObject().getComponentsInChildren(found, true);
        for (game::AbsEnemy* h : found) hazards_.push_back(h->ref<game::AbsEnemy>());
        coins_ = level->MoneyList();
    }
    // Taken after the lists are filled, as the baseline: a tally left from an earlier run could
    // look like a hit in the next frame.
    last_ = look();
    // Each unit gets the listener, but the first arrival sets `finish_` and later ones leave it
    // alone.
    for (const auto& ref : players.Players()) {
        game::Player* unit = ref.get();
        if (!unit) continue;
        // The notification the player manager turns into the success panel.
        unit->OnLevelEnd.add([this] {
            if (finish_ < 0) finish_ = engine_.time().time - startedAt_;
        });
    }
}

void PacingWatch::endOfFrame() {
    if (engine_.sceneLoads() != sceneLoads_) {
        sceneLoads_ = engine_.sceneLoads();
        // Must come before the resets, because current() reads the flag, the events and the finish
        // they clear.
        if (started_) previous_ = current();
        started_ = false;
        events_.clear();
        finish_ = -1;
    }
    if (!started_) {
        auto* players = component<game::PlayerManager>(engine_, "PlayerManager");
        if (players && players->IsGameStart()) startRun(*players);
        return;
    }
    if (finish_ >= 0) return;
    const Tally now = look();
    // Several hits or coins within one frame make a single event.
    if (now.health < last_.health || now.coins > last_.coins) events_.push_back(engine_.time().time - startedAt_);
    last_ = now;
}

// Events at 2 and 6 with the finish at 9 give gaps of 2, 4 and 3, so the longest is 4. Before the
// finish, the stretch since the last event is not counted.
RunPacing PacingWatch::current() const {
    RunPacing p;
    p.started = started_;
    if (!started_) return p;
    p.finish = finish_;
    double previous = 0;
    for (double at : events_) {
        if (p.firstEvent < 0) p.firstEvent = at;
        p.longestGap = std::max(p.longestGap, at - previous);
        previous = at;
    }
    if (finish_ >= 0) p.longestGap = std::max(p.longestGap, finish_ - previous);
    return p;
}

}  // namespace tz::quarn::tools::level
