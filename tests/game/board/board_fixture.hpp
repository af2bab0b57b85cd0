#pragma once
// The real game scene with its board laid out, and a finger that presses, drags and lifts
// through the input layer exactly as a player's would.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game_manager.hpp"
#include "game/app/game_messages.hpp"
#include "game/board/grid.hpp"
#include "game/board/grid_manager.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "game/squad/unit_content.hpp"
#include "platform/input/finger_input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/camera/camera.hpp"
#include "support/game_fixture.hpp"

namespace tz::quarn::testing {

class BoardFixture : public GameFixture {
protected:
    static constexpr int kFinger = 3;

    // Launches with these values already in the store (a save from earlier sessions) and
    // waits for the board's delayed layout.
    void launchBoard(const std::map<std::string, std::int32_t>& saved = {}) {
        for (const auto& [key, value] : saved) store().setInt(key, value);
        launch();
        stepSeconds(0.1);
    }
    // Slot levels for the store: {slot id, level}.
    static std::map<std::string, std::int32_t> savedSquad(const std::vector<std::pair<int, int>>& units,
                                                          std::int32_t money = 0) {
        std::map<std::string, std::int32_t> saved{{"FirstStart", 1}, {"TotalMoney", money}};
        for (auto [slot, level] : units) saved[game::Grid::PlayerLevelKey(slot)] = level;
        return saved;
    }

    game::GridManager& grids() { return get<game::GridManager>("GridManager"); }
    game::PlayerManager& players() { return get<game::PlayerManager>("PlayerManager"); }
    game::Grid& slot(int id) { return *grids().GridsList().at(static_cast<std::size_t>(id)); }
    game::Player* unitOn(int id) { return slot(id).Player().get(); }
    std::vector<game::Player*> squad() {
        std::vector<game::Player*> out;
        for (const auto& p : players().Players()) {
            if (p && !p->gameObject().destroyRequested()) out.push_back(p.get());
        }
        return out;
    }
    // Stored slot levels in id order.
    std::vector<std::int32_t> storedLevels() {
        std::vector<std::int32_t> out;
        for (const auto& g : grids().GridsList()) out.push_back(g->PlayerLevel());
        return out;
    }
    std::vector<bool> fullSlots() {
        std::vector<bool> out;
        for (const auto& g : grids().GridsList()) out.push_back(g->IsFull());
        return out;
    }

    // The buy button's message, entering the tree where the UI manager hands it over.
    void buy() {
        get<game::GameManager>("GameManager").Receive(game::CreateNewPlayerButtonEventArg());
        stepFrames(1);
    }
    void startRun() {
        get<game::GameManager>("GameManager").Receive(game::StartGameEventArgs());
        stepFrames(1);
    }

    platform::Vec2 screenOf(const platform::Vec3& world) {
        platform::Camera* camera = platform::Camera::main(scene());
        EXPECT_NE(camera, nullptr);
        const platform::Vec3 s = camera ? camera->worldToScreenPoint(world) : platform::Vec3(0.0f);
        return {s.x, s.y};
    }
    platform::Vec2 unitPoint(int slotId) {
        return screenOf(slot(slotId).transform().position() + platform::Vec3(0.0f, 0.6f, 0.0f));
    }
    // The slot's own point on the board, as the player sees it.
    platform::Vec2 slotPoint(int slotId) { return screenOf(slot(slotId).transform().position()); }
    platform::Vec2 offBoard() { return {20.0f, static_cast<float>(engine().screen().height) * 0.5f}; }

    platform::FingerInput& fingers() { return engine().get<platform::FingerInput>(); }
    void press(platform::Vec2 at) {
        fingers().press(kFinger, at);
        stepFrames(1);
        finger_ = at;
    }
    void moveTo(platform::Vec2 to) {
        constexpr int kSteps = 8;
        const platform::Vec2 from = finger_;
        for (int i = 1; i <= kSteps; ++i) {
            fingers().move(kFinger, from + (to - from) * (static_cast<float>(i) / kSteps));
            stepFrames(1);
        }
        finger_ = to;
    }
    void lift() {
        fingers().release(kFinger, finger_);
        stepFrames(1);
    }
    void drag(int from, platform::Vec2 to) {
        press(unitPoint(from));
        moveTo(to);
        lift();
    }
    void drag(int from, int to) { drag(from, slotPoint(to)); }

    const std::vector<platform::PlayedEffect>& effects() {
        return scene().system<platform::EffectRecord>().played();
    }

private:
    platform::Vec2 finger_{0.0f};
};

}  // namespace tz::quarn::testing
