/*
 * Checks factories that build scene objects from prefab templates and pools that hand those
 * objects out again. A factory makes an inactive copy; re-initialising a copy stores its argument
 * and activates it, and a pool treats an item whose own active flag is set as in use. Hiding the
 * items makes them available again. The scene owns the objects while pools and tests hold Ref
 * handles, which test false once their object is destroyed. Destruction completes when a frame
 * runs, so tests end a frame before checking for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/utility/factories/abs_scene_object_factory.hpp"
#include "framework/utility/factories/abs_scene_object_factory_by_kind.hpp"
#include "framework/utility/pooling/abs_scene_object_pooling.hpp"
#include "framework/utility/pooling/abs_scene_object_pooling_by_kind.hpp"
#include "platform/core/engine.hpp"

namespace tz::quarn::framework::utility {
namespace {

using namespace factories;
using namespace pooling;
using platform::GameObject;
using platform::Prefab;
using platform::Ref;
using platform::Transform;
using platform::Vec3;

// The base class counts as the first element in aggregate initialisation, so a value is written as
// CoinArg{{}, 7}.
struct CoinArg : IFactoryItemArg {
    int value = 0;
};

enum class CoinKind { Copper, Silver, Gold };

// Shows itself when re-initialised, as factory items are expected to.
class Coin : public platform::Component, public IFactoryItemByKind<CoinArg, CoinKind> {
public:
    explicit Coin(CoinKind kind = CoinKind::Copper) : kind_(kind) {}
    const CoinArg& Arg() const override { return arg_; }
    void SetArg(const CoinArg& arg) override { arg_ = arg; }
    // Activating the object is what marks it as taken: without it a pool would hand out the same
    // coin on the next request. The counter lets tests tell a fresh copy from one that was handed
    // out.
    void ReInitialize(const CoinArg& arg) override {
        SetArg(arg);
        ++reinitialized;
        gameObject().setActive(true);
    }
    CoinKind TemplateKind() const override { return kind_; }

    int reinitialized = 0;

private:
    CoinKind kind_;
    CoinArg arg_;
};

// The bases do all the work; these classes fix the item types and supply the class name seen in
// log messages.
class CoinFactory : public AbsSceneObjectFactory<Coin, CoinArg> {};
class CoinKindFactory : public AbsSceneObjectFactoryByKind<Coin, CoinArg, CoinKind> {};

class CoinPool : public AbsSceneObjectPooling<CoinFactory, Coin, CoinArg> {
public:
    // An empty poolTarget, the default, puts the items at the root of the scene.
    CoinPool(Ref<CoinFactory> factory, int poolSize, bool willGrow, Ref<Transform> poolTarget = {})
        : AbsSceneObjectPooling(std::move(factory), poolSize, willGrow, std::move(poolTarget)) {}
};

class CoinKindPool : public AbsSceneObjectPoolingByKind<CoinKindFactory, Coin, CoinArg, CoinKind> {
public:
    CoinKindPool(Ref<CoinKindFactory> factory, CoinKind kind, int poolSize, bool willGrow)
        : AbsSceneObjectPoolingByKind(std::move(factory), kind, poolSize, willGrow, {}) {}
};

// The kind is captured by value because the builder runs later, when a copy is made, and may run
// many times.
Prefab coinPrefab(CoinKind kind = CoinKind::Copper) {
    return Prefab("Coin", [kind](GameObject& root) {
        // A template with its own scale and a child, so the factory's reset is visible.
        root.transform().setLocalScale(Vec3(3.0f));
        root.addComponent<Coin>(kind);
        root.scene().createObject("Shine", &root.transform());
    });
}

class FactoryPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().add("Test", [](platform::Scene&) {});
        engine.loadNow("Test");
        // The pointer stays valid as long as the scene holds the component. The scene must be
        // loaded first, since scene() dereferences the active one.
        factory = &scene().createObject("Factory").addComponent<CoinFactory>();
        factory->SetTemplate(coinPrefab());
    }

    platform::Scene& scene() { return *engine.scene(); }
    void endFrame() { engine.frame(1.0 / 60); }
    // Compares the whole text and its case, so "in the destructor" does not also count "Not in the
    // destructor".
    int logged(const std::string& text) {
        const auto& lines = engine.log().entries();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const platform::LogEntry& e) {
            return e.level == platform::LogLevel::Info && e.text == text;
        }));
    }
    int reinitializations(const CoinPool& pool) const {
        int n = 0;
        // Handles to destroyed items stay in the list in some tests, so each is tested before it
        // is read.
        for (const auto& item : pool.PooledItems()) n += item ? item->reinitialized : 0;
        return n;
    }

    platform::Engine engine;
    CoinFactory* factory = nullptr;
};

TEST_F(FactoryPoolTest, CreateMakesAnInactiveCopyAtTheOriginWithUnitScale) {
    Transform& parent = scene().createObject("Parent").transform();
    // The parent is moved and scaled so that a copy which merely inherited its placement would not
    // end up at the origin.
    parent.setPosition(Vec3(5.0f, 1.0f, 2.0f));
    parent.setLocalScale(Vec3(2.0f));

    Ref<Coin> loose = factory->Create();
    Ref<Coin> child = factory->Create(parent);

    ASSERT_TRUE(loose && child);
    for (const Ref<Coin>& coin : {loose, child}) {
        EXPECT_FALSE(coin->gameObject().activeSelf());
        EXPECT_EQ(coin->transform().position(), Vec3(0.0f));
        EXPECT_EQ(coin->transform().localScale(), Vec3(1.0f));
        // Create stops short of re-initialising; GetItem adds that step.
        EXPECT_EQ(coin->reinitialized, 0);
    }
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &parent);
}

TEST_F(FactoryPoolTest, GetItemReinitialisesTheNewCopyWithTheArgument) {
    Transform& parent = scene().createObject("Parent").transform();
    Ref<Coin> coin = factory->GetItem(CoinArg{{}, 7}, parent);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->reinitialized, 1);
    EXPECT_EQ(coin->Arg().value, 7);
    EXPECT_EQ(coin->transform().parent(), &parent);
}

TEST_F(FactoryPoolTest, ABrokenTemplateGivesNoItemAnErrorAndNoStrayObject) {
    struct Case {
        const char* name;
        Prefab prefab;
    };
    const Case cases[] = {
        {"no template", Prefab()},
        {"root without the item", Prefab("Empty", [](GameObject&) {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.log().clear();
        factory->SetTemplate(c.prefab);
        std::size_t before = scene().rootCount();
        EXPECT_FALSE(factory->GetItem(CoinArg{}));
        EXPECT_EQ(engine.log().count(platform::LogLevel::Error), 1u);
        // The half-made object leaves the scene when the frame ends, so the roots are counted
        // after that.
        endFrame();
        EXPECT_EQ(scene().rootCount(), before);
    }
}

TEST_F(FactoryPoolTest, KindFactoryCopiesTheFirstTemplateOfTheAskedKind) {
    auto& kinds = scene().createObject("Kinds").addComponent<CoinKindFactory>();
    kinds.SetTemplates({{CoinKind::Silver, coinPrefab(CoinKind::Silver)},
                        {CoinKind::Gold, coinPrefab(CoinKind::Gold)},
                        {CoinKind::Gold, Prefab("SecondGold", [](GameObject&) {})}});

    Ref<Coin> gold = kinds.GetItem(CoinKind::Gold, CoinArg{{}, 3});
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->TemplateKind(), CoinKind::Gold);
    EXPECT_EQ(gold->Arg().value, 3);
    // Pointer equality shows that the stored template itself is returned, the second entry in the
    // list.
    EXPECT_EQ(kinds.GetTemplate(CoinKind::Gold), &kinds.Templates()[1].Template);

    EXPECT_FALSE(kinds.Create(CoinKind::Copper));
    // Copper is the first enumerator, so it is logged as kind 0.
    EXPECT_TRUE(engine.log().contains("[CoinKindFactory] has no template of kind 0"));
}

TEST_F(FactoryPoolTest, AFixedPoolHandsOutItsItemsInCreationOrderUntilAllAreInUse) {
    CoinPool pool(factory->ref<CoinFactory>(), 3, false);
    ASSERT_EQ(pool.PooledItems().size(), 3u);
    for (const auto& item : pool.PooledItems()) EXPECT_FALSE(item->gameObject().activeSelf());

    std::vector<Ref<Coin>> handedOut;
    for (int i = 0; i < 3; ++i) handedOut.push_back(pool.GetItem(CoinArg{{}, i}));
    // Handles are compared in order, so the items must come out in the sequence in which they were
    // created.
    EXPECT_EQ(handedOut, pool.PooledItems());
    EXPECT_EQ(handedOut[2]->Arg().value, 2);

    EXPECT_FALSE(pool.GetItem(CoinArg{}));
    // The refused fourth request must not have re-initialised an item already in use.
    EXPECT_EQ(reinitializations(pool), 3);
    EXPECT_EQ(pool.PooledItems().size(), 3u);

    pool.HideAllObjects();
    for (const auto& item : pool.PooledItems()) EXPECT_FALSE(item->gameObject().activeSelf());
    // After hiding, the search starts from the front again and finds the first item.
    EXPECT_EQ(pool.GetItem(CoinArg{}), pool.PooledItems()[0]);
}

TEST_F(FactoryPoolTest, AGrowingPoolMakesANewItemWhenNoneIsFree) {
    CoinPool pool(factory->ref<CoinFactory>(), 3, true);
    for (int i = 0; i < 3; ++i) pool.GetItem(CoinArg{});
    Ref<Coin> fourth = pool.GetItem(CoinArg{{}, 4});
    ASSERT_EQ(pool.PooledItems().size(), 4u);
    // The new item is appended to the pool's list, so it can be reused later like the original
    // three.
    EXPECT_EQ(fourth, pool.PooledItems()[3]);
    EXPECT_EQ(fourth->Arg().value, 4);
}

TEST_F(FactoryPoolTest, OnlyTheItemsOwnActiveFlagMakesItBusy) {
    // Under an inactive parent every item is inactive in the hierarchy, yet one that was
    // handed out is in use.
    GameObject& hidden = scene().createObject("Hidden");
    // Hidden before the pool is made, so no item under it can ever be active in the hierarchy. A
    // pool that looked at that state would hand out its first item twice.
    hidden.setActive(false);
    CoinPool pool(factory->ref<CoinFactory>(), 2, false, hidden.transform().ref());

    Ref<Coin> first = pool.GetItem(CoinArg{});
    Ref<Coin> second = pool.GetItem(CoinArg{});
    EXPECT_EQ(first, pool.PooledItems()[0]);
    EXPECT_EQ(second, pool.PooledItems()[1]);
    EXPECT_FALSE(first->gameObject().activeInHierarchy());
}

TEST_F(FactoryPoolTest, NewItemsGoUnderTheTargetOnlyWhileItLives) {
    GameObject& target = scene().createObject("Target");
    CoinPool pool(factory->ref<CoinFactory>(), 1, true, target.transform().ref());
    EXPECT_EQ(pool.PooledItems()[0]->transform().parent(), &target.transform());

    // A target whose destruction is pending would take new items down with it, and the
    // free item under it is dying too.
    scene().destroy(target);
    // Requested between destroy and the end of the frame, while the target still exists but is
    // doomed. The pool has to grow, and it puts the new item at the root.
    Ref<Coin> madeWhileDying = pool.GetItem(CoinArg{});
    endFrame();
    ASSERT_TRUE(madeWhileDying);
    EXPECT_EQ(madeWhileDying->transform().parent(), nullptr);

    // The item made before is active and therefore in use, so this request creates another one,
    // now with the target gone.
    Ref<Coin> madeAfter = pool.GetItem(CoinArg{});
    ASSERT_TRUE(madeAfter);
    EXPECT_EQ(madeAfter->transform().parent(), nullptr);
}

TEST_F(FactoryPoolTest, ItemsDestroyedElsewhereAreNeitherHandedOutNorRemoved) {
    CoinPool pool(factory->ref<CoinFactory>(), 3, false);
    Ref<Coin> gone = pool.PooledItems()[0];
    Ref<Coin> dying = pool.PooledItems()[1];
    scene().destroy(gone->gameObject());
    endFrame();
    // No frame follows before the request, so this item is still present but marked for
    // destruction, while the first one is already gone. The pool must pass over both states.
    scene().destroy(dying->gameObject());

    EXPECT_EQ(pool.GetItem(CoinArg{}), pool.PooledItems()[2]);

    Ref<Coin> kept = pool.PooledItems()[2];
    pool.RemoveAllObjects();
    endFrame();
    EXPECT_FALSE(kept);
    // Removing takes out the one live item and drops its entry. The entries of the two items
    // destroyed elsewhere stay in the list as empty handles.
    ASSERT_EQ(pool.PooledItems().size(), 2u);
    EXPECT_FALSE(pool.PooledItems()[0]);
    EXPECT_FALSE(pool.PooledItems()[1]);
}

TEST_F(FactoryPoolTest, AnExplicitReleaseDestroysTheItemsOnceAndLogsOnce) {
    std::vector<Ref<Coin>> items;
    {
        CoinPool pool(factory->ref<CoinFactory>(), 2, false);
        // Copied beforehand, because Dispose empties the pool's own list.
        items = pool.PooledItems();
        pool.Dispose();
        // The second call finds the pool already released and must add neither a log entry nor
        // another destruction.
        pool.Dispose();
        EXPECT_EQ(logged("Not in the destructor"), 1);
        EXPECT_EQ(logged("in the destructor"), 0);
        EXPECT_TRUE(pool.PooledItems().empty());
    }
    // Leaving the block runs the destructor, which logs its own line even after an explicit
    // release.
    EXPECT_EQ(logged("in the destructor"), 1);
    endFrame();
    for (const auto& item : items) EXPECT_FALSE(item);
}

TEST_F(FactoryPoolTest, TheDestructorAloneLeavesTheItemsInTheScene) {
    std::vector<Ref<Coin>> items;
    {
        CoinPool pool(factory->ref<CoinFactory>(), 2, false);
        items = pool.PooledItems();
    }
    endFrame();
    EXPECT_EQ(logged("in the destructor"), 1);
    EXPECT_EQ(logged("Not in the destructor"), 0);
    // The pool holds handles and not the objects, so its end alone destroys nothing; Dispose is
    // the call that does.
    for (const auto& item : items) EXPECT_TRUE(item);
}

TEST_F(FactoryPoolTest, APoolWhoseFactoryIsGoneMakesNothing) {
    // Size 0 means nothing is created while the factory lives, and growth is allowed, so the
    // request below has to turn to the missing factory.
    CoinPool pool(factory->ref<CoinFactory>(), 0, true);
    scene().destroy(*factory);
    endFrame();
    EXPECT_FALSE(pool.GetItem(CoinArg{}));
    EXPECT_EQ(engine.log().count(platform::LogLevel::Error), 1u);
}

TEST_F(FactoryPoolTest, AKindPoolReusesOnlyItemsOfTheAskedKindWithinOneSizeLimit) {
    auto& kinds = scene().createObject("Kinds").addComponent<CoinKindFactory>();
    kinds.SetTemplates({{CoinKind::Silver, coinPrefab(CoinKind::Silver)}, {CoinKind::Gold, coinPrefab(CoinKind::Gold)}});

    // The kind given here decides what the pool is filled with at the start; later requests may
    // name another kind.
    CoinKindPool growing(kinds.ref<CoinKindFactory>(), CoinKind::Silver, 1, true);
    ASSERT_EQ(growing.PooledItems().size(), 1u);
    EXPECT_EQ(growing.PooledItems()[0]->TemplateKind(), CoinKind::Silver);
    // The Silver item is free but of the wrong kind, so the pool grows by a Gold one.
    Ref<Coin> gold = growing.GetItem(CoinKind::Gold, CoinArg{});
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->TemplateKind(), CoinKind::Gold);
    EXPECT_EQ(growing.PooledItems().size(), 2u);
    growing.HideAllObjects();
    EXPECT_EQ(growing.GetItem(CoinKind::Gold, CoinArg{}), gold);
    // Both kinds share one list, yet the Silver request goes past nothing but its own kind and
    // returns the original item.
    EXPECT_EQ(growing.GetItem(CoinKind::Silver, CoinArg{}), growing.PooledItems()[0]);

    CoinKindPool fixed(kinds.ref<CoinKindFactory>(), CoinKind::Silver, 2, false);
    // Both free items are Silver and the limit of 2 covers all kinds together, so a Gold request
    // is refused instead of growing the pool.
    EXPECT_FALSE(fixed.GetItem(CoinKind::Gold, CoinArg{}));
    EXPECT_EQ(fixed.PooledItems().size(), 2u);
    EXPECT_TRUE(fixed.GetItem(CoinKind::Silver, CoinArg{}));
}

}  // namespace
}  // namespace tz::quarn::framework::utility
