/*
 * Checks the translation table by itself and then through labels in a scene. The table answers
 * from an index, so a new source counts only after BuildIndex(), which the language switch brings
 * about in Reload(). A key without a translation is shown as it is, which is also how the Japanese
 * text appears.
 */
#include "scene/graphic.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/texts.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {
namespace {

TEST(FillPlaceholdersTest, FillsInOnePassAndLeavesTheRestAlone) {
    // Argument 0 is itself "{1}" and must not be filled in again, and "%1" must come through as
    // plain text.
    EXPECT_EQ(FillPlaceholders("{1}, {0}, {1}", {"{1}", "%1"}), "%1, {1}, %1");
    // An empty argument still replaces its placeholder, while {2} has no argument and stays.
    EXPECT_EQ(FillPlaceholders("{0}{2} {x} {", {""}), "{2} {x} {");
    EXPECT_EQ(FillPlaceholders("{0}", {}), "{0}");
}

TEST(LocalizationTest, TheFirstRowWinsAndAMissingOneLeavesTheKey) {
    // In a raw string the JSON parser reads \r and \n, so the keys hold real line breaks. Row 3
    // has no texts at all and must not upset the index.
    Localization table(TextAsset{R"({"Rows": [{"Id": 1, "Texts": ["a\r\nb", "first"]},
        {"Id": 1, "Texts": ["a\nb", "second"]}, {"Id": 2, "Texts": ["c", ""]}, {"Id": 3}]})"});
    table.Awake();
    EXPECT_EQ(table.Translate("a\nb"), "a\nb") << "there is no index yet";

    table.BuildIndex();
    EXPECT_EQ(table.Translate("a\r\nb"), "first");
    // Lookup() shows the empty translation as it is, whereas Translate() falls back to the key.
    EXPECT_EQ(table.Lookup("c"), "");
    EXPECT_EQ(table.Translate("c"), "c");
    EXPECT_EQ(table.GetById(1), table.GetAt(0));
    EXPECT_EQ(table.GetAt(-1), nullptr);
    EXPECT_EQ(table.GetAt(table.Count()), nullptr);

    table.SetSource(TextAsset{"not JSON"});
    // A source that cannot be parsed leaves an empty index, not the rows of the table before it.
    table.BuildIndex();
    EXPECT_EQ(table.GetById(1), nullptr);
    EXPECT_EQ(table.Translate("a\nb"), "a\nb");
}

using LabelLanguageTest = ScreensFixture;

TEST_F(LabelLanguageTest, AnotherTableCountsOnceItIsReloaded) {
    Localization& localization = presentation_.localization;
    localization.SetSource(TextAsset{R"({"Rows": [{"Id": 1, "Texts": ["key", "text"]}]})"});
    EXPECT_EQ(localization.Translate("key"), "key");
    presentation_.language_switch.Reload();
    EXPECT_EQ(localization.Translate("key"), "text");
}

TEST_F(LabelLanguageTest, LabelsFollowTheirLatestKeyButUserTextIsLeftAlone) {
    Load(R"(Node {
        BodyLabel { objectName: "hidden"; active: false; text: Texts.cancel }
        BodyLabel { objectName: "changed"; text: Texts.cancel }
        BodyLabel { objectName: "gone"; text: Texts.cancel }
        PlainLabel { objectName: "user"; text: Texts.cancel }
    })");
    ui_.Find("changed").Get<TextFieldAdapter>()->SetText(Texts::kBack);
    // The language switch below must pass over a label that no longer exists.
    ui_.Find("gone").DestroyImmediately();
    EXPECT_EQ(TextOf("hidden"), "Cancel");
    EXPECT_EQ(TextOf("changed"), "Back");
    EXPECT_EQ(TextOf("user"), Texts::kCancel);

    SetLanguage(Language::Japanese);
    EXPECT_EQ(TextOf("hidden"), Texts::kCancel);
    EXPECT_EQ(TextOf("changed"), Texts::kBack);
}

}  // namespace
}  // namespace keyfold
