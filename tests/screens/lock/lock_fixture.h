#pragma once

#include "scene/text_field.h"
#include "screens/lock/external/external_op_status.h"
#include "screens/presentation/message_dialog.h"
#include "tests/screens/lock/mail_rig.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {

/// An open vault, mail that stays in memory, and an external unlock that stays pending until the test ends
/// it.
class LockFixture : public ScreensFixture {
protected:
    struct SlowExternalUnlock : ExternalOpStatus {
        using ExternalOpStatus::ExternalOpStatus;
        void Start() override { Set(ExternalStatus::Pending); }
    };

    static constexpr const char* kAccount = VaultRig::kAccount.data();
    static constexpr const char* kPassword = "Tr0ub4dor&3 horse";

    LockFixture() {
        rig_.Open();
        stage_.Provide<ExternalOpStatus>(external_);
    }

    /// Puts the scenes under a message dialog, which they reach as `messages`, and finds the one with this
    /// name.
    template <class T>
    T& Compose(const QByteArray& scenes, const QString& name) {
        Load("Surface { anchors.fill: parent; color: Colors.page\n" + scenes +
             "\nMessageDialogScene { id: messages } }");
        return ui_.Find<T>(name);
    }

    [[nodiscard]] bool IsShown(const QString& name) const { return ui_.Find(name).IsActiveInHierarchy(); }
    [[nodiscard]] bool HasFocus(const QString& name) const { return ui_.Find<TextField>(name).IsFocused(); }
    [[nodiscard]] std::optional<MessageId> Message() const {
        return ui_.Find<MessageDialog>("messageDialog").CurrentMessage();
    }

    /// Empties the input that has the keyboard.
    void Erase() {
        ui_.PressKey(Qt::Key_A, Qt::ControlModifier);
        ui_.PressKey(Qt::Key_Backspace);
    }

    /// The code that was mailed last, with its first character changed.
    [[nodiscard]] QString WrongCode() const {
        QString code = mail_.LastCode();
        code[0] = code[0] == 'x' ? 'y' : 'x';
        return code;
    }

    void UsePassword(std::string password) {
        rig_.Record().lock_mode = LockMode::AppPassword;
        rig_.Record().app_password = std::move(password);
    }

    MailRig mail_{stage_, rig_->log};
    SlowExternalUnlock external_{scheduler_};
};

}  // namespace keyfold
