#pragma once
// What every board slot knows: its id and column, the unit on it and the level saved for
// it. The saved level lives only in the preference store, so a slot never disagrees with
// what the next launch restores. The unit and the messages know a slot by this base: the
// squad stands below the board, which makes the slots (game/board/grid.hpp).
#include <cstdint>
#include <string>

#include "game/app/saved_keys.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tz::quarn::game {

class Player;

class AbsGrid : public platform::Component {
public:
    static constexpr const char* kColorProperty = platform::kBaseColor;

    std::int32_t Id() const { return _id; }
    void SetId(std::int32_t id) { _id = id; }
    bool IsFull() const { return _isFull; }
    void SetIsFull(bool on) { _isFull = on; }
    const platform::Ref<game::Player>& Player() const { return _player; }
    void SetPlayer(platform::Ref<game::Player> player) { _player = std::move(player); }
    std::int32_t Column() const { return _column; }
    void SetColumn(std::int32_t column) { _column = column; }
    const platform::Color& SelectedColor() const { return _selectedColor; }
    void SetSelectedColor(const platform::Color& color) { _selectedColor = color; }
    const platform::Color& UnselectedColor() const { return _unselectedColor; }
    void SetUnselectedColor(const platform::Color& color) { _unselectedColor = color; }
    const platform::Ref<platform::MeshRenderer>& MeshRenderer() const { return _meshRenderer; }
    void SetMeshRenderer(platform::Ref<platform::MeshRenderer> renderer) { _meshRenderer = std::move(renderer); }

    // The level saved for this slot ("PlayerLevel" + id); 0 when nothing is saved.
    std::int32_t PlayerLevel() const;
    void SetPlayerLevel(std::int32_t level);
    static std::string PlayerLevelKey(std::int32_t id) { return saved_keys::playerLevel(id); }

    // The slot's surface colour, on its own material instance; no-op without a renderer.
    void SetSurfaceColor(const platform::Color& color);
    // Nobody stands here and nothing is saved.
    virtual void ResetGrid() = 0;

protected:
    std::int32_t _id = 0;
    bool _isFull = false;
    platform::Ref<game::Player> _player;
    std::int32_t _column = 0;
    platform::Color _selectedColor{};
    platform::Color _unselectedColor{};
    platform::Ref<platform::MeshRenderer> _meshRenderer;
};

}  // namespace tz::quarn::game
