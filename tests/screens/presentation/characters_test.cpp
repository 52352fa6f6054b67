/*
 * Checks the character drawings from the catalogue to the screen: the atlas holds them, the image
 * plays them as poses, and the picker stores the chosen one. The image and the picker both work on
 * character_key in the record of rig_, so the tests set that key before Show() or read it after a
 * click. What is seen is read back as short strings, a pose name or a row of marks.
 */
#include "scene/picture.h"
#include "screens/presentation/characters/character_image.h"
#include "screens/presentation/characters/character_picker.h"
#include "screens/presentation/widgets/toggle.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {
namespace {

class CharactersTest : public ScreensFixture {
protected:
    CharactersTest() { rig_.Open(); }

    /// Empty while no pose is to be seen.
    QString Pose() const {
        // A picture in the middle of a fade is not fully opaque and counts as no pose.
        const auto& picture = ui_.Find<Picture>("characterPose");
        return picture.isVisible() && picture.opacity() == 1 ? picture.GetSprite().Name() : "";
    }

    // Gives one character for each toggle, so "-x-" means that the second of three is on.
    QString MarkedItems() const {
        QString marks;
        for (const Toggle* toggle : stage_.Canvas().GetAllInside<Toggle>())
            marks += toggle->IsOn() ? 'x' : '-';
        return marks;
    }
};

TEST_F(CharactersTest, TheAtlasHoldsEveryDrawingOfTheCatalogue) {
    Settle();
    ASSERT_EQ(presentation_.atlas.GetState(), SpriteAtlasState::Ready);
    for (const CharacterEntry& entry : presentation_.characters.GetAll()) {
        EXPECT_TRUE(presentation_.atlas.GetSprite(entry.thumbnail_sprite)) << entry.key;
        // Drawings are numbered from 1: the prefix "owl_" with a count of 2 asks for owl_1 and
        // owl_2.
        for (int number = 1; number <= entry.image_count; ++number)
            EXPECT_TRUE(presentation_.atlas.GetSprite(entry.image_prefix + QString::number(number)));
    }
    EXPECT_FALSE(presentation_.atlas.HasSprite(""));
}

TEST_F(CharactersTest, PosesFollowInOrderEachAtItsScale) {
    // There are two images but one scale, so owl_2 has to fall back to 1.0.
    presentation_.characters.SetAsset(
        TextAsset{R"({"Rows": [{"Key": 5, "ImagePrefix": "owl_", "ImageCount": 2, "ImageScales": [0.5]}]})"});
    presentation_.characters.BuildIndex();
    rig_.Record().character_key = 5;
    Load("CharacterImageScene {}").Get<CharacterImage>()->Show();
    // Stops 10 ms before the first pose ends. A round of the loop adds one gap and one pose time,
    // so every check keeps this 10 ms distance from the next change.
    ui_.Advance(CharacterImage::kPoseTime - 10ms);
    for (const auto& [pose, scale] : {std::pair{"owl_1", 0.5F}, {"owl_2", 1.0F}, {"owl_1", 0.5F}}) {
        EXPECT_EQ(Pose(), pose);
        EXPECT_FLOAT_EQ(ui_.Find("characterPose").LocalScale().x(), scale);
        ui_.Advance(CharacterImage::kPoseGap);
        EXPECT_EQ(Pose(), "");
        ui_.Advance(CharacterImage::kPoseTime);
    }
}

TEST_F(CharactersTest, ShowsOnlyAKnownCharacterEvenWhileTheLastOneFades) {
    auto& image = *Load("CharacterImageScene {}").Get<CharacterImage>();
    // Hide() and Show() follow each other without a pause, so the new key arrives while the last
    // character still fades. Keys 0 and 99 must leave nothing to see.
    for (const auto& [key, prefix] : {std::pair{1, "fox"}, {0, ""}, {2, "owl"}, {1, "fox"}, {99, ""}}) {
        image.Hide();
        rig_.Record().character_key = key;
        image.Show();
        Settle();
        EXPECT_EQ(Pose().section('_', 0, 0), prefix) << key;
    }
    image.Hide();
    Settle();
    EXPECT_FALSE(image.IsActive());
}

TEST_F(CharactersTest, ThePickerStoresOnlyAChangedChoice) {
    auto& picker = *Load("CharacterPickerScene {}").Get<CharacterPicker>();
    int changes = 0;
    picker.SetOnCharacterChanged([&] { ++changes; });
    rig_.Record().dirty = false;
    picker.Show();
    Settle();
    // This character is already the chosen one, so the click marks it but neither sets dirty nor
    // calls back; changes is still 1 after the next click.
    Click("character0");
    EXPECT_EQ(MarkedItems(), "x--");
    EXPECT_FALSE(rig_.Record().dirty);

    Click("character1");
    EXPECT_EQ(MarkedItems(), "-x-");
    EXPECT_EQ(rig_.Record().character_key, 1);
    EXPECT_TRUE(rig_.Record().dirty);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ui_.Find("thumbnail", &ui_.Find("character2")).isVisible());
    ScreenshotAllLooks("picker");

    picker.SetProgress(0);
    // Written past the picker, so the new mark proves that Show() reads the record again and does
    // not keep the last click.
    rig_.Record().character_key = 2;
    picker.Show();
    EXPECT_EQ(MarkedItems(), "--x");
}

}  // namespace
}  // namespace keyfold
