/*
 * Checks the shipped texts, not the code that reads them: the translation table, the names in the
 * character catalogue and the scene files, all read from the resources. Each test also makes sure
 * that it found something to check, since a loop over nothing would pass.
 */
#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "screens/presentation/characters/character_catalog.h"
#include "screens/presentation/language/localization.h"

namespace keyfold {
namespace {

// Covers Japanese punctuation, hiragana and katakana in the first range and the common ideographs
// in the second.
const QRegularExpression kJapaneseScript(R"([\x{3000}-\x{30FF}\x{4E00}-\x{9FFF}])");

QStringList PlaceholdersOf(const QString& text) {
    QStringList found;
    for (const auto& match : QRegularExpression(R"(\{\d+\})").globalMatch(text))
        found.append(match.captured());
    // Sorted, because a translation may use the placeholders in another order. Repeats are kept,
    // so "{1} {0} {0}" matches only a text that also has {0} twice.
    found.sort();
    return found;
}

class TextsTest : public testing::Test {
protected:
    TextsTest() {
        table_.Awake();
        // Lookup() finds nothing until the index is built.
        table_.BuildIndex();
    }

    Localization table_{TextAsset::Read(":/texts.json")};
};

TEST_F(TextsTest, EveryKeyHasOneEnglishTextWithTheSamePlaceholders) {
    ASSERT_GT(table_.Count(), 0);
    for (const LocalizedText& row : table_.Entries()) {
        const QString key = row.texts.at(0);
        const QString english = row.texts.at(1);
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(english.isEmpty());
        // A text may equal its key, for those that read the same in both languages.
        EXPECT_TRUE(english == key || !english.contains(kJapaneseScript));
        EXPECT_EQ(PlaceholdersOf(key), PlaceholdersOf(english));
        // Lookup() answers from the first row with this key, so a later row with a different text
        // fails here.
        EXPECT_EQ(table_.Lookup(key).toStdString(), english.toStdString()) << "another row has this key";
    }
}

TEST_F(TextsTest, EveryCharacterIsNamedAndDescribedInEnglish) {
    CharacterCatalog catalog(TextAsset::Read(":/art/characters.json"));
    catalog.Awake();
    ASSERT_GT(catalog.Count(), 0);
    for (const CharacterEntry& entry : catalog.GetAll()) {
        // Lookup() is used because Translate() would return the key itself and hide a missing row.
        EXPECT_NE(table_.Lookup(entry.name), "") << entry.key;
        EXPECT_NE(table_.Lookup(entry.description), "") << entry.key;
    }
}

TEST_F(TextsTest, NoSceneFileBringsAJapaneseTextOfItsOwn) {
    int scene_files = 0;
    for (QDirIterator file(":/qml/Keyfold", {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
         file.hasNext(); ++scene_files) {
        const QString path = file.next();
        // This file alone may hold Japanese text; the others have to refer to it.
        if (file.fileName() != "texts.qml")
            EXPECT_FALSE(QString(TextAsset::Read(path).text).contains(kJapaneseScript)) << path.toStdString();
    }
    EXPECT_GT(scene_files, 0);
}

}  // namespace
}  // namespace keyfold
