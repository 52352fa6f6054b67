/*
 * Judges the preferences by what reaches the disk. The fixture's own object plays the running app
 * and makes the choices, while AfterRestart reads them back through a second store and a second
 * object over the same folder. Other tests first put damaged text, a pipe or a plain file in the
 * way, and expect the defaults, or a choice that holds in memory though it was not written.
 */
#include "vault/local/user_preferences.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"

namespace keyfold {
namespace {

class UserPreferencesTest : public testing::Test {
protected:
    /// What the next start on a Japanese system would read.
    PreferenceValues AfterRestart(std::string_view company = Product::kCompany) const {
        // A store of its own, so that nothing held in memory by the fixture's store can answer for
        // the file.
        PreferenceStore store(data_);
        UserPreferences preferences(store, company);
        preferences.Load(Language::Japanese);
        return preferences.GetValuesCopy().value();
    }

    static constexpr PreferenceValues kDefaults{Language::Japanese, DarkMode::Off};

    TempFolder folder_;
    std::filesystem::path data_ = folder_ / "data";
    std::filesystem::path file_ = data_ / "preferences.json";
    PreferenceStore store_{data_};
    // Not loaded here: GetValues gives null until a test calls Load or makes a choice.
    UserPreferences preferences_{store_};
};

TEST_F(UserPreferencesTest, FirstStartFollowsTheSystemAndStoresNothing) {
    EXPECT_EQ(preferences_.GetValues(), nullptr);
    EXPECT_EQ(AfterRestart(), kDefaults);
    EXPECT_FALSE(exists(file_));
}

TEST_F(UserPreferencesTest, ChoicesOutliveARestartUntilTheyAreDeleted) {
    preferences_.Load(Language::Japanese);
    preferences_.SetLanguage(Language::English);
    EXPECT_EQ(AfterRestart(), (PreferenceValues{Language::English, DarkMode::Off}));
    // Sets the second choice after the first was saved; the English chosen above must survive this
    // write.
    preferences_.SetOption(DarkMode::On);
    EXPECT_EQ(AfterRestart(), (PreferenceValues{Language::English, DarkMode::On}));
    EXPECT_EQ(AfterRestart("Another company"), kDefaults);

    preferences_.DeleteKeys();
    EXPECT_EQ(AfterRestart(), kDefaults);
}

TEST_F(UserPreferencesTest, UndefinedValuesAndDamagedFilesGiveTheDefaults) {
    Files::CreateFolder(data_);
    for (
        const std::string_view text : {
            R"({"Keyfold.Preferences.KeyfoldVault.Language": 7, "Keyfold.Preferences.KeyfoldVault.DarkMode": -1})",
            R"({"Keyfold.Preferences.KeyfoldVault.Language": "2"})",
            R"({"Keyfold.Preferences.KeyfoldVault.Language": 2)",
            "[2]",
        }) {
        Files::WriteAtomically(file_, AsBytes(text));
        EXPECT_EQ(AfterRestart(), kDefaults) << text;
    }
}

TEST_F(UserPreferencesTest, WhatIsNotAFileGivesTheDefaultsAndIsReported) {
    EXPECT_EQ(PreferenceStore(data_).ReadFailure(), "");
    Files::CreateFolder(data_);
    MakePipe(file_);
    EXPECT_EQ(AfterRestart(), kDefaults);
    EXPECT_NE(PreferenceStore(data_).ReadFailure(), "");
}

TEST_F(UserPreferencesTest, ChoiceHoldsWhenItCannotBeWritten) {
    // With a plain file at the folder's path, nothing can be created beneath it, so the write has
    // to fail.
    Files::WriteAtomically(data_, AsBytes("a file where the folder should be"));
    preferences_.SetOption(DarkMode::On);
    EXPECT_EQ(preferences_.GetValues()->dark_mode, DarkMode::On);
}

}  // namespace
}  // namespace keyfold
