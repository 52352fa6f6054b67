/*
 * Records the hooks and routines of a small component tree in a journal and compares their exact
 * order. An outer node carries the parent probe and a nested one the child probe; the probes write
 * their hooks to the journal through a service, the routines write to it directly. Take empties
 * the journal, so each expectation covers just what happened since the last one.
 */
#include <gmock/gmock.h>

#include "scene/component.h"
#include "tests/scene/scene_fixture.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using Journal = std::vector<std::string>;

// Updates are counted instead of noted, since one entry for each frame would drown the other
// hooks. The using lines make the waiting functions public for the fixture's routines.
class Probe : public Component {
public:
    Probe(Node& node, std::string name) : Component(&node), name_(std::move(name)) {}

    void Note(const std::string& event) { journal_->push_back(name_ + " " + event); }
    using Component::NextFrame;
    using Component::Wait;
    int updates = 0;

private:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::string name_;
    Service<Journal> journal_{this};
};

class LifecycleTest : public SceneFixture {
protected:
    LifecycleTest() {
        // The journal must be provided before the tree is adopted, because Awake already writes to
        // it. The outer node is inactive by then, so adoption brings only the awake hooks and each
        // test decides when to enable.
        stage_.Provide(journal_);
        outer_->SetActive(false);
        stage_.Adopt(*outer_);
    }

    Journal Take() { return std::exchange(journal_, {}); }

    // The guard writes "unwound" whether the step finishes or is destroyed while waiting, but the
    // bare word appears only after the full delay. It waits on the parent although the child hosts
    // the routine, so stopping must follow the host.
    Routine Step(std::string word, Duration delay) {
        const auto unwound = qScopeGuard([&] { journal_.push_back(word + " unwound"); });
        co_await parent_->Wait(delay);
        journal_.push_back(word);
    }

    Routine Steps() {
        co_await Step("one", 1s);
        co_await Step("two", 1s);
        journal_.emplace_back("end");
    }

    // Switches off its own host while running. The code up to the next co_await still runs, and
    // nothing after it.
    Routine DeactivateOwnHost() {
        co_await parent_->NextFrame();
        inner_->SetActive(false);
        journal_.emplace_back("step finished");
        co_await Step("never", 0s);
    }

    Journal journal_;
    Node* outer_ = new Node(&stage_.Canvas());
    // A plain item lies between the two nodes, so hooks must also find nodes that are not direct
    // children.
    Node* inner_ = new Node(new QQuickItem(outer_));
    Probe* parent_ = new Probe(*outer_, "parent");
    Probe* child_ = new Probe(*inner_, "child");
};

TEST_F(LifecycleTest, HooksReachChildrenBeforeTheirParents) {
    EXPECT_THAT(Take(), ElementsAre("child awake", "parent awake"));
    outer_->SetActive(true);
    ui_.Frames(2);
    EXPECT_THAT(Take(), ElementsAre("child enable", "parent enable", "child start", "parent start"));
    EXPECT_EQ(child_->updates, 2);
    outer_->Destroy();
    EXPECT_THAT(Take(), ElementsAre("child disable", "parent disable", "child destroy", "parent destroy"));
}

TEST_F(LifecycleTest, DeactivationUnwindsNestedRoutinesForGood) {
    outer_->SetActive(true);
    ui_.Frames();
    Take();
    const RoutineHandle handle = child_->StartRoutine(Steps());
    // Step one ended after 1 s and step two is halfway through its own second when the host goes
    // inactive. Switching the host on again must not revive it: neither "two" nor "end" may
    // follow.
    ui_.Advance(1500ms);
    inner_->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    inner_->SetActive(true);
    ui_.Advance(5s);
    EXPECT_THAT(Take(), ElementsAre("one", "one unwound", "two unwound", "child disable", "child enable"));
}

TEST_F(LifecycleTest, RoutineThatDeactivatesItsHostFinishesItsStep) {
    outer_->SetActive(true);
    ui_.Frames();
    Take();
    child_->StartRoutine(DeactivateOwnHost());
    ui_.Advance(1s);
    // "never unwound" is missing too, so the body of the last step did not even begin.
    EXPECT_THAT(Take(), ElementsAre("child disable", "step finished"));
}

TEST_F(LifecycleTest, IdleLoopSlowsDownUntilInputArrives) {
    outer_->SetActive(true);
    ui_.Advance(10500ms);
    // At 60 frames a second, 10.5 s would bring about 630 updates; an idle scene gets roughly one
    // a second.
    EXPECT_LE(child_->updates, 12);

    child_->updates = 0;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, {});
    QCoreApplication::sendEvent(&stage_.Window(), &press);
    // One frame at 60 Hz. The key press must bring an update within it, and the time step must not
    // include the idle gap before.
    ui_.Advance(17ms);
    EXPECT_EQ(child_->updates, 1);
    EXPECT_LE(stage_.DeltaTime(), 17ms);
}

}  // namespace
}  // namespace keyfold
