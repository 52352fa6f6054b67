/*
 * Gives the sync screen tests their starting point, which is the services on the stage and a saved
 * vault with two entries, and answers message dialogs for them. The services are provided before
 * the vault is opened, and saving comes last, so a test starts with its entries already stored.
 */
#include "tests/screens/sync/sync_screens_fixture.h"

#include "screens/presentation/message_dialog.h"
#include "vault/remote/vault_names.h"

namespace keyfold {

// Refers to the ids `message` and `busy`, which `kNotices` declares, so a scene needs both texts.
const QByteArray SyncScreensFixture::kSyncPanels = R"(
    SyncModePanelScene { id: sync; folderPanel: folder; runner: uploads; dialog: message; overlay: busy }
    RemoteFolderSettingsPanelScene { id: folder; dialog: message }
    AutoSyncRunnerScene { id: uploads }
)";

const QByteArray SyncScreensFixture::kNotices = R"(
    BusyOverlayScene { id: busy }
    MessageDialogScene { id: message; objectName: "message" }
)";

SyncScreensFixture::SyncScreensFixture() {
    clouds_.a.authorize_url = clouds_.b.authorize_url = "https://localhost/authorize";
    clouds_.b.display_name = "The family's shared storage, under a name that is much too long for a row";
    stage_.Provide(http_);
    stage_.Provide(clouds_);
    stage_.Provide(switch_);

    rig_.Open();
    rig_.AddEntry("one");
    rig_.AddEntry("two");
    rig_.Await(rig_->local.SaveLocallyAsync());
}

QString SyncScreensFixture::Answer(MessageId id, MessageChoice choice) {
    const auto& dialog = ui_.Find<MessageDialog>("message");
    EXPECT_TRUE(scheduler_.AdvanceUntil([&] { return dialog.IsOpen(); }));
    Settle();
    EXPECT_EQ(dialog.CurrentMessage(), id);
    // Read before the click, because the click dismisses the dialog.
    QString body = TextOf("messageText");
    Click(choice == MessageChoice::First ? "messageFirst" : "messageSecond");
    Settle();
    return body;
}

std::string SyncScreensFixture::CopyName() {
    return VaultNames::GetDataFileName(&rig_.Record());
}

}  // namespace keyfold
