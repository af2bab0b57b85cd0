/*
 * Loads the game scene on a headless engine and checks how its managers, presenters and mediators
 * are wired together and where each message goes. The fixture loads the scene and steps one frame
 * before a test body starts, because the tree is examined as that first frame leaves it. Probes
 * added at two places of the tree record what reaches them, while the preference store shows what
 * a message did to the saved values. Scene objects are looked up by name in the current scene, so
 * a test that steps through a reload has to fetch them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/app_initializer.hpp"
#include "app/app_manager.hpp"
#include "app/game_manager.hpp"
#include "game/app/game_messages.hpp"
#include "app/game_scene.hpp"
#include "game/app/saved_keys.hpp"
#include "game/board/grid_manager.hpp"
#include "game/board/input_manager.hpp"
#include "game/board/merge_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/squad/pass_manager.hpp"
#include "game/squad/player_manager.hpp"
#include "platform/app/headless/headless_host.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/store/memory_pref_store.hpp"
#include "ui/fail_presenter.hpp"
#include "ui/game_play_presenter.hpp"
#include "ui/success_presenter.hpp"
#include "ui/ui_manager.hpp"

namespace tz::quarn::game {
namespace {

using framework::core::BaseEventArgs;
using framework::core::BaseManager;
using framework::core::BaseMediator;
using framework::core::IReceivable;

// Listens in on one place of the tree and notes what passes, with the tutorial stage
// at that moment.
class Probe : public IReceivable {
public:
    // The type is held as a typeid name, whose spelling depends on the compiler, so the tests
    // compare it with nameOf rather than with a written-out string.
    struct Seen {
        std::string type;
        std::int32_t tutorial;
    };
    explicit Probe(platform::PrefStore& store) : store_(store) {}
    // The stage is read at the moment of delivery, so a write that comes after the message cannot
    // pass for one made before it. A recorded -1 means the key was not stored at all.
    void Receive(const BaseEventArgs& e) override { seen.push_back({typeid(e).name(), store_.getInt(game::saved_keys::kTutorial, -1)}); }
    // Probes are locals of a test body and die before the fixture's engine, so this weak pointer
    // is how the place they were added to can tell that they are gone.
    std::weak_ptr<const void> receivableLife() const override { return life_.watch(); }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const Seen& s : seen) out.push_back(s.type);
        return out;
    }
    std::vector<Seen> seen;

private:
    platform::PrefStore& store_;
    platform::Lifetime life_;
};

template <class T>
std::string nameOf() {
    return typeid(T).name();
}

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services go in before anything else, since the store fetched next and the scene load
        // both draw on this engine.
        platform::installHeadlessServices(engine, platform::HostConfig{});
        store = &engine.get<platform::PrefStore>();
        registerGameScene(engine);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // scene that did not load.
        ASSERT_TRUE(engine.loadNow(kGameScenePath));
        engine.frame(1.0 / 60);
    }
    template <class T>
    T& get(const std::string& name) {
        platform::GameObject* o = engine.scene()->find(name);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) ADD_FAILURE() << "no " << name << " in the scene";
        return *c;
    }
    AppInitializer& entry() { return get<AppInitializer>("AppInitializer"); }
    GameManager& gameManager() { return get<GameManager>("GameManager"); }
    UIManager& uiManager() { return get<UIManager>("UIManager"); }
    // The order is part of the expectation: expectTheTree compares this list index by index with
    // both the mediator's members and the GameManager's children.
    std::vector<BaseManager*> gameplay() {
        return {&get<PlayerManager>("PlayerManager"), &get<GridManager>("GridManager"),
                &get<InputManager>("InputManager"), &get<MergeManager>("MergeManager"),
                &get<LevelManager>("LevelManager")};
    }

    // The wiring that every load must leave, whatever came before it.
    void expectTheTree() {
        // A fatal assertion in this helper leaves the helper alone; the test that called it
        // carries on.
        auto top = entry().topMediator();
        ASSERT_TRUE(top);
        std::vector<IReceivable*> topMembers{&get<AppManager>("AppManager"), &gameManager(), &uiManager()};
        // The count is checked before the loop, which keeps the indexes in range and also catches
        // a member registered twice or one too many.
        ASSERT_EQ(top->memberCount(), topMembers.size());
        for (std::size_t i = 0; i < topMembers.size(); ++i) {
            EXPECT_EQ(top->member(i), topMembers[i]) << "top member " << i;
            // The list holds IReceivable pointers to match what member returns, so the manager
            // side has to be reached by a cast.
            auto* m = dynamic_cast<BaseManager*>(topMembers[i]);
            EXPECT_FALSE(m->parentManager()) << m->className();
            EXPECT_EQ(m->mediator(), top) << m->className();
        }

        // Gameplay managers are linked twice, as members of the game mediator and as children of
        // the GameManager, and both links must keep the same order. They are leaves, with no
        // children of their own.
        auto game = gameManager().gameMediator();
        ASSERT_TRUE(game);
        std::vector<BaseManager*> members = gameplay();
        ASSERT_EQ(game->memberCount(), members.size());
        ASSERT_EQ(gameManager().childCount(), members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(game->member(i), members[i]) << members[i]->className();
            EXPECT_EQ(gameManager().child(i), members[i]) << members[i]->className();
            EXPECT_EQ(members[i]->parentManager().get(), &gameManager());
            EXPECT_EQ(members[i]->mediator(), game);
            EXPECT_EQ(members[i]->childCount(), 0u);
        }

        // Presenters hang below the UIManager as children, and each must point back to it.
        std::vector<IReceivable*> presenters{&get<GamePlayPresenter>("GamePlayPresenter"),
                                             &get<SuccessPresenter>("SuccessPresenter"),
                                             &get<FailPresenter>("FailPresenter")};
        ASSERT_EQ(uiManager().childCount(), presenters.size());
        for (std::size_t i = 0; i < presenters.size(); ++i) {
            EXPECT_EQ(uiManager().child(i), presenters[i]);
            EXPECT_EQ(dynamic_cast<framework::ui::BasePresenter*>(presenters[i])->manager().get(), &uiManager());
        }

        // PassManager is in the scene but stands outside the tree, with neither a parent nor a
        // mediator.
        PassManager& pass = get<PassManager>("PassManager");
        EXPECT_FALSE(pass.parentManager());
        EXPECT_FALSE(pass.mediator());
        EXPECT_EQ(engine.log().count(platform::LogLevel::Error), 0u);
        EXPECT_EQ(engine.log().count(platform::LogLevel::Warning), 0u);
    }

    platform::Engine engine;
    platform::PrefStore* store = nullptr;
};

TEST_F(GameSceneTest, FirstFrameLeavesTheTreeInItsOrder) {
    expectTheTree();
    EXPECT_TRUE(engine.screen().neverSleep);
    EXPECT_EQ(engine.time().targetFrameRate, 60);
}

TEST_F(GameSceneTest, ReloadBuildsOneFreshTreeWithoutRegistrationErrors) {
    // Holding the first model keeps its memory in use, so a new model cannot get the same address
    // and the inequality at the end really proves a new object.
    std::shared_ptr<GameModel> first = entry().gameModel();
    auto firstTop = entry().topMediator();
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(engine.requestLoad(kGameScenePath));
        engine.frame(1.0 / 60);  // the load happens after this frame
        engine.frame(1.0 / 60);  // first-frame wiring of the new scene
        expectTheTree();
    }
    // One load from SetUp and two from the loop make three.
    EXPECT_EQ(engine.sceneLoads(), 3);
    EXPECT_NE(entry().gameModel(), first);
    EXPECT_NE(entry().topMediator(), firstTop);
}

TEST_F(GameSceneTest, OneModelIsSharedByTheManagersThatTakeIt) {
    const std::shared_ptr<GameModel>& model = entry().gameModel();
    ASSERT_TRUE(model);
    // findGameModel hands out a plain pointer, hence the get; the other comparisons are between
    // shared pointers.
    EXPECT_EQ(findGameModel(*engine.scene()), model.get());
    EXPECT_EQ(gameManager().gameModel(), model);
    EXPECT_EQ(uiManager().gameModel(), model);
    EXPECT_EQ(get<PlayerManager>("PlayerManager").gameModel(), model);
    EXPECT_EQ(get<GridManager>("GridManager").gameModel(), model);
    EXPECT_EQ(get<LevelManager>("LevelManager").gameModel(), model);
    // With -1 as the fallback, reading 100 shows that the starting money was really written to the
    // store.
    EXPECT_EQ(store->getInt(game::saved_keys::kTotalMoney, -1), 100);
}

TEST_F(GameSceneTest, GameManagerForwardsEachTypeDownSidewaysOrNowhere) {
    // One probe sits under the GameManager and sees what it sends down; the other sits in the top
    // mediator, next to it, and sees what it sends sideways.
    Probe below(*store), beside(*store);
    gameManager().Add(below);
    entry().topMediator()->Add(beside);

    struct Case {
        std::unique_ptr<BaseEventArgs> message;
        std::string type;
        bool down;
        bool side;
    };
    std::vector<Case> cases;
    auto add = [&](auto message, bool down, bool side) {
        using M = decltype(message);
        // The message is built as its concrete type M behind the base pointer, so the typeid a
        // probe records equals nameOf of M.
        cases.push_back({std::make_unique<M>(std::move(message)), nameOf<M>(), down, side});
    };
    // Three types go down, the next four go sideways, and the remaining nine reach neither probe.
    // Payloads can be empty or null because the probes compare the type alone.
    add(CreateNewPlayerButtonEventArg(), true, false);
    add(StartGameEventArgs(), true, false);
    add(PrepareMergeEventArgs(), true, false);
    add(UpdateMoneyEventArgs(0), false, true);
    add(OpenSuccessPanelEventArgs(), false, true);
    add(OpenFailPanelEventArgs(), false, true);
    add(TutorialMergeEventArgs({}, {}), false, true);
    add(CreateNewPlayerEventArg(nullptr), false, false);
    add(CreateNewPlayerOnStartEventArg({}, 1, nullptr), false, false);
    add(DestroyPlayerEventArgs(nullptr), false, false);
    add(PrepareMergePlayersEventArgs(nullptr, nullptr), false, false);
    add(PrepareFindPlayerForPassEventArgs({}, 0), false, false);
    add(NextLevelEventArgs(), false, false);
    add(RestartGameEventArgs(), false, false);
    add(SelectPlayerEventArgs(nullptr), false, false);
    add(UnSelectPlayerEventArgs(), false, false);

    for (const Case& c : cases) {
        below.seen.clear();
        beside.seen.clear();
        gameManager().Receive(*c.message);
        // The whole list is compared, so a message delivered twice fails just as a missing one
        // does.
        EXPECT_EQ(below.types(), c.down ? std::vector<std::string>{c.type} : std::vector<std::string>{}) << c.type;
        EXPECT_EQ(beside.types(), c.side ? std::vector<std::string>{c.type} : std::vector<std::string>{}) << c.type;
    }
    // NextLevelEventArgs and RestartGameEventArgs were among the messages, yet handing them to the
    // GameManager must not start a load.
    EXPECT_FALSE(engine.loadPending());
}

TEST_F(GameSceneTest, BuyButtonStoresTutorialOneBeforeTheSquadSeesIt) {
    Probe below(*store);
    gameManager().Add(below);
    // Starting from 3 makes the write visible: had the message gone out before the stage was
    // stored, the probe would have recorded 3 instead of 1.
    store->setInt(game::saved_keys::kTutorial, 3);
    get<GamePlayPresenter>("GamePlayPresenter").InstantiatePlayer();
    ASSERT_EQ(below.seen.size(), 1u);
    EXPECT_EQ(below.seen[0].type, nameOf<CreateNewPlayerButtonEventArg>());
    EXPECT_EQ(below.seen[0].tutorial, 1);

    below.seen.clear();
    get<GamePlayPresenter>("GamePlayPresenter").StartGame();
    EXPECT_EQ(below.types(), std::vector<std::string>{nameOf<StartGameEventArgs>()});
}

TEST_F(GameSceneTest, MoneyUpdatesChangeTheWalletAndOnlyGainsTheLevelMoney) {
    struct Case {
        std::int32_t amount, totalMoney, money;
    };
    // Each case starts from 500 in total and 50 for the level. A loss of 100 gives 400 and leaves
    // the 50 alone, while a gain of 25 gives 525 and 75.
    const Case cases[] = {{-100, 400, 50}, {25, 525, 75}, {0, 500, 50}, {60, 560, 110},
                          // edited saves can hold sums beyond 32 bits: they stop at the edge
                          {2147483647, 2147483647, 2147483647}};
    for (const Case& c : cases) {
        // Both sums are set again for each case, so that the amounts do not add up from one to the
        // next.
        store->setInt(game::saved_keys::kTotalMoney, 500);
        store->setInt(game::saved_keys::kMoney, 50);
        gameManager().Receive(UpdateMoneyEventArgs(c.amount));  // as a sub-manager's upward send arrives
        EXPECT_EQ(store->getInt(game::saved_keys::kTotalMoney), c.totalMoney) << c.amount;
        EXPECT_EQ(store->getInt(game::saved_keys::kMoney), c.money) << c.amount;
    }
}

TEST_F(GameSceneTest, MergeHintAdvancesTheTutorialOnlyFromStageTwo) {
    // Stage 2 moves on to 3; stages 0 and 1 are not skipped ahead, and 3 does not run on to 4.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}};
    for (const auto& [before, after] : cases) {
        store->setInt(game::saved_keys::kTutorial, before);
        gameManager().Receive(TutorialMergeEventArgs({1, 2, 3}, {4, 5, 6}));
        EXPECT_EQ(store->getInt(game::saved_keys::kTutorial), after) << before;
    }
}

TEST_F(GameSceneTest, PanelButtonsReloadTheSceneWithoutReachingTheGameLevel) {
    Probe below(*store), beside(*store);
    gameManager().Add(below);
    entry().topMediator()->Add(beside);
    store->setInt(game::saved_keys::kLevel, 4);
    store->setInt(game::saved_keys::kTotalMoney, 300);
    store->setInt(game::saved_keys::kMoney, 90);

    // A restart clears the level money and keeps the level and the total.
    get<FailPresenter>("FailPresenter").RestartGame();
    EXPECT_EQ(store->getInt(game::saved_keys::kLevel), 4);
    EXPECT_EQ(store->getInt(game::saved_keys::kTotalMoney), 300);
    EXPECT_EQ(store->getInt(game::saved_keys::kMoney), 0);
    // The load is merely requested here, so the old scene still stands and the SuccessPresenter
    // can be fetched from it below.
    EXPECT_TRUE(engine.loadPending());

    // The restart has just cleared this sum, so it is filled again to show that NextLevel clears
    // it too.
    store->setInt(game::saved_keys::kMoney, 90);
    get<SuccessPresenter>("SuccessPresenter").NextLevel();
    EXPECT_EQ(store->getInt(game::saved_keys::kLevel), 5);
    EXPECT_EQ(store->getInt(game::saved_keys::kTotalMoney), 300);
    EXPECT_EQ(store->getInt(game::saved_keys::kMoney), 0);
    EXPECT_TRUE(below.seen.empty());
    EXPECT_TRUE(beside.seen.empty());

    engine.frame(1.0 / 60);
    // Two requests before one frame lead to a single load, which with the one from SetUp makes
    // two.
    EXPECT_EQ(engine.sceneLoads(), 2);
    EXPECT_EQ(findGameModel(*engine.scene())->Level(), 5);
}

}  // namespace
}  // namespace tz::quarn::game
