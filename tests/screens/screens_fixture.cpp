/*
 * Sets up the stage, services and texts that screen tests run on, and implements the helpers that
 * load scenes, click, read labels and switch looks. Time is virtual and moves when a helper
 * advances it, which is why a click ends in a settle.
 */
#include "tests/screens/screens_fixture.h"

#include "screens/presentation/message_dialog.h"

namespace keyfold {

ScreensFixture::ScreensFixture(VaultRig::ProviderFactory make_provider) : rig_(std::move(make_provider)) {
    stage_.Provide(input_);
    stage_.Provide(rig_.Vault());
    stage_.Provide(rig_->state);
    presentation_.localization.BuildIndex();
    presentation_.characters.BuildIndex();
    presentation_.atlas.Load();
    SetLanguage(Language::English);
}

void ScreensFixture::TearDown() {
    // The scenes go first, while the scheduler that their transitions and tasks run on still
    // works.
    stage_.Clear();
    scheduler_.Shutdown();
}

Node& ScreensFixture::Load(const QByteArray& qml) {
    return ui_.Load("import QtQuick\nimport Keyfold.Screens\n" + qml);
}

void ScreensFixture::Settle() {
    ui_.Advance(600ms);
}

void ScreensFixture::Click(const QString& name, const QObject* root) {
    ui_.Click(ui_.Find<QQuickItem>(name, root));
    Settle();
}

QString ScreensFixture::TextOf(const QString& name, const QObject* root) const {
    return ui_.Find<QObject>(name, root).property("text").toString();
}

void ScreensFixture::SetDark(bool dark) {
    presentation_.theme.SetDark(dark);
    presentation_.theme.ApplyAll();
}

void ScreensFixture::SetLanguage(Language language) {
    presentation_.language_switch.SetLanguage(language);
    for (MessageDialog* dialog : stage_.Canvas().GetAllInside<MessageDialog>())
        dialog->BuildMessageTable();
}

void ScreensFixture::ScreenshotAllLooks(const QString& name, const std::function<void()>& prepare) {
    // The order decides what is left behind: Japanese before English and dark before light, so the
    // fourth pass ends in English and light without a restoring step.
    for (const Language language : {Language::Japanese, Language::English}) {
        for (const bool dark : {true, false}) {
            SetLanguage(language);
            SetDark(dark);
            // Runs after the switch, so that composed texts pick up the new language.
            if (prepare)
                prepare();
            ui_.Screenshot(name + (language == Language::English ? "-en" : "-ja") +
                           (dark ? "-dark" : "-light"));
        }
    }
}

}  // namespace keyfold
