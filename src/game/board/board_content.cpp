#include "game/board/board_content.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/board/grid.hpp"
#include "game/content/content_kit.hpp"
#include "game/content/physics_layers.hpp"
#include "game/board/grid_manager.hpp"
#include "game/board/input_manager.hpp"
#include "game/board/merge_manager.hpp"
#include "game/squad/player_manager.hpp"
#include "game/squad/unit_content.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/finger_reporters.hpp"
#include "platform/input/select_by_finger.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/camera/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"

namespace tz::quarn::game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

constexpr Color kSlotUnselected{0.62f, 0.71f, 0.98f, 1.0f};
constexpr Color kSlotSelected{0.40f, 0.92f, 0.45f, 1.0f};
constexpr Color kBoardBase{0.25f, 0.32f, 0.62f, 1.0f};
const Vec3 kSlotSize{0.9f, 0.1f, 0.9f};
// The tray the slots sit in: a little wider than the five columns and the three rows.
const Vec3 kBoardBaseSize{5.5f, 0.12f, 5.6f};
// Where the camera starts: behind and above the board, looking down at the board with the
// road running away above it. The pitch is kept for the run, when the player manager
// moves the camera behind the front unit, so it is chosen to frame both: the whole board
// with room for the buttons below, and in the run the five lanes and the road ahead.
const Vec3 kCameraStart{0.0f, 7.5f, -10.2f};
constexpr float kCameraPitchDegrees = 40.0f;
constexpr float kCameraFieldOfView = 75.0f;

// The tray's extent on the ground, in world x and z.
struct TrayArea {
    float left, right, nearZ, farZ;
};

TrayArea trayArea() {
    const float middleZ = kFrontRowZ - kSlotSpacingZ * static_cast<float>(kBoardRows - 1) * 0.5f;
    return {-kBoardBaseSize.x * 0.5f, kBoardBaseSize.x * 0.5f, middleZ - kBoardBaseSize.z * 0.5f,
            middleZ + kBoardBaseSize.z * 0.5f};
}

// The part of the tray a slot at `at` answers for: out to halfway to the next slot of its
// row and of its column, and to the tray's rim where there is none, so that the slots'
// colliders tile the whole board. A finger anywhere on the board shows a slot.
TrayArea cellOf(const Vec3& at, const std::vector<Vec3>& slotPoints) {
    constexpr float kSameLine = 1e-3f;
    TrayArea cell = trayArea();
    for (const Vec3& other : slotPoints) {
        if (std::fabs(other.z - at.z) < kSameLine && std::fabs(other.x - at.x) > kSameLine) {
            const float half = (other.x + at.x) * 0.5f;
            if (other.x < at.x) cell.left = std::max(cell.left, half);
            else cell.right = std::min(cell.right, half);
        }
        if (std::fabs(other.x - at.x) < kSameLine && std::fabs(other.z - at.z) > kSameLine) {
            const float half = (other.z + at.z) * 0.5f;
            if (other.z < at.z) cell.nearZ = std::max(cell.nearZ, half);
            else cell.farZ = std::min(cell.farZ, half);
        }
    }
    return cell;
}

// A slot: its collider covers its whole cell of the board, its surface is the square the
// unit stands on. The copy is made at its place, so the cell is worked out from there.
void buildSlot(GameObject& root, const std::vector<Vec3>& slotPoints) {
    root.setLayer(layers::kSlot);
    const Vec3 at = root.transform().position();
    const TrayArea cell = cellOf(at, slotPoints);
    auto& col = root.addComponent<platform::BoxCollider>();
    col.setCenter(Vec3((cell.left + cell.right) * 0.5f - at.x, -kSlotSize.y * 0.5f, (cell.nearZ + cell.farZ) * 0.5f - at.z));
    col.setSize(Vec3(cell.right - cell.left, kSlotSize.y, cell.farZ - cell.nearZ));
    GameObject& surface = child(root, "Surface", Vec3(0.0f, -kSlotSize.y * 0.5f, 0.0f));
    surface.transform().setLocalScale(kSlotSize);
    auto& renderer =
        surface.addComponent<platform::MeshRenderer>(platform::meshes::kRoundedBox, colored("SlotSurface", kSlotUnselected));
    auto& grid = root.addComponent<Grid>();
    grid.SetSelectedColor(kSlotSelected);
    grid.SetUnselectedColor(kSlotUnselected);
    grid.SetMeshRenderer(renderer.ref<platform::MeshRenderer>());
}

