#pragma once

#include <gtest/gtest.h>

#include "screens/presentation/presentation.h"
#include "sealing/secure_config.h"
#include "tests/scene/stage_driver.h"
#include "tests/vault/vault_rig.h"
#include "uikit/input/input_actions.h"

namespace keyfold {

class MessageDialog;

/// An empty stage with all that the presentation pieces need, in English and in the light theme, and one
/// device's vault, not yet loaded. A derived fixture may own services, as one of `SceneFixture` may.
class ScreensFixture : public testing::Test {
protected:
    explicit ScreensFixture(VaultRig::ProviderFactory make_provider = {});
    void TearDown() override;

    /// Creates a scene from QML text, for which `Keyfold.Screens` is imported.
    Node& Load(const QByteArray& qml);

    /// Lets transitions and the buttons' cool-downs run out.
    void Settle();
    /// Clicks the item with this `objectName` and settles.
    void Click(const QString& name, const QObject* root = nullptr);
    /// The text of the label or field with this `objectName`.
    [[nodiscard]] QString TextOf(const QString& name, const QObject* root = nullptr) const;

    void SetDark(bool dark);
    /// Has every message dialog translate its messages anew too.
    void SetLanguage(Language language);
    /// Saves `<name>-en-light.png` and its three siblings, if screenshots are wanted, and ends in English and
    /// light. `prepare` is called before each, to renew texts that code composes.
    void ScreenshotAllLooks(const QString& name, const std::function<void()>& prepare = {});

    VaultRig rig_;
    VirtualScheduler& scheduler_ = rig_.scheduler;
    SecureConfig secure_config_{rig_.sealer};
    Stage stage_{scheduler_};
    InputActions input_{stage_};
    Presentation presentation_{stage_, secure_config_};
    StageDriver ui_{stage_, scheduler_};
};

}  // namespace keyfold
