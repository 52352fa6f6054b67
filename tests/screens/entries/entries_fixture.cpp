/*
 * Sets up an open vault and the entry screens over it, and gives tests short names for what a user
 * does there. Controls are found by object name, inside a given row or anywhere in the scene. The
 * helpers act through the stage driver, so input takes the same path as a person's.
 */
#include "tests/screens/entries/entries_fixture.h"

#include "screens/presentation/message_dialog.h"
#include "tests/screens/entries/entries_scene.h"

namespace keyfold {

EntriesFixture::EntriesFixture() {
    stage_.Provide<Desktop>(desktop_);
    stage_.Provide(rig_->local);
    stage_.Provide(rig_.time);
    rig_.Open();
    rig_.Record().SetLockMode(LockMode::AppPassword);
    rig_.Record().SetSecretText(kAppPassword);
    Node& scene = ui_.Load(kEntriesScene);
    list_ = scene.GetAllInside<EntryListScreen>().front();
    editor_ = scene.GetAllInside<EntryEditorScreen>().front();
    dialog_ = scene.GetAllInside<MessageDialog>().front();
}

EntryPtr EntriesFixture::Store(Entry entry) {
    entry.AssignNewId();
    // Returns the pointer that the store holds, not a copy, so a test sees what a later save
    // changes.
    return rig_.Entries().emplace_back(std::make_shared<Entry>(std::move(entry)));
}

void EntriesFixture::ShowList() {
    list_->SetActive(true);
    Settle();
}

Node& EntriesFixture::Row(int index) const {
    // Rows are named from "01" on: index 0 is "01" and index 9 is "10". An inactive row may bear
    // the same name and is passed over.
    const QString name = QString::number(index + 1).rightJustified(2, '0');
    for (Node* row : list_->findChildren<Node*>(name)) {
        if (row->IsActive())
            return *row;
    }
    throw std::runtime_error("no row in view is named " + name.toStdString());
}

void EntriesFixture::Edit(int index) {
    Click("rowEdit", &Row(index));
}

void EntriesFixture::TypeInto(const QString& name, const QString& text, const QObject* root) {
    Click(name, root);
    ui_.PressKey(Qt::Key_A, Qt::ControlModifier);
    ui_.PressKey(Qt::Key_Backspace);
    ui_.Type(text);
}

void EntriesFixture::PressKeys(std::initializer_list<Qt::Key> keys) {
    for (const Qt::Key key : keys)
        ui_.PressKey(key);
}

void EntriesFixture::FinishLeaving() {
    Settle();
    // Between two settlings, as leaving may start a save and the end of a save may change the
    // screen again.
    rig_.Await(rig_->local.WaitForSaves());
    Settle();
}

bool EntriesFixture::IsActive(const QString& name, const QObject* root) const {
    return ui_.Find(name, root).IsActiveInHierarchy();
}

QString EntriesFixture::FocusName() const {
    const QQuickItem* item = stage_.Window().activeFocusItem();
    // The focus can sit on an unnamed item inside a field, so this climbs to the nearest ancestor
    // with a name.
    while (item != nullptr && item->objectName().isEmpty())
        item = item->parentItem();
    return item != nullptr ? item->objectName() : QString();
}

}  // namespace keyfold
