#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class TextGraphic;
class ThemedButton;
class UiTransition;

/// A short notice that goes away by itself, or at a click. Deactivating it dismisses the notice for good.
class Toast : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* closeButton MEMBER close_button_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* label MEMBER label_ REQUIRED)
    Q_PROPERTY(QString icon MEMBER icon_ NOTIFY iconChanged)

public:
    static constexpr Duration kShowTime = 1500ms;

    using View::View;

    /// The text is shown as it is, untranslated.
    void Show(const QString& text, const QString& icon = "check");
    void Hide();

Q_SIGNALS:
    void iconChanged();

private:
    void Awake() override;
    void OnDisable() override;
    Routine HideLater();

    UiTransition* transition_ = nullptr;
    ThemedButton* close_button_ = nullptr;
    TextGraphic* label_ = nullptr;
    QString icon_;
    RoutineHandle hide_routine_;
};

}  // namespace keyfold
