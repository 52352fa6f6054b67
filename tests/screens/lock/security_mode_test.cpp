#include <QClipboard>
#include <QGuiApplication>

#include "scene/text_field.h"
#include "screens/lock/security/password_strength_meter.h"
#include "screens/lock/security/security_mode_panel.h"
#include "screens/presentation/widgets/themed_button.h"
#include "tests/screens/lock/lock_fixture.h"

namespace keyfold {
namespace {

class SecurityModeTest : public LockFixture {
protected:
    void Show(bool first_run) {
        panel_.Open(first_run, [this] { ++confirmations_; });
        panel_.Show();
        Settle();
    }

    /// Does what the lock does, with the upper page first or last.
    void Lock(bool upper_first) {
        std::vector<Lockable*> views{&panel_, &meter_};
        if (upper_first)
            std::ranges::reverse(views);
        std::ranges::for_each(views, &Lockable::CommitPendingInput);
        std::ranges::for_each(views, &Lockable::CloseForLock);
    }

    SecurityModePanel& panel_ = Compose<SecurityModePanel>(
        "SecurityModePanelScene { messageDialog: messages; passwordPanel: meter }\n"
        "PasswordStrengthMeterScene { id: meter }",
        "securityPanel");
    PasswordStrengthMeter& meter_ = ui_.Find<PasswordStrengthMeter>("appPasswordPanel");
    int confirmations_ = 0;
};

TEST_F(SecurityModeTest, FirstRunChoosesAPasswordAndConfirmsOnce) {
    Show(true);
    EXPECT_FALSE(IsShown("securityExternalOption"));
    Click("securityPasswordOption");
    EXPECT_FALSE(panel_.IsOpen());
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::AppPassword);
    ui_.Type(kPassword);
    Settle();
    ScreenshotAllLooks("app-password");
    Click("appPasswordBack");
    EXPECT_FALSE(meter_.IsOpen());
    EXPECT_EQ(TextOf("appPasswordInput"), "");
    EXPECT_EQ(rig_.Record().app_password, kPassword);
    EXPECT_EQ(panel_.ModeFromToggles(), LockMode::AppPassword);
    ScreenshotAllLooks("security");

    Click("securityConfirm");
    Click("securityConfirm");
    EXPECT_EQ(confirmations_, 1);
}

TEST_F(SecurityModeTest, OnlyTheNormalFormCanBeClosedFromOutside) {
    Component* closer = Load("Node { FadeTransition {} }").Get<Component>();
    panel_.setProperty("closeBehaviour", QVariant::fromValue(closer));
    for (const bool first_run : {true, false}) {
        panel_.Open(first_run);
        EXPECT_NE(closer->IsSwitchedOn(), first_run);
    }
}

TEST_F(SecurityModeTest, OnlyAnEmptyTextFallsBackToTheCodeAndTheOptionsRestBriefly) {
    Show(true);
    Click("securityPasswordOption");
    ui_.PressKey(Qt::Key_Escape);
    ui_.Advance(400ms);
    Click("securityPasswordOption");
    EXPECT_FALSE(meter_.IsOpen());
    EXPECT_EQ(panel_.ModeFromToggles(), LockMode::EmailCode);

    Click("securityPasswordOption");
    ui_.Type("(.)");
    EXPECT_EQ(meter_.GetScore(), 0);
    ui_.PressKey(Qt::Key_Return);
    Settle();
    EXPECT_EQ(panel_.ModeFromToggles(), LockMode::AppPassword);
    EXPECT_TRUE(IsShown("securityWarning"));
    ScreenshotAllLooks("security-warning");
}

TEST_F(SecurityModeTest, OnlyTheFirstRunPointsToTheSettings) {
    for (const bool first_run : {true, false}) {
        Show(first_run);
        const QList<TextGraphic*> texts = panel_.findChildren<TextGraphic*>();
        EXPECT_EQ(std::ranges::count_if(texts,
                                        [](const TextGraphic* text) {
                                            return text->IsActive() &&
                                                   text->Text().contains("in the settings");
                                        }),
                  first_run ? 1 : 0)
            << first_run;
        panel_.HidePanel();
        Settle();
    }
}

TEST_F(SecurityModeTest, NormalFormStoresTheChoiceOnClosing) {
    int changes = 0;
    QObject::connect(&panel_, &SecurityModePanel::lockModeChanged, [&] { ++changes; });
    UsePassword(std::string(20, 'a'));
    Show(false);
    EXPECT_FALSE(IsShown("securityConfirm"));
    EXPECT_FALSE(IsShown("securityWarning"));
    UsePassword(std::string(19, 'a'));
    panel_.RefreshWarning();
    EXPECT_TRUE(IsShown("securityWarning"));

    ui_.PressKey(Qt::Key_Tab);
    ui_.PressKey(Qt::Key_Space);
    EXPECT_FALSE(IsShown("securityWarning"));
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::AppPassword);
    panel_.Close();
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::EmailCode);
    EXPECT_EQ(changes, 1);
}