// Drawn only: the slots' own colliders, which tile it, are what finds a dropped unit.
void buildBoardBase(GameObject& board) {
    const TrayArea tray = trayArea();
    GameObject& base =
        child(board, "BoardBase", Vec3(0.0f, -kBoardBaseSize.y * 0.5f - 0.02f, (tray.nearZ + tray.farZ) * 0.5f));
    base.transform().setLocalScale(kBoardBaseSize);
    base.addComponent<platform::MeshRenderer>(platform::meshes::kRoundedBox, colored("BoardBase", kBoardBase));
}

platform::Camera& mainCamera(platform::Scene& scene) {
    if (GameObject* tagged = scene.findWithTag("MainCamera")) {
        if (auto* camera = tagged->getComponent<platform::Camera>()) return *camera;
    }
    GameObject& o = scene.createObject("MainCamera");
    o.setTag("MainCamera");
    o.transform().setPosition(kCameraStart);
    const float pitch = glm::radians(kCameraPitchDegrees);
    o.transform().lookAt(kCameraStart + Vec3(0.0f, -std::sin(pitch), std::cos(pitch)));
    auto& camera = o.addComponent<platform::Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    // Nothing comes nearer than a few units, and a near plane this far out keeps the
    // depth steps fine enough that the lane lines under the board never show through it,
    // even on a 16-bit depth buffer.
    camera.nearClip = 1.0f;
    return camera;
}

}  // namespace

void buildBoardContent(platform::Scene& scene, const BoardManagers& tree) {
    platform::Camera& camera = mainCamera(scene);

    GameObject& board = scene.createObject("Board");
    GameObject& positions = scene.createObject("GridPositions", &board.transform());
    std::vector<platform::Ref<platform::Transform>> slotPoints;
    std::vector<Vec3> slotPlaces;
    for (int k = 0; k < kBoardSlots; ++k) {
        GameObject& point = scene.createObject("GridPosition" + std::to_string(k), &positions.transform());
        const int row = slotRow(k);
        const int column = slotColumn(k);
        point.transform().setPosition(
            Vec3(kSlotSpacingX * static_cast<float>(column - kMiddleColumn), 0.0f, kFrontRowZ - kSlotSpacingZ * static_cast<float>(row)));
        slotPoints.push_back(point.transform().ref());
        slotPlaces.push_back(point.transform().position());
    }
    GameObject& slots = scene.createObject("Grids", &board.transform());
    buildBoardBase(board);

    if (GridManager* grids = tree.gridManager.get()) {
        grids->setGridTemplate(platform::Prefab(
            "Grid", [places = std::move(slotPlaces)](GameObject& root) { buildSlot(root, places); }));
        grids->setGridParent(slots.transform().ref());
        grids->setGridPositions(std::move(slotPoints));
        grids->setInstantiatedParticle(effect("UnitLanding", platform::ParticleKind::Burst, {1.0f, 1.0f, 1.0f, 1.0f}, 18, 0.7f));
    }
    if (MergeManager* merge = tree.mergeManager.get()) {
        merge->setMergeParticle(effect("UnitMerge", platform::ParticleKind::Burst, {1.0f, 0.85f, 0.3f, 1.0f}, 28, 0.9f));
    }
    if (PlayerManager* players = tree.playerManager.get()) {
        players->setPlayerTemplate(makeUnitPrefab());
        players->setCamera(camera.ref<platform::Camera>());
    }
    if (InputManager* input = tree.inputManager.get()) {
        GameObject& touch = scene.createObject("TouchInput");
        auto& select = touch.addComponent<platform::SelectByFinger>();
        select.layerMask = platform::layerBit(layers::kPlayer);
        auto& down = touch.addComponent<platform::FingerDownReporter>();
        auto& up = touch.addComponent<platform::FingerUpReporter>();
        input->setSceneRefs({down.ref<platform::FingerDownReporter>(), up.ref<platform::FingerUpReporter>(),
                             select.ref<platform::SelectByFinger>()});
    }
}

}  // namespace tz::quarn::game
