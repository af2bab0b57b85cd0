#include <cmath>

#include "driver/game_state.hpp"
#include "game/board/grid.hpp"
#include "game/board/grid_manager.hpp"
#include "game/squad/player.hpp"
#include "game/squad/player_manager.hpp"
#include "game/squad/unit_content.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"

namespace tz::quarn::tools {

namespace {

// Rounded to 1/1000 so that float noise does not show in the protocol.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

Json roundedPosition(const platform::Vec3& p) {
    return Json::array({number(rounded(p.x)), number(rounded(p.y)), number(rounded(p.z))});
}

template <class T>
T* manager(platform::Engine& engine, const char* name) {
    platform::Scene* scene = engine.scene();
    platform::GameObject* o = scene ? scene->find(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

game::Grid* slotById(platform::Engine& engine, int slot) {
    auto* grids = manager<game::GridManager>(engine, "GridManager");
    if (!grids || slot < 0) return nullptr;
    const auto& list = grids->GridsList();
    return static_cast<std::size_t>(slot) < list.size() ? list[static_cast<std::size_t>(slot)].get() : nullptr;
}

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

const char* unitState(const game::Player& unit, bool runStarted) {
    if (unit.IsSteppingBack()) return "stepping_back";
    if (unit.IsMoving()) return "running";
    // On the board every unit's collider is a trigger; in the run only the level end
    // turns it back into one, when the unit takes a stop slot.
    const platform::Collider* col = unit.Col().get();
    if (runStarted && col && col->isTrigger) return "stopped";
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
            const bool highlighted = renderer && renderer->materialCount() > 0 &&
                                     renderer->materials().front().color(game::AbsGrid::kColorProperty) ==
                                         g->SelectedColor();
            slots.push_back({{"id", g->Id()},
                             {"column", g->Column()},
                             {"full", g->IsFull()},
                             {"stored_level", g->PlayerLevel()},
                             {"highlighted", highlighted},
                             {"screen", screenJson(engine, g->transform().position())}});
        }
    }
    Json squad = Json::array();
    if (auto* players = manager<game::PlayerManager>(engine, "PlayerManager")) {
        for (const auto& ref : players->Players()) {
            const game::Player* p = ref.get();
            if (!p) continue;
            const game::Grid* g = p->Grid().get();
            squad.push_back({{"level", p->Level()},
                             {"shown_level", p->ShownLevel()},
                             {"health", p->Health()},
                             {"damage", p->Damage()},
                             {"slot", g ? Json(g->Id()) : Json(nullptr)},
                             {"column", p->Column()},
                             {"pos", roundedPosition(p->transform().position())},
                             {"screen", screenJson(engine, p->transform().position())},
                             {"state", unitState(*p, players->IsGameStart())}});
        }
    }
    out["slots"] = std::move(slots);
    out["squad"] = std::move(squad);
}

std::optional<platform::Vec2> unitScreenPoint(platform::Engine& engine, int slot) {
    game::Grid* g = slotById(engine, slot);
    game::Player* unit = g ? g->Player().get() : nullptr;
    if (!unit) return std::nullopt;
    // The middle of the body, so the press lands on the unit rather than at its feet.
    return screenPoint(engine, unit->transform().position() + platform::Vec3(0.0f, 0.6f, 0.0f));
}

std::optional<platform::Vec2> slotScreenPoint(platform::Engine& engine, int slot) {
    game::Grid* g = slotById(engine, slot);
    if (!g) return std::nullopt;
    // A held unit follows the finger on the drag plane, so aim at the slot's point there.
    return screenPoint(engine, g->transform().position() + platform::Vec3(0.0f, game::kUnitDragHeight, 0.0f));
}

platform::Vec2 offBoardScreenPoint(platform::Engine& engine) {
    return platform::Vec2(20.0f, static_cast<float>(engine.screen().height) * 0.5f);
}

}  // namespace tz::quarn::tools