TEST_F(SecurityModeTest, StoredPasswordIsMaskedEachTimeThePageOpensAndShownOnlyOnRequest) {
    UsePassword(kPassword);
    const auto& input = ui_.Find<TextField>("appPasswordInput");
    const auto reveal = [this] {
        Click("appPasswordReveal");
        ui_.Advance(ThemedButton::kCoolDown);
    };
    for (const bool first_run : {false, true}) {
        Show(first_run);
        Click("securityPasswordOption");
        EXPECT_TRUE(input.IsMasked()) << first_run;
        EXPECT_EQ(TextOf("appPasswordInput"), kPassword);
        if (!first_run)
            ScreenshotAllLooks("app-password-masked");

        reveal();
        EXPECT_FALSE(input.IsMasked()) << first_run;
        if (!first_run)
            ScreenshotAllLooks("app-password-shown");
        reveal();
        EXPECT_TRUE(input.IsMasked()) << first_run;
        reveal();
        meter_.Hide();
        Settle();
    }
    EXPECT_EQ(rig_.Record().app_password, kPassword);
}

TEST_F(SecurityModeTest, MeterNamesEachBandAndTakesOnlyPrintableAscii) {
    Show(false);
    Click("securityPasswordOption");
    EXPECT_FALSE(IsShown("appPasswordStrength"));
    EXPECT_FALSE(IsShown("appPasswordBack"));
    ScreenshotAllLooks("app-password-empty");
    // A letter that is typed n times is worth n + 4 of 60 points.
    const std::map<int, const char*> bands = {{7, "Very weak"}, {8, "Weak"},  {19, "Weak"},
                                              {20, "Fair"},     {28, "Fair"}, {29, "Strong"}};
    for (const auto& [length, name] : bands) {
        ui_.Type(QString(length - TextOf("appPasswordInput").size(), 'a'));
        EXPECT_EQ(TextOf("appPasswordBand"), name) << length;
    }
    EXPECT_NEAR(ui_.Find<Graphic>("appPasswordBand").Color().hsvHue(), 55 * 212 / 100, 1);

    Erase();
    ui_.Type("aあé ");
    QGuiApplication::clipboard()->setText("b\tü~");
    ui_.PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rig_.Record().app_password, "a b~");
}

TEST_F(SecurityModeTest, LockTakesBackAHalfTypedPasswordAndItsMode) {
    rig_.Record().app_password = "stored";
    for (const bool upper_first : {true, false}) {
        Show(false);
        Click("securityPasswordOption");
        ui_.Type("-half");
        EXPECT_EQ(rig_.Record().app_password, "stored-half");
        Lock(upper_first);
        EXPECT_EQ(rig_.Record().app_password, "stored");
        EXPECT_EQ(rig_.Record().lock_mode, LockMode::EmailCode);
        EXPECT_FALSE(panel_.IsOpen() || meter_.IsOpen());
        EXPECT_EQ(TextOf("appPasswordInput"), "");
    }
}

TEST_F(SecurityModeTest, LockKeepsAPasswordWhosePageIsAlreadyLeaving) {
    Show(false);
    Click("securityPasswordOption");
    ui_.Type(kPassword);
    meter_.Hide();
    Lock(true);
    EXPECT_EQ(rig_.Record().app_password, kPassword);
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::AppPassword);
}

TEST_F(SecurityModeTest, LockDisarmsTheConfirmButton) {
    Show(true);
    Lock(true);
    panel_.Show();
    Settle();
    Click("securityConfirm");
    EXPECT_EQ(confirmations_, 0);
}

TEST_F(SecurityModeTest, ExternalChoiceStandsOnlyWithAResult) {
    Show(false);
    ui_.Find("securityExternalOption").SetActive(true);
    for (const auto& [status, mode] : {std::pair{ExternalStatus::NoResult, LockMode::EmailCode},
                                       std::pair{ExternalStatus::Succeeded, LockMode::External}}) {
        Click("securityExternalOption");
        EXPECT_EQ(panel_.ModeFromToggles(), LockMode::External);
        external_.Set(status);
        Settle();
        EXPECT_EQ(panel_.ModeFromToggles(), mode);
    }
}

}  // namespace
}  // namespace keyfold
