#pragma once

#include <functional>

#include <QQmlComponent>

#include "scene/component.h"
#include "screens/presentation/characters/character_catalog.h"

Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class CharacterOptionItem;
class UiTransition;

/// The panel in which the user chooses a character. The choice goes into the settings record at once.
class CharacterPicker : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    /// The scene of a `CharacterOptionItem`, and the item in which they are listed.
    Q_PROPERTY(QQmlComponent* itemPrototype MEMBER item_prototype_ REQUIRED)
    Q_PROPERTY(QQuickItem* list MEMBER list_ REQUIRED)

public:
    static constexpr qreal kItemPitch = 360;

    using View::View;

    /// Called after a choice has been stored.
    void SetOnCharacterChanged(std::function<void()> on_changed) { on_changed_ = std::move(on_changed); }

    void Show();
    void Hide();
    void SetProgress(float progress);
    [[nodiscard]] bool IsOpen() const { return IsActive(); }

    void SelectById(CharacterKey key);
    /// Marks the item of the record's character, and no other.
    void MarkSelected();
    /// Gives all items the colours of the first.
    void RefreshItems();

private:
    void Start() override { Build(); }
    void OnEnable() override;
    void Build();
    void OnOptionSelected(CharacterOptionItem& item);
    [[nodiscard]] CharacterKey StoredKey() const;

    Service<AppState> state_{this};
    Service<CharacterCatalog> catalog_{this};
    UiTransition* transition_ = nullptr;
    QQmlComponent* item_prototype_ = nullptr;
    QQuickItem* list_ = nullptr;
    std::vector<CharacterOptionItem*> items_;
    std::function<void()> on_changed_;
};

}  // namespace keyfold
