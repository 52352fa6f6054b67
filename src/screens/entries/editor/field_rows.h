#pragma once

#include "scene/component.h"
#include "vault/entry.h"

Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")

namespace keyfold {

class PasswordInputField;
class ThemedButton;

/// The editor's rows, with the buttons that add and remove one. The row views are the `PasswordInputField`s
/// inside it; each of them, and each button, carries a transition.
class FieldRows : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    /// Is kept as high as the shown rows, and so moves all that lies below it.
    Q_PROPERTY(QQuickItem* rowArea MEMBER row_area_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* addButton MEMBER add_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* removeButton MEMBER remove_button_ REQUIRED)

public:
    using View::View;

    [[nodiscard]] int RowViewCount() const { return static_cast<int>(rows_.size()); }
    /// Shows the entry's fields at once and empties the other rows.
    void Show(const Entry& entry);
    /// One for each shown row.
    [[nodiscard]] std::vector<EntryField> ShownFields() const;

    void AddRow();
    /// The row keeps its texts, so adding it again undoes this.
    void RemoveRow();

Q_SIGNALS:
    void rowCountChanged();

private:
    void Awake() override;
    void ChangeRowCount(int count);
    void ShowButtons();
    [[nodiscard]] qreal RowsHeight() const;
    Routine SlideLayout();

    QQuickItem* row_area_ = nullptr;
    ThemedButton* add_button_ = nullptr;
    ThemedButton* remove_button_ = nullptr;
    std::vector<PasswordInputField*> rows_;
    int shown_row_count_ = 0;
    RoutineHandle layout_routine_;
};

}  // namespace keyfold
