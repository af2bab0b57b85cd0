/*
 * Builds a small scene with a GamePlayPresenter, a view and two managers, and checks how the
 * presenter is tied to them. The presenter switches its view on and off, and passes clicks as
 * messages to the one manager it was given with InjectManager. Without a living manager a click
 * ends in an error line in the engine's log, so the tests read both the log and what the managers
 * received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/base_manager.hpp"
#include "framework/ui/base_view.hpp"
#include "game/app/game_messages.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "ui/game_play_presenter.hpp"

namespace tz::quarn::game {
namespace {

using framework::core::BaseEventArgs;

class GamePlayView final : public framework::ui::BaseView {
public:
    int initialized = 0;

protected:
    void Initialize() override { ++initialized; }
};

class ScreenManager final : public framework::core::BaseManager {
public:
    std::vector<std::string> received;
    // Type names are kept instead of the messages, which are only borrowed for the call.
    void Receive(const BaseEventArgs& e) override { received.push_back(typeid(e).name()); }
};

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs inside loadNow, so the references are set when SetUp returns. No frame
        // is run there: the first test sees what creation alone has done.
        engine.scenes().add("Screens", [this](platform::Scene& s) {
            // A bystander: hiding the view must leave this object active.
            panel = s.createObject("Panel").ref();
            view = s.createObject("View").addComponent<GamePlayView>().ref<GamePlayView>();
            presenter = s.createObject("Presenter").addComponent<GamePlayPresenter>().ref<GamePlayPresenter>();
            presenter->setView(view);
            first = s.createObject("First").addComponent<ScreenManager>().ref<ScreenManager>();
            second = s.createObject("Second").addComponent<ScreenManager>().ref<ScreenManager>();
        });
        engine.loadNow("Screens");
    }
    std::size_t errorsWith(const std::string& text) {
        std::size_t n = 0;
        for (const auto& e : engine.log().entries()) n += e.level == platform::LogLevel::Error && e.text == text;
        return n;
    }

    platform::Engine engine;
    platform::Ref<platform::GameObject> panel;
    platform::Ref<GamePlayView> view;
    platform::Ref<GamePlayPresenter> presenter;
    platform::Ref<ScreenManager> first, second;
};

TEST_F(PresenterTest, CreationConnectsTheViewAndSwitchesOnlyItsOwnObjectOff) {
    EXPECT_EQ(view->initialized, 1);
    EXPECT_EQ(view->presenter().get(), presenter.get());
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(panel->activeSelf());

    presenter->ShowView();
    EXPECT_TRUE(view->gameObject().activeSelf());
    presenter->HideView();
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(presenter->gameObject().activeSelf());
}

TEST_F(PresenterTest, UnattachedPresenterDropsEveryClickWithALine) {
    presenter->InstantiatePlayer();
    presenter->StartGame();
    EXPECT_EQ(errorsWith("UIManager not initialized (UIManager.Awake) to [GamePlayPresenter]"), 2u);
    EXPECT_TRUE(first->received.empty());
}

TEST_F(PresenterTest, SecondManagerIsRefusedAndTheFirstKeepsTheMessages) {
    presenter->InjectManager(*first);
    // The refusal has to leave no trace on the second manager either: the presenter isn't among
    // its children, and clicks still go to the first.
    presenter->InjectManager(*second);
    EXPECT_EQ(errorsWith("[_manager] already added to [GamePlayPresenter]"), 1u);
    EXPECT_EQ(first->childCount(), 1u);
    EXPECT_EQ(second->childCount(), 0u);

    presenter->InstantiatePlayer();
    EXPECT_EQ(first->received, std::vector<std::string>{typeid(CreateNewPlayerButtonEventArg).name()});
    EXPECT_TRUE(second->received.empty());
}

TEST_F(PresenterTest, ManagerDestroyedCountsAsNone) {
    presenter->InjectManager(*first);
    engine.scene()->destroy(first->gameObject());
    // The frame lets the destruction take effect. After it the presenter counts as having no
    // manager, so the click is an error and a new manager is accepted instead of being refused as
    // a second one.
    engine.frame(1.0 / 60);
    presenter->InstantiatePlayer();
    EXPECT_EQ(errorsWith("UIManager not initialized (UIManager.Awake) to [GamePlayPresenter]"), 1u);
    presenter->InjectManager(*second);
    presenter->InstantiatePlayer();
    EXPECT_EQ(second->received.size(), 1u);
}

}  // namespace
}  // namespace tz::quarn::game
