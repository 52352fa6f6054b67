/*
 * Makes loading the sealing and config files fail in many ways and checks how the window words
 * each failure. Every case runs a real load in a test installation and catches the ConfigError it
 * throws. That error is then shown twice: the English detail must equal what(), and the Japanese
 * one must keep the names but none of the longer English words. The cases share one installation
 * and run in order, so each finds the files left by those before it.
 */
#include "app/start_failure_window.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

#include "config/config_file.h"
#include "config/sealing_file.h"
#include "platform/virtual_scheduler.h"
#include "scene/node.h"
#include "tests/config/test_installation.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

/// English words that the Japanese texts keep as they are: commands, forms and names.
const QStringList kKeptWords = {"keyfold", "setup", "init", "host", "port", "https"};

class StartFailureWindowTest : public testing::Test, public TestInstallation {
protected:
    // Builds a window for this one question. The text is copied out before the window is
    // destroyed, so the result does not depend on it.
    [[nodiscard]] QString DetailIn(Language language, const StartFailure& failure) {
        StartFailureWindow window(scheduler_, failure, {.language = language});
        return window.GetStage().Canvas().findChild<QObject*>("failureDetail")->property("text").toString();
    }

    /// The words of the error's own texts, which its translation must not show.
    [[nodiscard]] static QStringList EnglishWords(const ConfigError& error) {
        QStringList words;
        for (const ConfigText* text : {&error.Problem(), &error.Remedy()}) {
            // Everything but a to z separates words, capitals too: "Write it again" gives "rite",
            // "it" and "again". The length limit then drops "it".
            for (const QString& word :
                 QString::fromStdString(text->pattern).split(QRegularExpression("[^a-z]+"))) {
                if (word.size() >= 4 && !kKeptWords.contains(word))
                    words.append(word);
            }
        }
        return words;
    }

    // Must stand before the scheduler, which is built from it.
    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
};

TEST_F(StartFailureWindowTest, TheDetailFollowsTheLanguageAndSaysInEnglishWhatStandardErrorSays) {
    const auto sealing = [&](const std::string& text) {
        // The text is captured by copy because the loader runs later, when the parameter is gone.
        // The file is written at that moment too, not while the table is built.
        return [this, text] {
            Write(paths.sealing_file, text);
            (void)SealingFile::Load(paths);
        };
    };
    const auto config = [&](const std::string& text) {
        return [this, text] {
            Write(paths.config_file, text);
            (void)ConfigFile::Load(paths);
        };
    };
    const std::vector<std::pair<StartFailure::File, std::function<void()>>> failures = {
        {StartFailure::File::Sealing, [&] { (void)SealingFile::Load(paths); }},
        {StartFailure::File::Sealing,
         [&] {
             // The sealing file is still absent, as in the first case, but now a vault exists. The
             // vault file stays for all later cases.
             Write(paths.vault_file, "vault");
             (void)SealingFile::Load(paths);
         }},
        {StartFailure::File::Sealing, sealing("")},
        {StartFailure::File::Sealing, sealing("[]")},
        {StartFailure::File::Sealing, sealing(R"({"magic": 4})")},
        {StartFailure::File::Sealing, sealing(R"({"magic": "AAAA"})")},
        {StartFailure::File::Sealing, sealing(std::string(SealingFile::kLargestFile + 1, ' '))},
        {StartFailure::File::Sealing,
         [&] {
             // The file from the case before must go first, as a folder cannot be made in its
             // place. Nothing can be written to that path afterwards, so this has to be the last
             // sealing case.
             fs::remove(paths.sealing_file);
             Files::CreateFolder(paths.sealing_file);
             (void)SealingFile::Load(paths);
         }},
        {StartFailure::File::Config,
         [&] {
             // This has to come before the cases that write the config file, which must not exist
             // yet. The flag stays set for them.
             paths.config_file_is_named = true;
             (void)ConfigFile::Load(paths);
         }},
        {StartFailure::File::Config, config(R"({"providers": []})")},
        {StartFailure::File::Config, config(R"({"providers": {"c": {}}})")},
        {StartFailure::File::Config, config(R"({"mail": {"settings": "s", "salt": "s", "password": "p"}})")},
        {StartFailure::File::Config, config(R"({"timeServers": "time.test"})")},
        {StartFailure::File::Config, config(R"({"caFile": "gone.pem"})")},
    };
    for (const auto& [file, fail] : failures) {
        // Keeps a copy of the error beyond the handler. An exception of another type is not caught
        // here and fails the test.
        std::optional<ConfigError> error;
        try {
            fail();
        } catch (const ConfigError& thrown) {
            error = thrown;
        }
        // A load that succeeds leaves no error to compare, so the test stops.
        ASSERT_TRUE(error.has_value());
        // The cases have no names, so the error's own text tells which one failed.
        SCOPED_TRACE(error->what());
        const StartFailure failure{file, *error};

        EXPECT_EQ(DetailIn(Language::English, failure).toStdString(), error->what());
        QString japanese = DetailIn(Language::Japanese, failure);
        EXPECT_TRUE(japanese.startsWith(QString::fromStdString(error->File().string())))
            << japanese.toStdString();
        // What the error names stays as it is; all else is said in Japanese.
        japanese.remove(QString::fromStdString(error->File().string()));
        // The path is taken out before the shorter names. If one of them occurred in the path,
        // removing it first would break the path up and leave its rest behind.
        japanese.remove(QString::fromStdString(error->Member()));
        for (const ConfigText* text : {&error->Problem(), &error->Remedy()}) {
            for (const std::string& argument : text->arguments)
                japanese.remove(QString::fromStdString(argument));
        }
        // The match is by substring and respects case, so "rite" would also be found in an
        // untranslated "Write".
        for (const QString& word : EnglishWords(*error))
            EXPECT_FALSE(japanese.contains(word)) << japanese.toStdString() << " says " << word.toStdString();
    }
}

}  // namespace
}  // namespace keyfold
