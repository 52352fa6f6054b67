/*
 * Drives the whole interface with random acts and checks after each that a locked vault shows none
 * of its screens. A round is 50 acts, after which FindTheWayBack must reach the entry list and the
 * vault on disk must equal the one in memory. Wait keeps the fixture's view of the lock up to
 * date, and ProveIfAsked tells it when a password or code is entered. The test parameter seeds the
 * generator, so it fixes the sequence of draws.
 */
#include <random>

#include <gtest/gtest.h>

#include "scene/pressable.h"
#include "scene/text_field.h"
#include "tests/app/device.h"
#include "tests/sync/folder/apache_peer.h"

namespace keyfold {
namespace {

/// Whether random typing may hit on it.
bool IsGuessable(const std::string& password) {
    // The size is in bytes: "a7Q鍵" has 6 and is guessable, "鍵鍵鍵" has 9 and is not. An empty
    // password does not count as guessable, so Wait still checks the screens then.
    return !password.empty() && password.size() < 8;
}

/// Clicks, types, swipes and falls asleep at random, mostly in the middle of some animation.
class RestlessUser : public testing::TestWithParam<int> {
protected:
    // Gives 0 to count - 1. A count of zero would divide by zero, so callers must rule it out.
    int Draw(std::size_t count) { return static_cast<int>(random_() % count); }
    template <class T>
    T OneOf(std::initializer_list<T> choices) {
        // A repeated choice weighs more: 0ms stands twice among the seven pauses in Act, so it
        // comes up about two times in seven.
        return std::data(choices)[Draw(choices.size())];
    }

    void Act() {
        using enum Qt::Key;
        StageDriver& ui = device_.Ui();
        // Of 100 rolls, 55 click, 20 press a key, 10 type, 3 drag from near the left edge, 2 sleep
        // and 10 answer a prompt. While the folder address has the focus, every roll clicks.
        const int roll = Draw(100);
        // An altered address could name a host beyond this machine.
        if (roll < 55 || ui.Find<TextField>("folderUrl").IsFocused())
            ClickAnything();
        else if (roll < 75)
            ui.PressKey(OneOf({Key_Tab, Key_Escape, Key_Return, Key_Space, Key_Up, Key_Down, Key_Right}));
        else if (roll < 85)
            ui.Type(OneOf({"a", "7Q", "鍵"}));
        else if (roll < 88)
            ui.Release(ui.Drag({20, Draw(800)}, {Draw(60), 0}, 5));
        else if (roll < 90)
            device_.SleepThroughInterval();
        else
            ProveIfAsked();
        // Each act ends here, so the lock is checked after every one. A pause of 0ms lets the next
        // act fall into a running animation.
        Wait(OneOf({0ms, 0ms, 50ms, 150ms, 290ms, 320ms, 600ms}));
    }

    void ClickAnything() {
        std::vector<Node*> targets = device_->stage.Canvas().GetAllInside<Node>(/*include_inactive=*/false);
        std::erase_if(targets, [](Node* node) {
            return !node->TakesInput() || (!node->Get<Pressable>() && !node->Get<TextField>());
        });
        // Draw must not be called with zero.
        if (targets.empty())
            return;
        Node& target = *targets[Draw(targets.size())];
        // A pointer cannot reach a centre outside the window. A button there is activated
        // directly, and a text field is left alone.
        if (QRect({}, device_->stage.Window().size()).contains(device_.Ui().CentreOf(target)))
            device_.Ui().Click(target);
        else if (auto* button = target.Get<Pressable>())
            button->activate();
    }

    void ProveIfAsked() {
        for (const QString input : {"passwordInput", "codeInput", "unlockPasswordInput", "unlockCodeInput"}) {
            if (!device_.TakesInput(input))
                continue;
            const bool by_code = input.contains("code", Qt::CaseInsensitive);
            // Asking for a new code comes before LatestCode is read below, so the code entered is
            // the newest.
            if (by_code && device_.TakesInput("resendButton", FormOf(input)))
                device_.Ui().Click(device_.Ui().Find("resendButton", FormOf(input)));
            locked_ = false;
            // Read before the text is set, since the right text may close the start-up screen. An
            // answer in the unlock dialog leaves this false.
            proved_ = device_.Shows("startupScreen");
            device_.Ui().Find<TextField>(input).SetText(
                by_code ? world_.LatestCode() : QString::fromStdString(*device_.Record().app_password));
            return;
        }
    }

