#pragma once

#include "platform/http_client.h"
#include "screens/presentation/message_id.h"
#include "sealing/provider_settings.h"
#include "sync/switch/target_switch.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/test_authority.h"

namespace keyfold {

/// A saved vault with the entries "one" and "two" and no target, and the services of the sync panels. The
/// targets are fakes, of which C is not configured; the connection test is real.
class SyncScreensFixture : public ScreensFixture {
protected:
    using Call = FakeSyncProvider::Call;

    /// The sync panels and the runner, for a scene that ends in `kNotices`.
    static const QByteArray kSyncPanels;
    static const QByteArray kNotices;

    SyncScreensFixture();

    /// Waits for this message, gives its text and dismisses it with the button of `choice`.
    QString Answer(MessageId id, MessageChoice choice = MessageChoice::Second);
    [[nodiscard]] bool IsShown(const QString& name) const { return ui_.Find(name).IsActiveInHierarchy(); }
    [[nodiscard]] std::string CopyName();

    TestAuthority authority_;
    HttpClient http_{scheduler_, authority_.CaFile()};
    CloudSettings clouds_;
    TargetSwitch switch_{rig_.Vault(), rig_.sealer};
};

}  // namespace keyfold
