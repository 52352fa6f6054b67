#include "uikit/ui_transition.h"

#include "tests/scene/scene_fixture.h"

namespace keyfold {
namespace {

class UiTransitionTest : public SceneFixture {
protected:
    UiTransition& Load(const QByteArray& transition) {
        screen_ = &ui_.Load(
            "import Keyfold.UiKit\nNode { width: 400; height: 200\n"
            "Node { objectName: 'panel'; anchors.fill: parent\n" +
            transition + "}}");
        panel_ = &ui_.Find("panel", screen_);
        return *panel_->Get<UiTransition>();
    }

    UiTransition::Callback Note(char mark) {
        return [this, mark] { calls_ += mark; };
    }

    Node* screen_ = nullptr;
    Node* panel_ = nullptr;
    std::string calls_;
};

TEST_F(UiTransitionTest, StepsMapTheProgressOntoTheNode) {
    UiTransition& transition = Load(R"(PopTransition {
        progress: 0
        UiTransitionStep { kind: UiTransitionStep.LocalX; ease: Ease.Linear }
        UiTransitionStep { kind: UiTransitionStep.LocalY; value: 10; offset: 0.5; ease: Ease.InQuad }
        UiTransitionStep { kind: UiTransitionStep.RotationZ; offset: 90; ease: Ease.Default }
    })");
    EXPECT_EQ(panel_->LocalPosition(), QVector3D(-400, 110, 0));
    EXPECT_EQ(panel_->LocalScale(), QVector3D(0.94F, 0.94F, 1));
    EXPECT_EQ(panel_->LocalEulerAngles().z(), 0);
    EXPECT_FALSE(panel_->TakesInput());

    screen_->setWidth(800);
    EXPECT_EQ(panel_->LocalPosition().x(), -800);

    transition.FindStep(UiTransitionStepKind::RotationZ)->ease = EaseType::Linear;
    transition.SetProgress(0.25F);
    EXPECT_EQ(panel_->opacity(), 0.0625);
    EXPECT_EQ(panel_->LocalPosition(), QVector3D(-600, 103.75F, 0));
    EXPECT_EQ(panel_->LocalEulerAngles().z(), 67.5F);
}

TEST_F(UiTransitionTest, AShowWaitsItsDelayAndAReversalTakesTheWholeDuration) {
    UiTransition& transition = Load("FadeTransition { progress: 0; toggleActive: true; showDelay: 1 }");
    EXPECT_FALSE(panel_->IsActive());
    transition.Show(Note('s'));
    ui_.Advance(990ms);
    EXPECT_TRUE(transition.IsAnimating() && panel_->IsActive() && !panel_->TakesInput());
    ui_.Advance(165ms);
    EXPECT_NEAR(transition.Progress(), 0.5, 0.06);
    EXPECT_TRUE(panel_->TakesInput());

    transition.Hide(Note('h'));
    EXPECT_FALSE(panel_->TakesInput());
    ui_.Advance(290ms);
    EXPECT_EQ(calls_, "");
    ui_.Advance(50ms);
    EXPECT_EQ(calls_, "h");
    EXPECT_FALSE(transition.IsAnimating() || panel_->IsActive());

    transition.SetProgress(1);
    EXPECT_EQ(calls_, "hs");
}

TEST_F(UiTransitionTest, CompletesAtOnceWhenThereIsNothingToAnimate) {
    UiTransition& transition = Load("FadeTransition {}");
    QObject::connect(&transition, &UiTransition::shown, Note('S'));
    QObject::connect(&transition, &UiTransition::hidden, Note('H'));
    transition.SetProgress(1);
    transition.Show(Note('a'));
    EXPECT_EQ(calls_, "Sa");

    transition.Hide(Note('x'));
    transition.ShowFromStart(Note('y'));
    transition.Show(Note('b'));
    ui_.Advance(1s);
    EXPECT_EQ(calls_, "SaHSbS");

    screen_->SetActive(false);
    transition.Hide(Note('c'));
    EXPECT_EQ(calls_, "SaHSbSHc");
    EXPECT_EQ(panel_->opacity(), 0);
}

TEST_F(UiTransitionTest, ACallbackMayReverseTheTransition) {
    UiTransition& transition = Load("FadeTransition { toggleActive: true }");
    for (const bool jump : {false, true}) {
        transition.Hide([&] { transition.Show(Note('s')); });
        if (jump)
            transition.SetProgress(0);
        ui_.Advance(1s);
        EXPECT_EQ(std::exchange(calls_, {}), "s");
        EXPECT_TRUE(panel_->TakesInput() && transition.Progress() == 1);
    }
}

TEST_F(UiTransitionTest, ALoopStartsOverAndNeverCompletes) {
    UiTransition& transition = Load("FadeTransition { progress: 0; loop: true }");
    int restarts = 0;
    transition.SetProgressListener([&](UiTransition&, float progress) { restarts += progress == 0; });
    transition.Show(Note('s'));
    ui_.Advance(1s);
    EXPECT_EQ(restarts, 4);
    EXPECT_EQ(calls_, "");
}

TEST_F(UiTransitionTest, NoSequenceOfCallsLeavesAPanelHalfDrawnOrDeaf) {
    constexpr int kLength = 4;
    for (const QByteArray toggle : {"true", "false"}) {
        UiTransition& transition = Load("FadeTransition { toggleActive: " + toggle + " }");
        const std::vector<std::function<void()>> actions{
            [&] { transition.Show(); },          [&] { transition.Hide(); },
            [&] { transition.ShowFromStart(); }, [&] { transition.SetProgress(0); },
            [&] { transition.SetProgress(1); },  [&] { screen_->SetActive(!screen_->IsActive()); },
            [&] { ui_.Advance(100ms); },
        };
        for (std::size_t sequence = 0; sequence < std::pow(actions.size(), kLength); ++sequence) {
            for (std::size_t rest = sequence, step = 0; step < kLength; ++step, rest /= actions.size())
                actions[rest % actions.size()]();
            screen_->SetActive(true);
            ui_.Advance(400ms);
            const bool shown = transition.Progress() == 1;
            ASSERT_FALSE(transition.IsAnimating()) << sequence;
            ASSERT_EQ(panel_->opacity(), shown ? 1 : 0) << sequence;
            ASSERT_EQ(panel_->TakesInput(), shown) << sequence;
            ASSERT_EQ(panel_->IsActive(), shown || toggle == "false") << sequence;
        }
    }
}

}  // namespace
}  // namespace keyfold
