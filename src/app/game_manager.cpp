/*
 * Stands between the top mediator and the five gameplay managers. The model arrives through
 * InjectModel and is passed on to three of them; the first frame then gives all five a mediator of
 * their own, separate from the one this manager was injected with. After that, Receive sorts
 * messages by type into two directions.
 */
#include "app/game_manager.hpp"

#include "game/app/game_messages.hpp"
#include "game/app/required_ref.hpp"
#include "game/board/grid_manager.hpp"
#include "game/board/input_manager.hpp"
#include "game/board/merge_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/squad/player_manager.hpp"

namespace tz::quarn::game {

using framework::core::BaseEventArgs;
using framework::core::BaseManager;
using framework::core::exactly;

void GameManager::InjectModel(const std::shared_ptr<GameModel>& gameModel) {
    _gameModel = gameModel;
    if (auto* m = required(_playerManager, "_playerManager", *this)) m->InjectModel(gameModel);
    if (auto* m = required(_gridManager, "_gridManager", *this)) m->InjectModel(gameModel);
    if (auto* m = required(_levelManager, "_levelManager", *this)) m->InjectModel(gameModel);
}

void GameManager::onFirstFrame() {
    // A missing member stays in the array as null, so both loops below test for it.
    BaseManager* members[] = {
        required(_playerManager, "_playerManager", *this), required(_gridManager, "_gridManager", *this),
        required(_inputManager, "_inputManager", *this),   required(_mergeManager, "_mergeManager", *this),
        required(_levelManager, "_levelManager", *this),
    };
    _gameMediator = std::make_shared<framework::core::BaseMediator>();
    // Every member joins the mediator before any of them gets its parent.
    for (BaseManager* m : members) {
        if (m) m->InjectMediator(_gameMediator);
    }
    for (BaseManager* m : members) {
        if (m) m->InjectManager(*this);
    }
}

// A type listed in neither branch is dropped silently, so a new message needs an entry here to get
// through. StartGameEventArgs, for example, takes the first branch and OpenFailPanelEventArgs the
// second.
void GameManager::Receive(const BaseEventArgs& e) {
    if (exactly<CreateNewPlayerButtonEventArg>(e) || exactly<StartGameEventArgs>(e) ||
        exactly<PrepareMergeEventArgs>(e)) {
        BroadcastDownward(e);
    } else if (exactly<UpdateMoneyEventArgs>(e) || exactly<OpenSuccessPanelEventArgs>(e) ||
               exactly<OpenFailPanelEventArgs>(e) || exactly<TutorialMergeEventArgs>(e)) {
        Broadcast(e);
    }
}

}  // namespace tz::quarn::game
