#pragma once

#include <deque>
#include <functional>

#include "platform/promise.h"
#include "scene/component.h"
#include "screens/presentation/message_table.h"

Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class TextGraphic;
class ThemeColors;
class ThemedButton;
class UiTransition;

/// Numbers as the arguments of a message.
[[nodiscard]] QStringList CountArguments(auto... counts) {
    return {QString::number(counts)...};
}

/// The one modal message box. A message that arrives while another is open waits for its turn.
///
/// The first option that is no warning has the keyboard, so Return presses it; Escape takes the way back.
class MessageDialog : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* messageText MEMBER message_text_ REQUIRED)
    Q_PROPERTY(keyfold::Node* twoOptionElement MEMBER two_option_element_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* firstButton MEMBER first_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* secondButton MEMBER second_button_ REQUIRED)
    Q_PROPERTY(keyfold::Node* optionArea MEMBER option_area_ REQUIRED)
    /// The message's icon, its first line and the rest of its text.
    Q_PROPERTY(QString icon MEMBER icon_ NOTIFY populated)
    Q_PROPERTY(QString headline MEMBER headline_ NOTIFY populated)
    Q_PROPERTY(QString body MEMBER body_ NOTIFY populated)

public:
    using ChoiceCallback = std::function<void(MessageChoice)>;

    using View::View;

    /// Gives the choice once the dialog has faded out.
    Task<MessageChoice> ShowAndWait(MessageId id, QStringList arguments = {});
    void Show(MessageId id, QStringList arguments = {});
    /// For the next message to be asked for, and that one only. It is called at the click.
    void SetOnChoice(ChoiceCallback on_choice) { on_choice_ = std::move(on_choice); }

    /// Closes the open message; unless it has been answered, it counts as answered with the second option.
    void Close();

    [[nodiscard]] bool IsOpen() const { return IsActive(); }
    /// The message that is open or fading out.
    [[nodiscard]] std::optional<MessageId> CurrentMessage() const;
    /// Whether a message is open that has not been answered yet.
    [[nodiscard]] bool AwaitsAnswer() const { return !requests_.empty() && !requests_.front().choice; }
    [[nodiscard]] MessageChoice LastChoice() const { return last_choice_; }

    /// Translates the messages anew, as is due after a change of language.
    void BuildMessageTable();

Q_SIGNALS:
    void populated();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Request {
        MessageId id;
        QStringList arguments;
        ChoiceCallback on_choice;
        Promise<MessageChoice> answer;
        std::optional<MessageChoice> choice;
    };

    void Awake() override;
    void ShowNext();
    void Populate(const MessageEntry& entry, const QStringList& arguments);
    void OnFirstOption() { Choose(MessageChoice::First); }
    void OnSecondOption() { Choose(MessageChoice::Second); }
    void Choose(MessageChoice choice);
    void OnHidden();

    [[nodiscard]] ThemedButton& ButtonOf(const MessageOption& option) const;

    Service<Localization> localization_{this};
    Service<ThemeColors> theme_{this};
    UiTransition* transition_ = nullptr;
    TextGraphic* message_text_ = nullptr;
    Node* two_option_element_ = nullptr;
    ThemedButton* first_button_ = nullptr;
    ThemedButton* second_button_ = nullptr;
    Node* option_area_ = nullptr;
    QString icon_ = "warning";
    QString headline_;
    QString body_;

    MessageTable messages_;
    /// The first one is on show.
    std::deque<Request> requests_;
    ChoiceCallback on_choice_;
    MessageChoice last_choice_ = MessageChoice::First;
};

}  // namespace keyfold