    const Node* FormOf(const QString& input) {
        return &device_.Ui().Find(input == "codeInput" ? "codePanel" : "unlockPanel");
    }

    /// Nothing of the vault may show between a lock and the next proof.
    void Wait(Duration duration) {
        device_.Wait(duration);
        const bool at_gate = device_.Shows("startupScreen");
        // The proof lasts only until the start-up screen is gone. When that screen shows again, it
        // counts as a lock.
        proved_ = proved_ && at_gate;
        // Once set, this stays set through later waits until ProveIfAsked or the end of a round
        // clears it.
        locked_ = locked_ || device_.Shows("lockCover") || (at_gate && !proved_);
        const AppRecord* record = device_->vault.state.GetRecord();
        // With a guessable password, random typing may have opened the vault without ProveIfAsked,
        // so locked_ proves nothing.
        if (!locked_ || record == nullptr || IsGuessable(record->app_password.value_or("")))
            return;
        for (const char* layer : {"entryList", "entryEditor", "settingsScreen", "syncModePanel",
                                  "folderPanel", "securityPanel", "appPasswordPanel", "unlockDialog"})
            ASSERT_FALSE(device_.Shows(layer)) << layer << " shows while the vault is locked";
    }

    // Deals with whatever lies on top first: a message, then a panel to confirm, then a prompt,
    // and Escape for the rest. It gives up after 40 tries of 1.1 seconds, 44 seconds of the
    // device's time.
    bool FindTheWayBack() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            Wait(1100ms);
            if (device_.Message())
                device_.Ui().Click(device_.Ui().Find(
                    device_.Message() == MessageId::ConfirmWeakPassword ? "messageFirst" : "messageSecond"));
            else if (device_.TakesInput("securityConfirm") || device_.TakesInput("syncModeConfirm"))
                device_.Click(device_.TakesInput("securityConfirm") ? "securityConfirm" : "syncModeConfirm");
            else if (device_.TakesInput("passwordInput") || device_.TakesInput("codeInput"))
                ProveIfAsked();
            else if (device_.TakesInput("searchInput"))
                return true;
            else
                device_.Press(Qt::Key_Escape);
        }
        return false;
    }

    // GetParam() may be used here because GoogleTest sets the parameter before it builds the
    // fixture.
    std::mt19937 random_{static_cast<unsigned>(GetParam())};
    World world_;
    Device device_{world_};
    bool locked_ = false;
    /// At the start-up screen, which is about to open the vault.
    bool proved_ = true;
};

TEST_P(RestlessUser, NeverPassesTheLockGetsStuckOrLeavesAChangeUnsaved) {
    device_.BeginFirstRun();
    // Declared outside the branch so that the server outlasts all rounds.
    std::optional<ApachePeer> server;
    if (GetParam() % 2 != 0) {
        server.emplace(world_.authority.Issue());
        device_.ChooseLockMode(LockMode::AppPassword);
        device_.EnterFolder(server->Account());
        device_.Answer(MessageId::ConnectionSucceeded);
        device_.Click("syncModeConfirm");
        device_.AddEntry("bank", "s3cret");
    }
    for (int round = 0; round < 6; ++round) {
        if (round % 3 != 0)
            device_.OpenSettings();
        for (int step = 0; step < 50; ++step)
            ASSERT_NO_FATAL_FAILURE(Act()) << "round " << round << ", step " << step;
        ASSERT_TRUE(FindTheWayBack()) << "round " << round;
        // Reaching the list counts as proof, even if a guessed password opened it.
        locked_ = false;

        const VaultStores stored = device_.OnDisk();
        const auto by_value = [](const EntryPtr& entry) { return *entry; };
        // Entries are compared by content, as the loaded ones are other objects than those in
        // memory. Order does not matter, but duplicates must occur equally often.
        ASSERT_TRUE(std::ranges::is_permutation(
            stored.entries.entries, device_->vault.state.Entries()->entries, {}, by_value, by_value));
        ASSERT_FALSE(device_.Record().IsDirty());
        // Random typing may have left a filter, which would make the list shorter than the vault.
        device_.Search("");
        ASSERT_EQ(device_.ListedTitles().size(), stored.entries.entries.size());
    }
}

// An even seed begins within the first run, an odd one with a remote folder.
INSTANTIATE_TEST_SUITE_P(Seed, RestlessUser, testing::Values(0, 1));

}  // namespace
}  // namespace keyfold
