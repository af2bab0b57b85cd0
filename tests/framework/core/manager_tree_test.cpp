/*
 * Checks how messages travel between managers: upward to the parent, downward to the children and
 * sideways through a shared mediator. Each node writes its name and the kind of message into one
 * common trace, so a single comparison proves who was reached, in which order and that nobody else
 * was. The tests also read the engine's log, since refused links and undeliverable messages show
 * up there and not as return values. Nodes live as components in a scene that is loaded before
 * each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base_manager.hpp"
#include "framework/core/base_mediator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace tz::quarn::framework::core {
namespace {

struct Ping final : BaseEventArgs {};
struct Pong final : BaseEventArgs {};
// Derived from a known type: exact-class matching must not take it for its base.
struct PingBase : BaseEventArgs {};
// Used with PingBase to tell an exact class match from an ordinary base class match.
struct PingDerived final : PingBase {};

using Trace = std::vector<std::string>;

// A manager that records every message it gets and can react by sending more.
class Node : public BaseManager {
public:
    std::string name;
    Trace* trace = nullptr;
    // Runs after the message has been traced, so whatever it sends appears later in the trace.
    std::function<void(Node&, const BaseEventArgs&)> onReceive;

    void Receive(const BaseEventArgs& e) override {
        // Messages of other classes leave no trace, which is how a test sees that PingDerived was
        // not matched.
        if (!exactly<Ping>(e) && !exactly<Pong>(e) && !exactly<PingBase>(e)) return;
        // PingBase is traced as a ping too.
        if (trace) trace->push_back(name + (exactly<Pong>(e) ? ":pong" : ":ping"));
        if (onReceive) onReceive(*this, e);
    }
    // These three make the sending calls reachable from the tests.
    void up(const BaseEventArgs& e) { BroadcastUpward(e); }
    void side(const BaseEventArgs& e) { Broadcast(e); }
    void down(const BaseEventArgs& e) { BroadcastDownward(e); }
};

// Class names in the error lines come from the most-derived class.
class GridManager final : public Node {};
class LevelManager final : public Node {};

class ManagerTreeTest : public ::testing::Test {
protected:
    // The scene is empty; it only has to exist so that nodes can be created in it.
    void SetUp() override {
        engine.scenes().add("Test", [](platform::Scene&) {});
        engine.loadNow("Test");
    }
    // Creates one object per node and connects it to the shared trace; the class can be chosen
    // where a log line is expected to name it.
    template <class T = Node>
    T& node(const std::string& name) {
        T& n = engine.scene()->createObject(name).addComponent<T>();
        n.name = name;
        n.trace = &trace;
        return n;
    }
    std::size_t errors() { return engine.log().count(platform::LogLevel::Error); }

    platform::Engine engine;
    Trace trace;
};

TEST_F(ManagerTreeTest, SidewaysReachesEveryOtherMemberInJoiningOrder) {
    Node& a = node("A");
    Node& b = node("B");
    Node& c = node("C");
    auto mediator = std::make_shared<BaseMediator>();
    // The order of this loop is the joining order that the expected traces rely on.
    for (Node* n : {&a, &b, &c}) n->InjectMediator(mediator);

    b.side(Ping());
    EXPECT_EQ(trace, (Trace{"A:ping", "C:ping"}));
    trace.clear();
    a.side(Ping());
    EXPECT_EQ(trace, (Trace{"B:ping", "C:ping"}));

    trace.clear();
    // A mediator with a single member delivers nothing: the sender does not get its own message
    // back.
    Node& alone = node("Alone");
    auto own = std::make_shared<BaseMediator>();
    alone.InjectMediator(own);
    alone.side(Ping());
    EXPECT_TRUE(trace.empty());
    // Turns every log line into a failure that shows its text.
    for (const auto& e : engine.log().entries()) ADD_FAILURE() << e.text;
}

TEST_F(ManagerTreeTest, SidewaysWithoutMediatorWarnsAndReachesNobody) {
    Node& parent = node("Parent");
    GridManager& orphan = node<GridManager>("Orphan");
    Node& child = node("Child");
    // Parent and child are linked on purpose: a sideways message must not fall back to either of
    // them when there is no mediator.
    orphan.InjectManager(parent);
    child.InjectManager(orphan);

    orphan.side(Ping());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(engine.log().contains("No _mediator found for GridManager"));
    EXPECT_EQ(engine.log().count(platform::LogLevel::Warning), 1u);
}

TEST_F(ManagerTreeTest, DownwardFollowsRegistrationOrderAndUpwardReachesOnlyTheParent) {
    Node& parent = node("X");
    Node& p = node("P");
    Node& g = node("G");
    Node& i = node("I");
    for (Node* n : {&p, &g, &i}) n->InjectManager(parent);

    parent.down(Ping());
    EXPECT_EQ(trace, (Trace{"P:ping", "G:ping", "I:ping"}));
    trace.clear();
    g.up(Ping());
    EXPECT_EQ(trace, (Trace{"X:ping"}));
    trace.clear();
    // Having no children is normal and logs nothing, unlike a missing parent or mediator.
    p.down(Ping());  // no children
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(engine.log().entries().size(), 0u);
}

TEST_F(ManagerTreeTest, SecondMediatorIsRefusedAndTheFirstKeepsDelivering) {
    GridManager& m = node<GridManager>("M");
    Node& first = node("First");
    Node& second = node("Second");
    auto one = std::make_shared<BaseMediator>();
    auto two = std::make_shared<BaseMediator>();
    first.InjectMediator(one);
    second.InjectMediator(two);
    m.InjectMediator(one);
    m.InjectMediator(two);

    EXPECT_TRUE(engine.log().contains("[_mediator] already added to [GridManager]"));
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(m.mediator(), one);
    // Only Second is a member: the refused manager was not half added to the other mediator.
    EXPECT_EQ(two->memberCount(), 1u);
    first.side(Ping());
    second.side(Pong());
    // The ping arrives through the first mediator, while the pong finds no other member in the
    // second and leaves no trace.
    EXPECT_EQ(trace, (Trace{"M:ping"}));
}

TEST_F(ManagerTreeTest, SecondParentIsRefusedNamingTheChild) {
    Node& x = node("X");
    Node& y = node("Y");
    LevelManager& child = node<LevelManager>("Child");
    child.InjectManager(x);
    child.InjectManager(y);

    EXPECT_TRUE(engine.log().contains("[_manager] already added to [LevelManager]"));
    EXPECT_EQ(errors(), 1u);
    // The refusal must hold on both sides: the child keeps its first parent, and the second parent
    // does not list it.
    EXPECT_EQ(child.parentManager().get(), &x);
    EXPECT_EQ(x.childCount(), 1u);
    EXPECT_EQ(y.childCount(), 0u);
}

TEST_F(ManagerTreeTest, ChildAddedTwiceIsLoggedWithTheParentAndReceivesOnce) {
    GridManager& parent = node<GridManager>("Parent");
    Node& child = node("Child");
    child.InjectManager(parent);
    // InjectManager has already registered the child with its parent, so this is the second time.
    parent.Add(child);

    EXPECT_TRUE(engine.log().contains("[receivables] already added to [GridManager]"));
    parent.down(Ping());
    // One entry, so the refused second registration does not double the delivery.
    EXPECT_EQ(trace, (Trace{"Child:ping"}));
}

TEST_F(ManagerTreeTest, JoiningAMediatorTwiceIsSilent) {
    Node& a = node("A");
    Node& b = node("B");
    auto mediator = std::make_shared<BaseMediator>();
    a.InjectMediator(mediator);
    b.InjectMediator(mediator);
    // B joined through InjectMediator already. Unlike a child added twice, this is ignored without
    // a log line.
    mediator->Add(b);
    EXPECT_EQ(mediator->memberCount(), 2u);
    a.side(Ping());
    EXPECT_EQ(trace, (Trace{"B:ping"}));
    EXPECT_EQ(engine.log().entries().size(), 0u);
}

TEST_F(ManagerTreeTest, NestedSendIsDeliveredCompletelyBeforeTheOuterWalkGoesOn) {
    Node& parent = node("X");
    Node& p = node("P");
    Node& g = node("G");
    Node& i = node("I");
    auto mediator = std::make_shared<BaseMediator>();
    for (Node* n : {&p, &g, &i}) n->InjectMediator(mediator);
    for (Node* n : {&p, &g, &i}) n->InjectManager(parent);
    // Answers only a ping, so the pong it sends cannot set off another round.
    p.onReceive = [](Node& self, const BaseEventArgs& e) {
        if (exactly<Ping>(e)) self.side(Pong());
    };

    parent.down(Ping());
    EXPECT_EQ(trace, (Trace{"P:ping", "G:pong", "I:pong", "G:ping", "I:ping"}));
}

TEST_F(ManagerTreeTest, ChildThatIsAlsoAMemberGetsBothThroughItsOneReceive) {
    Node& x = node("X");
    Node& a = node("A");
    Node& b = node("B");
    auto mediator = std::make_shared<BaseMediator>();
    a.InjectMediator(mediator);
    b.InjectMediator(mediator);
    // B is now reachable in two ways, as a child of X and as a fellow member of A.
    b.InjectManager(x);
    x.down(Ping());
    a.side(Pong());
    EXPECT_EQ(trace, (Trace{"B:ping", "B:pong"}));
}

TEST_F(ManagerTreeTest, MatchingIsByExactClass) {
    Node& x = node("X");
    Node& child = node("Child");
    child.InjectManager(x);
    x.down(PingDerived());
    // Empty although PingDerived is a PingBase; the next send shows that the base class itself
    // does get through.
    EXPECT_TRUE(trace.empty());
    x.down(PingBase());
    EXPECT_EQ(trace, (Trace{"Child:ping"}));
}

TEST_F(ManagerTreeTest, DestroyedParentCountsAsNoneAndDestroyedMembersAreSkipped) {
    Node& oldParent = node("Old");
    Node& newParent = node("New");
    Node& child = node("Child");
    Node& member = node("Member");
    auto mediator = std::make_shared<BaseMediator>();
    child.InjectMediator(mediator);
    member.InjectMediator(mediator);
    child.InjectManager(oldParent);
    // Registers the member as a child directly, next to its membership in the mediator.
    oldParent.Add(member);

    engine.scene()->destroy(oldParent.gameObject());
    engine.scene()->destroy(member.gameObject());
    // Runs a frame after the destroy requests, before the links are looked at again.
    engine.frame(1.0 / 60);

    // Accepted without the error for a second parent, because the old one no longer exists.
    child.InjectManager(newParent);
    EXPECT_EQ(errors(), 0u);
    EXPECT_EQ(child.parentManager().get(), &newParent);
    child.side(Ping());
    EXPECT_TRUE(trace.empty());
    // Only the child itself is left; the destroyed member is no longer counted.
    EXPECT_EQ(mediator->memberCount(), 1u);
}

TEST_F(ManagerTreeTest, UpwardWithoutParentIsDroppedWithAWarning) {
    GridManager& root = node<GridManager>("Root");
    root.up(Ping());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(engine.log().contains("No _manager found for GridManager"));
}

}  // namespace
}  // namespace tz::quarn::framework::core
