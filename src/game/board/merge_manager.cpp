#include "game/board/merge_manager.hpp"

#include "game/app/effect_lift.hpp"
#include "game/app/game_messages.hpp"
#include "game/app/shared_sound.hpp"
#include "game/content/feedback_fx.hpp"
#include "game/content/sounds.hpp"
#include "game/board/grid.hpp"
#include "game/content/animations.hpp"
#include "game/squad/player.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/haptics/haptics.hpp"
#include "platform/core/transform.hpp"
#include "platform/particles/particle_system.hpp"

namespace tz::quarn::game {

void MergeManager::Receive(const framework::core::BaseEventArgs& e) {
    if (auto* merge = framework::core::exactly<PrepareMergePlayersEventArgs>(e)) {
        Player* selected = merge->SelectedPlayer.get();
        Player* onGrid = merge->OnGridPlayer.get();
        if (selected && onGrid) MergePlayers(*selected, *onGrid);
    }
}

void MergeManager::MergePlayers(Player& selectedPlayer, Player& onGridPlayer) {
    AbsGrid* source = selectedPlayer.Grid().get();
    AbsGrid* target = onGridPlayer.Grid().get();
    // Two distinct units on two distinct slots, or there is nothing sound to merge: a
    // half-done merge would lose a unit or write a level nobody stands on.
    if (!source || !target || source == target || &selectedPlayer == &onGridPlayer) return;

    target->SetPlayerLevel(target->PlayerLevel() + 1);
    target->SetPlayer(nullptr);
    source->SetPlayer(nullptr);
    source->SetPlayerLevel(0);
    source->SetIsFull(false);

    const platform::Ref<AbsGrid> targetRef = target->ref<AbsGrid>();
    Broadcast(DestroyPlayerEventArgs(selectedPlayer.ref<Player>()));
    Broadcast(DestroyPlayerEventArgs(onGridPlayer.ref<Player>()));
    AbsGrid* slot = targetRef.get();
    if (!slot) return;
    const platform::Vec3 at = slot->transform().position();
    Broadcast(CreateNewPlayerOnStartEventArg(at, slot->PlayerLevel(), targetRef));
    platform::spawnEffect(scene(), _mergeParticle, at + kEffectLift);
    // The level-up moment: a burst and a ring, a rising chime and a light tap in the hand.
    feedback::merged(scene(), at, slot->PlayerLevel());
    if (auto* sound = findSharedSound(scene()).get()) sound->playOneShot(platform::AudioClip(sounds::kMerge));
    if (auto* haptics = engine().find<platform::Haptics>()) haptics->play(platform::HapticPreset::LightImpact);
    // The new unit pops onto the slot.
    if (Player* merged = slot->Player().get()) merged->PlayAnimation(animations::kLand);
}

}  // namespace tz::quarn::game
