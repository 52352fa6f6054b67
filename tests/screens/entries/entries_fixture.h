#pragma once

#include "screens/entries/entry_editor_screen.h"
#include "screens/entries/entry_list_screen.h"
#include "tests/scene/fake_desktop.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {

/// The list and the editor with their dialogs, over an open vault that unlocks with `kAppPassword`.
class EntriesFixture : public ScreensFixture {
protected:
    static constexpr const char* kAppPassword = "open sesame";

    EntriesFixture();

    /// Gives the entry an identifier and appends it to the store.
    EntryPtr Store(Entry entry);
    void ShowList();
    /// The row that shows the entry at this index of the list.
    [[nodiscard]] Node& Row(int index) const;
    void Edit(int index);
    void TypeInto(const QString& name, const QString& text, const QObject* root = nullptr);
    void PressKeys(std::initializer_list<Qt::Key> keys);
    /// Waits until the editor has slid out and its save has ended.
    void FinishLeaving();
    [[nodiscard]] bool IsActive(const QString& name, const QObject* root = nullptr) const;
    [[nodiscard]] QString FocusName() const;

    FakeDesktop desktop_;
    EntryListScreen* list_ = nullptr;
    EntryEditorScreen* editor_ = nullptr;
    MessageDialog* dialog_ = nullptr;
};

}  // namespace keyfold
