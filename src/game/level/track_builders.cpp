/*
 * Assembles the road, the money pickups and the level end out of child objects placed under the
 * root the caller passes in. Visible parts get a mesh renderer, while the objects that react to
 * units carry a separate trigger volume, so looks can change without moving what units touch. For
 * the level end the order of work matters: slots are collected into their row, rows into a list,
 * and the finished list is handed to LevelEnd on the finish object. Positions given to a nested
 * part are offsets from its parent.
 */
#include "game/level/track_builders.hpp"

#include <iterator>
#include <vector>

#include "game/app/balance_cache.hpp"
#include "game/app/board_shape.hpp"
#include "game/app/level_end_count.hpp"
#include "game/content/content_kit.hpp"
#include "game/level/coin_spin.hpp"
#include "game/level/level_end.hpp"
#include "game/level/level_end_celebrate.hpp"
#include "game/level/level_looks.hpp"
#include "game/level/level_shared.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/meshes.hpp"

namespace tz::quarn::game {

namespace {

using namespace level_look;
using platform::BoxCollider;
using platform::GameObject;
using platform::MeshRenderer;
using platform::Vec2;
using platform::Vec3;

BoxCollider& triggerBox(GameObject& o, const Vec3& size) {
    auto& col = o.addComponent<BoxCollider>();
    // A trigger reports overlaps without blocking, so units can run through the volume.
    col.isTrigger = true;
    // The centre is lifted by half the height so that the box stands on its object's origin: a
    // height of 2 spans y = 0 to 2 instead of -1 to 1.
    col.setCenter(Vec3(0.0f, size.y * 0.5f, 0.0f));
    col.setSize(size);
    return col;
}

// A chequered band across the road under an arch of two posts and a banner.
void buildFinishLook(GameObject& finish, const Vec3& size) {
    constexpr int kSquaresAcross = 12;
    constexpr int kSquareRows = 2;
    // The squares follow the authored width, and their depth follows from it too. A width of 6
    // gives squares of 0.5, with column centres running from x = -2.75 to 2.75 and the two rows at
    // z = -0.25 and 0.25. The authored depth shapes only the trigger, not the band.
    const float square = size.x / kSquaresAcross;
    for (int r = 0; r < kSquareRows; ++r) {
        for (int c = 0; c < kSquaresAcross; ++c) {
            const Vec3 at(-size.x * 0.5f + square * (static_cast<float>(c) + 0.5f), 0.012f,
                          square * (static_cast<float>(r) - 0.5f * static_cast<float>(kSquareRows - 1)));
            GameObject& tile = child(finish, "FinishLine", at);
            tile.transform().setLocalScale(Vec3(square, 1.0f, square));
            tile.addComponent<MeshRenderer>(platform::meshes::kPlane,
                                            colored("FinishLine", (r + c) % 2 == 0 ? kChequerLight : kChequerDark));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        // Each post stands 0.2 outside the edge of the finish area, leaving the full width clear
        // between the posts, and its centre is at half height so that its foot is at the finish's
        // own level.
        GameObject& post = child(finish, "ArchPost", Vec3(side * (size.x * 0.5f + 0.2f), kArchHeight * 0.5f, 0.0f));
        post.transform().setLocalScale(Vec3(0.3f, kArchHeight, 0.3f));
        post.addComponent<MeshRenderer>(platform::meshes::kCylinder, colored("ArchPost", kArchPost));
    }
    // A thin banner: the camera passes close under it at the end of the run.
    GameObject& banner = child(finish, "ArchBanner", Vec3(0.0f, kArchHeight - 0.25f, 0.0f));
    // The extra 0.7 is twice the posts' 0.2 offset plus one post width of 0.3, so the banner ends
    // flush with their outer sides. Being 0.5 high and centred 0.25 below kArchHeight, its top
    // meets the top of the arch.
    banner.transform().setLocalScale(Vec3(size.x + 0.7f, 0.5f, 0.15f));
    banner.addComponent<MeshRenderer>(platform::meshes::kRoundedBox, colored("ArchBanner", kArchBanner));
}

}  // namespace

platform::Ref<Money> buildPickup(GameObject& root, const PickupSpec& authored) {
    GameObject& o = child(root, "Money", authored.position);
    // The trigger sits on the parent and not on the coin, so neither the coin's flattened scale
    // nor its spin affects the area in which money is collected.
    auto& trigger = o.addComponent<platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.setRadius(kPickupRadius);
    GameObject& coin = child(o, "Coin", Vec3(0.0f));
    coin.transform().setLocalScale(Vec3(0.55f, 0.09f, 0.55f));
    coin.addComponent<MeshRenderer>(platform::meshes::kCylinder, colored("Coin", kCoin));
    // Spread the coins' phases by their place on the track, so they do not turn in step.
    coin.addComponent<CoinSpin>().phase = authored.position.z * 0.7f;
    blobShadow(o, Vec2(0.5f, 0.5f));
    auto& money = o.addComponent<Money>();
    // An authored value wins, even an authored 0; only an absent one falls back to the balance.
    // The amount is fixed when the pickup is built, so a later balance change does not reach
    // pickups already placed.
    const std::int32_t value =
        authored.value.value_or(BalanceCache::of(root.scene().engine()).current().economy.pickupValue);
    money.setContent({value, levelShared().coin, levelShared().coinSound});
    return money.ref<Money>();
}

void buildLevelEnd(GameObject& root, const LevelEndSpec& authored) {
    GameObject& finish = child(root, "LevelEnd", authored.finishLine.position);
    finish.setTag(kLevelEndTag);
    triggerBox(finish, authored.finishLine.size);
    buildFinishLook(finish, authored.finishLine.size);

    std::vector<platform::Ref<LevelEndPiece>> pieces;
    for (std::size_t r = 0; r < authored.rows.size(); ++r) {
        // The row object stays at the root's origin so that the authored slot positions are read
        // in the root's space, just as the finish line's position is.
        GameObject& rowObject = child(root, "StopRow", Vec3(0.0f));
        std::vector<platform::Ref<LevelEndPieces>> slots;
        for (std::size_t s = 0; s < authored.rows[r].slots.size(); ++s) {
            GameObject& slot = child(rowObject, "StopSlot", authored.rows[r].slots[s]);
            auto& col = triggerBox(slot, kStopSlotSize);
            // Only the slot that takes the next unit listens; the row switches them on in turn.
            col.setEnabled(s == 0);
            GameObject& pad = child(slot, "Pad", Vec3(0.0f, 0.03f, 0.0f));
            // The pad is 0.06 thick and centred at 0.03, so it rests on the slot's origin. Its
            // width follows the slot's trigger, but its depth is fixed at 0.9.
            pad.transform().setLocalScale(Vec3(kStopSlotSize.x, 0.06f, 0.9f));
            pad.addComponent<MeshRenderer>(platform::meshes::kRoundedBox,
                                           colored("StopSlot", kPadTones[s % std::size(kPadTones)]));
            // Slots are stored in authored order, so the first reference in the list is the one
            // whose collider was left enabled. Reordering one without the other would break the
            // row's turn-taking.
            slots.push_back(slot.addComponent<LevelEndPieces>().ref<LevelEndPieces>());
        }
        auto& piece = rowObject.addComponent<LevelEndPiece>();
        piece.setColliders(std::move(slots));
        pieces.push_back(piece.ref<LevelEndPiece>());
    }
    // Added last because it needs references to the finished rows, kept in authored order.
    finish.addComponent<LevelEnd>().setLevelEndPieces(std::move(pieces));

    GameObject& celebrate = child(root, "LevelEndCelebrate", authored.celebration.position);
    triggerBox(celebrate, authored.celebration.size);
    std::vector<platform::Ref<platform::ParticleSystem>> confetti;
    for (float side : {-1.0f, 1.0f}) {
        // The bursts stand at the two side edges of the celebration area: a width of 6 puts them
        // at x = -3 and 3, one unit up.
        GameObject& burst = child(celebrate, "Confetti", Vec3(side * authored.celebration.size.x * 0.5f, 1.0f, 0.0f));
        confetti.push_back(burst.addComponent<platform::ParticleSystem>(levelShared().confetti).ref<platform::ParticleSystem>());
    }
    celebrate.addComponent<LevelEndCelebrate>().setContent({std::move(confetti), levelShared().clap});
}

// The road starts behind the board, so the board stands on it, and runs a little past
// the track's end. Its top sits just under y = 0, below the slots and the pads.
void buildTrack(GameObject& root, float length) {
    const float start = kRoadStart;
    const float end = length + 4.0f;
    // The road's meshes are scaled about their centres, so they are placed midway between both
    // ends. If kRoadStart were -6, a length of 40 would give an end of 44, a span of 50 and a
    // middle of 19.
    const float middle = 0.5f * (start + end);
    const float span = end - start;
    // Subtracting half the depth keeps the top at y = -0.04 whatever kRoadDepth is, so a thicker
    // road only grows downwards.
    GameObject& ground = child(root, "Track", Vec3(0.0f, -0.04f - kRoadDepth * 0.5f, middle));
    ground.transform().setLocalScale(Vec3(kRoadWidth, kRoadDepth, span));
    ground.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Track", kRoad));
    // Stripes between the lanes, one lane a board column.
    for (int i = 1; i < kBoardColumns; ++i) {
        GameObject& stripe =
            child(root, "LaneStripe", Vec3(static_cast<float>(i) - 0.5f * static_cast<float>(kBoardColumns), -0.035f, middle));
        stripe.transform().setLocalScale(Vec3(0.06f, 1.0f, span));
        stripe.addComponent<MeshRenderer>(platform::meshes::kPlane, colored("LaneStripe", kLaneStripe));
    }
    for (float side : {-1.0f, 1.0f}) {
        // The 0.15 is half the rail's width, so its inner side meets the road's edge. Centred at y
        // = 0.06 and 0.5 high, it reaches from -0.19 to 0.31, which leaves no gap at the road's
        // surface.
        GameObject& rail = child(root, "Rail", Vec3(side * (kRoadWidth * 0.5f + 0.15f), 0.1f - 0.04f, middle));
        rail.transform().setLocalScale(Vec3(0.3f, 0.5f, span));
        rail.addComponent<MeshRenderer>(platform::meshes::kBox, colored("Rail", kRail));
    }
}

}  // namespace tz::quarn::game
