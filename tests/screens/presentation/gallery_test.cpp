/*
 * Shows many widgets together on one page, to find missing drawings, to take screenshots and to
 * measure the smallest text in the smallest window. Both tests load the same markup, so a widget
 * added to it is covered by both.
 */
#include "scene/picture.h"
#include "scene/text_field.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {
namespace {

using GalleryTest = ScreensFixture;

// The tests find the two input fields by the names "secret" and "memo", so these must stay in step
// with the lookups below.
const QByteArray kGallery = R"(
    Page {
        title: Texts.characterPickerTitle
        actions: [IconButton { icon: "add" }, IconButton { icon: "settings" }]
        Column {
            spacing: Spacing.medium
            TextBox { icon: "search"; placeholder: Texts.busyLoading }
            Row {
                spacing: Spacing.small
                TextBox { width: 335; label: Texts.foxName; fieldName: "secret"; masked: true }
                MemoBox { width: 335; frameHeight: 80; label: Texts.owlName; fieldName: "memo" }
            }
            CardColumn {
                SettingsRow { icon: "cloud"; title: Texts.exportAction; detail: Texts.owlDescription }
                Divider {}
                ChoiceRow { icon: "mail"; title: Texts.foxName; toggle.isOn: true }
                ChoiceRow { icon: "key"; title: Texts.owlName; detail: Texts.foxDescription }
                Divider {}
                SettingsRow { icon: "sign-out"; title: Texts.signOut; danger: true; chevron: false }
            }
            Row {
                spacing: Spacing.large
                TwoOptionSwitchScene { firstText: Texts.foxName; secondText: Texts.owlName; firstIcon: "moon" }
                SliderScene { width: 338; maximum: 6; value: 2 }
            }
            ProgressBar { fill.fillAmount: 0.6 }
            PrimaryButton { width: Spacing.column; text: Texts.next }
            Row {
                spacing: Spacing.small
                SecondaryButton { text: Texts.cancel }
                TextButton { text: Texts.close }
            }
            BodyLabel { width: Spacing.column; text: Texts.noCharacterDescription }
        }
    })";

TEST_F(GalleryTest, EveryPieceLoadsWithItsDrawing) {
    Node& page = Load(kGallery);
    Load("BackButton {}");
    // Ideographs, markup and easily confused letters in one text let the screenshot show whether
    // the tags stay plain text and the letters can be told apart.
    ui_.Find<TextField>("memo").SetText("直角 <b>0O Il1</b>");
    ui_.Find<TextField>("secret").SetText("hunter2");
    ui_.Find<TextField>("secret").Focus();
    Settle();

    // A picture without a sprite fails, and the message gives the source that led to no drawing.
    for (const Picture* picture : page.GetAllInside<Picture>(false))
        EXPECT_TRUE(picture->GetSprite()) << picture->Source().toStdString();
    ScreenshotAllLooks("gallery");
    stage_.Window().resize(1100, 600);
    Settle();
    ui_.Screenshot("gallery-wide");
}

TEST_F(GalleryTest, TheSmallestWindowKeepsTheSmallestTextLegible) {
    const Node& page = Load(kGallery);
    stage_.Window().resize(stage_.Window().minimumSize());
    Settle();
    // Starts at the largest number, so a page on which no text is found fails the check below
    // instead of passing unseen.
    qreal smallest = std::numeric_limits<qreal>::max();
    for (const QQuickItem* item : page.findChildren<QQuickItem*>()) {
        // The class is private to Qt, so it is recognised by its name instead of a cast.
        if (item->inherits("QQuickText"))
            smallest = std::min<qreal>(smallest, item->property("font").value<QFont>().pixelSize());
    }
    // Font sizes are in canvas units and the scale turns them into window pixels: at a scale of
    // 0.5, a 22 pixel font shows as 11. The result must lie between 10.5 and 11.5, so larger text
    // fails as well.
    EXPECT_NEAR(smallest * stage_.Canvas().scale(), 11, 0.5);
}

}  // namespace
}  // namespace keyfold
