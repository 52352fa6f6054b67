#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("scene/image_graphic.h")
Q_MOC_INCLUDE("screens/presentation/widgets/input_focus_tint.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class ImageGraphic;
class InputFocusTint;
class TextGraphic;
class ThemedButton;
class UiTransition;

/// The page on which the app password is chosen. Every change goes straight into the settings record. The
/// password is masked each time the page opens.
class PasswordStrengthMeter : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* strength MEMBER strength_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* input MEMBER input_ REQUIRED)
    Q_PROPERTY(keyfold::ImageGraphic* strengthBar MEMBER strength_bar_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* strengthLabel MEMBER strength_label_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* backButton MEMBER back_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* doneButton MEMBER done_button_ REQUIRED)
    /// Shows the password until it is pressed again or the page closes.
    Q_PROPERTY(keyfold::ThemedButton* revealButton MEMBER reveal_button_ REQUIRED)
    Q_PROPERTY(keyfold::Node* normalForm MEMBER normal_form_ REQUIRED)

public:
    using View::View;

    /// The first-run form has its own buttons to go back. They call `on_back`, as Escape and Return do.
    void SetFirstRunForm(bool first_run, std::function<void()> on_back = {});

    void Show();
    /// What has been typed is the app password from here on.
    void Hide();
    void SetProgress(float progress);
    [[nodiscard]] bool IsOpen() const { return IsActive(); }
    void RequestFocus();

    [[nodiscard]] int GetScore() const { return score_; }
    /// Whether nothing is typed, which a score of 0 does not tell.
    [[nodiscard]] bool IsEmpty() const;
    /// Open, and not on its way out.
    [[nodiscard]] bool IsEditing() const { return password_before_.has_value(); }

    /// A password that is still being typed goes back to the one that the page opened with.
    bool CommitPendingInput() override;
    void CloseForLock() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Load(const std::string& password);
    void OnValueChanged(const QString& text);
    void GoBack();

    Service<AppState> state_{this};
    UiTransition* transition_ = nullptr;
    UiTransition* strength_ = nullptr;
    InputFocusTint* input_ = nullptr;
    ImageGraphic* strength_bar_ = nullptr;
    TextGraphic* strength_label_ = nullptr;
    ThemedButton* back_button_ = nullptr;
    ThemedButton* done_button_ = nullptr;
    ThemedButton* reveal_button_ = nullptr;
    Node* normal_form_ = nullptr;

    std::function<void()> on_back_;
    std::optional<std::string> password_before_;
    int score_ = 0;
};

}  // namespace keyfold
