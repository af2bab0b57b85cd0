/*
 * Wires the scene's top level in a single pass at creation. The three managers join one shared
 * mediator first, then the game model is built on the preference store and handed to the game and
 * screen managers. A manager whose reference comes back null is skipped, and the others are still
 * wired.
 */
#include "app/app_initializer.hpp"

#include "app/app_manager.hpp"
#include "app/game_manager.hpp"
#include "game/app/balance_cache.hpp"
#include "game/app/required_ref.hpp"
#include "game/app/saved_value_limits.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/pref_store.hpp"
#include "ui/ui_manager.hpp"

namespace tz::quarn::game {

void AppInitializer::onCreate() {
    AppManager* app = required(_appManager, "_appManager", *this);
    GameManager* game = required(_gameManager, "_gameManager", *this);
    UIManager* ui = required(_uiManager, "_uiManager", *this);

    // Members of the top mediator, in this order: application, game, screens.
    _topMediator = std::make_shared<framework::core::BaseMediator>();
    if (app) app->InjectMediator(_topMediator);
    if (game) game->InjectMediator(_topMediator);
    if (ui) ui->InjectMediator(_topMediator);

    // Has to run before the next statement, because the model is constructed on this same store.
    holdSavedValuesToTheirMeaning(engine().get<platform::PrefStore>(), engine().log());
    _gameModel = std::make_shared<GameModel>(engine().get<platform::PrefStore>(), engine().log(),
                                             BalanceCache::of(engine()).current().economy.startingMoney);
    if (game) game->InjectModel(_gameModel);
    if (ui) ui->InjectModel(_gameModel);
}

void AppInitializer::onFirstFrame() { engine().screen().neverSleep = true; }

}  // namespace tz::quarn::game
