/*
 * Exercises the toast and the busy overlay, both loaded from small QML scenes onto the fixture's
 * stage and run on virtual time. The toast tests show a notice, advance the clock and read opacity
 * and label text back. The overlay tests give it operations of a set length, then compare the
 * status that each caller awaits with whether the overlay is busy or open. Busy and open differ,
 * because a fade follows the work, so a test settles before it expects the overlay gone.
 */
#include <gmock/gmock.h>

#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/toast.h"
#include "screens/presentation/widgets/themed_button.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

class ToastTest : public ScreensFixture {
protected:
    Node& page_ = Load("Page {}");
    Toast& toast_ = *Load("ToastScene {}").Get<Toast>();
};

TEST_F(ToastTest, StaysForItsTimeAfterTheLastNotice) {
    toast_.Show("first");
    ui_.Advance(1s);
    toast_.Show("Copied <b>Bank</b> 暗証番号");
    // This is 2490 ms after the first notice but 1490 ms after the second, so the second must
    // restart the time. A further 350 ms, 1840 ms in, ends it.
    ui_.Advance(1490ms);
    EXPECT_EQ(toast_.opacity(), 1);
    EXPECT_EQ(TextOf("toastText"), "Copied <b>Bank</b> 暗証番号");
    ScreenshotAllLooks("toast");
    ui_.Advance(350ms);
    EXPECT_FALSE(toast_.IsActive());
}

TEST_F(ToastTest, AClickOrDeactivationDismissesItForGood) {
    toast_.Show(QString("A long title. ").repeated(50));
    Settle();
    ui_.Screenshot("toast-long");
    Click("toast");
    EXPECT_FALSE(toast_.IsActive());

    toast_.Show("secret");
    Settle();
    toast_.SetActive(false);
    toast_.SetActive(true);
    // Text is checked as well as opacity, since an invisible label could still hold the secret.
    EXPECT_EQ(toast_.opacity(), 0);
    EXPECT_EQ(TextOf("toastText"), "");
}

class BusyOverlayTest : public ScreensFixture {
protected:
    Task<VaultStatus> EndAfter(Duration delay, VaultStatus status) {
        co_await scheduler_.Delay(delay);
        co_return status;
    }

    Node& page_ = Load("Page { PrimaryButton { objectName: 'behind'; text: Texts.next } }");
    BusyOverlay& overlay_ = *Load("BusyOverlayScene {}").Get<BusyOverlay>();
};

TEST_F(BusyOverlayTest, StaysUntilItsLastOperationEndsAndGivesEachItsStatus) {
    auto slow = overlay_.RunRoutine(BusyLayout::Working, EndAfter(2s, VaultStatus::SaveFailed));
    auto quick = overlay_.RunRoutine(BusyLayout::Working, [&] { return EndAfter(1s, VaultStatus::NoData); });
    // At 1.9 s the 1 s operation is over and the 2 s one is not: the overlay stays, yet the quick
    // caller already has its own status.
    ui_.Advance(1900ms);
    EXPECT_TRUE(overlay_.IsOpen() && overlay_.IsBusy());
    EXPECT_EQ(rig_.Await(quick), VaultStatus::NoData);

    ui_.Advance(100ms);
    EXPECT_EQ(rig_.Await(slow), VaultStatus::SaveFailed);
    EXPECT_EQ(overlay_.Status(), VaultStatus::SaveFailed);
    EXPECT_FALSE(overlay_.IsBusy());
    EXPECT_TRUE(overlay_.IsOpen()) << "it is still fading";
    Settle();
    EXPECT_FALSE(overlay_.IsOpen());
}

TEST_F(BusyOverlayTest, AnOperationThatThrowsEndsLikeAFailureAndLeavesItsReasonInTheLog) {
    // Without `co_await` or `co_return` this lambda is no coroutine, so it throws during the call
    // itself, before a task exists to carry the exception.
    const auto broken = []() -> Task<VaultStatus> { throw std::runtime_error("the disk went away"); };
    EXPECT_EQ(rig_.Await(overlay_.RunRoutine(BusyLayout::Working, broken)), BusyOverlay::kFaulted);
    Settle();
    EXPECT_FALSE(overlay_.IsOpen() || overlay_.IsBusy());
    EXPECT_THAT(ReadText(rig_->log.Path()), testing::HasSubstr("threw: the disk went away\n"));
}

TEST_F(BusyOverlayTest, AnOperationMayOutliveTheOverlay) {
    auto status = overlay_.RunRoutine(BusyLayout::Working, EndAfter(1s, VaultStatus::NoData));
    overlay_.DestroyImmediately();
    ui_.Advance(1s);
    EXPECT_EQ(rig_.Await(status), VaultStatus::NoData);
}

TEST_F(BusyOverlayTest, EachLayoutShowsItsOwnParts) {
    const QStringList parts{"busyCard",     "busyCardSpinner", "busySpinner",
                            "busySyncSign", "busyBootCaption", "busyTransferCaption"};
    // Each string lists the indices in `parts` that must be visible: layout 3 gives "24", which is
    // `busySpinner` and `busyBootCaption`.
    const std::map<int, QString> layouts{{0, "01"}, {1, "2"}, {2, "3"}, {3, "24"}, {4, "015"}, {7, ""}};
    for (const auto& [layout, expected] : layouts) {
        overlay_.ShowWhile(static_cast<BusyLayout>(layout));
        Settle();
        QString shown;
        for (int part = 0; part < parts.size(); ++part)
            shown += ui_.Find(parts[part]).isVisible() ? QString::number(part) : "";
        EXPECT_EQ(shown, expected);
        ScreenshotAllLooks(QString("busy%1").arg(layout));
    }
}

TEST_F(BusyOverlayTest, SpinsInStepsUntilItIsHiddenAtOnce) {
    const auto angle = [&] { return ui_.Find("busySpinner").LocalEulerAngles().z(); };
    overlay_.ShowWhile(BusyLayout::Boot);
    EXPECT_EQ(angle(), 30);
    ui_.Advance(250ms);
    overlay_.Hide(true);
    EXPECT_FALSE(overlay_.IsOpen());
    // These 600 ms would turn the sign further if hiding had not stopped it at 90 degrees.
    Settle();
    EXPECT_EQ(angle(), 90);
}

TEST_F(BusyOverlayTest, TheOverlayBlocksAndTheIndicatorDoesNot) {
    int clicks = 0;
    ui_.Find<ThemedButton>("behind").SetOnClick([&] { ++clicks; });
    // A second `BusyOverlay`, from another scene, is shown here; the click must pass through it.
    Load("SyncIndicatorScene {}").Get<BusyOverlay>()->ShowWhile(BusyLayout::Indicator);
    Click("behind");
    EXPECT_EQ(clicks, 1);
    overlay_.ShowWhile(BusyLayout::Boot);
    Click("behind");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace keyfold
