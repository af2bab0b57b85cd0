/*
 * Reads and writes a slot's saved level straight through the engine's preference store; the key
 * comes from _id, so the id must be set before either call.
 */
#include "game/app/abs_grid.hpp"

#include "platform/core/engine.hpp"
#include "platform/store/pref_store.hpp"

namespace tz::quarn::game {

std::int32_t AbsGrid::PlayerLevel() const { return engine().get<platform::PrefStore>().getInt(PlayerLevelKey(_id)); }

void AbsGrid::SetPlayerLevel(std::int32_t level) {
    engine().get<platform::PrefStore>().setInt(PlayerLevelKey(_id), level);
}

void AbsGrid::SetSurfaceColor(const platform::Color& color) {
    if (platform::MeshRenderer* renderer = _meshRenderer.get()) renderer->material().setColor(kColorProperty, color);
}

}  // namespace tz::quarn::game
