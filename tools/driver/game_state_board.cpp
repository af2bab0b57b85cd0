/*
 * Reads the board and the squad out of the scene for the snapshot, and turns slots and units into
 * screen points for the driver. The manager objects are looked up by name on each call and nothing
 * is kept between calls, so a scene change leaves no stale pointer here. The unit's body centre
 * and the slot's own position serve both the reported "screen" fields and the points handed to
 * callers, so the two agree up to rounding.
 */
#include <cmath>

#include "driver/game_state.hpp"
#include "game/board/grid.hpp"
#include "game/board/grid_manager.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "game/squad/unit_content.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/camera/camera.hpp"

namespace tz::quarn::tools {

namespace {

// Null when there is no scene, no object of that name or no T on it, so callers need one check.
template <class T>
T* manager(platform::Engine& engine, const char* name) {
    platform::Scene* scene = engine.scene();
    platform::GameObject* o = scene ? scene->find(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

// `slot` is a position in GridsList(), not the Id() that the snapshot prints. Null for a negative
// or too large number, and also when the entry itself is empty.
game::Grid* slotById(platform::Engine& engine, int slot) {
    auto* grids = manager<game::GridManager>(engine, "GridManager");
    if (!grids || slot < 0) return nullptr;
    const auto& list = grids->GridsList();
    return static_cast<std::size_t>(slot) < list.size() ? list[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Nothing when the scene is missing or has no main camera; the depth of the projected point is
// dropped.
std::optional<platform::Vec2> screenPoint(platform::Engine& engine, const platform::Vec3& world) {
    platform::Camera* camera = engine.scene() ? platform::Camera::main(*engine.scene()) : nullptr;
    if (!camera) return std::nullopt;
    const platform::Vec3 s = camera->worldToScreenPoint(world);
    return platform::Vec2(s.x, s.y);
}

Json screenJson(platform::Engine& engine, const platform::Vec3& world) {
    auto s = screenPoint(engine, world);
    if (!s) return nullptr;
    return Json::array({number(rounded(s->x)), number(rounded(s->y))});
}

// The middle of the body, so a press there lands on the unit rather than at its feet.
platform::Vec3 unitPickPoint(const game::Player& unit) {
    return unit.transform().position() + platform::Vec3(0.0f, game::kUnitBodyCentre, 0.0f);
}

// A held unit hangs over the slot the finger shows (its cell of the board, or the unit on
// it) and drops on the slot straight below: the slot's own point on the board finds it.
platform::Vec3 slotDropPoint(const game::Grid& slot) { return slot.transform().position(); }

// The digest hashes these words, so renaming one changes the digest of a game with a unit in that
// state. Without a default case the compiler can warn when a new state is left out.
const char* unitState(const game::Player& unit) {
    switch (unit.runState()) {
        case game::Player::RunState::Running: return "running";
        case game::Player::RunState::SteppingBack: return "stepping_back";
        case game::Player::RunState::Stopped: return "stopped";
        case game::Player::RunState::Idle: break;
    }
    return "idle";
}

}  // namespace

void writeBoardState(platform::Engine& engine, Json& out) {
    Json slots = Json::array();
    if (auto* grids = manager<game::GridManager>(engine, "GridManager")) {
        for (const auto& ref : grids->GridsList()) {
            const game::Grid* g = ref.get();
            if (!g) continue;
            const platform::MeshRenderer* renderer = g->MeshRenderer().get();
            // front() needs at least one material, so the count is tested first; the colour must
            // equal SelectedColor() exactly.
            const bool highlighted = renderer && renderer->materialCount() > 0 &&
                                     renderer->materials().front().color(game::AbsGrid::kColorProperty) ==
                                         g->SelectedColor();
            slots.push_back({{"id", g->Id()},
                             {"column", g->Column()},
                             {"full", g->IsFull()},
                             {"stored_level", g->PlayerLevel()},
                             {"highlighted", highlighted},
                             {"screen", screenJson(engine, slotDropPoint(*g))}});
        }
    }
    Json squad = Json::array();
    if (auto* players = manager<game::PlayerManager>(engine, "PlayerManager")) {
        for (const auto& ref : players->Players()) {
            const game::Player* p = ref.get();
            if (!p) continue;
            const game::AbsGrid* g = p->Grid().get();
            // A unit may stand on no slot; its "slot" is then null.
            squad.push_back({{"level", p->Level()},
                             {"shown_level", p->ShownLevel()},
                             {"health", p->Health()},
                             {"damage", p->Damage()},
                             {"slot", g ? Json(g->Id()) : Json(nullptr)},
                             {"column", p->Column()},
                             {"pos", roundedPosition(p->transform().position())},
                             {"screen", screenJson(engine, unitPickPoint(*p))},
                             {"state", unitState(*p)}});
        }
    }
    // Written outside the branches, so both keys exist as empty arrays even when a manager is
    // missing.
    out["slots"] = std::move(slots);
    out["squad"] = std::move(squad);
}

std::optional<platform::Vec2> unitScreenPoint(platform::Engine& engine, int slot) {
    game::Grid* g = slotById(engine, slot);
    game::Player* unit = g ? g->Player().get() : nullptr;
    if (!unit) return std::nullopt;
    return screenPoint(engine, unitPickPoint(*unit));
}

// Unlike unitScreenPoint, this needs no unit on the slot.
std::optional<platform::Vec2> slotScreenPoint(platform::Engine& engine, int slot) {
    game::Grid* g = slotById(engine, slot);
    if (!g) return std::nullopt;
    return screenPoint(engine, slotDropPoint(*g));
}

// 20 pixels from the left edge at half height: (20, 640) on a 720x1280 screen.
platform::Vec2 offBoardScreenPoint(platform::Engine& engine) {
    return platform::Vec2(20.0f, static_cast<float>(engine.screen().height) * 0.5f);
}

}  // namespace tz::quarn::tools
