/*
 * Checks how the asset registry counts the users of a shared asset, loads a folder and serves its
 * debug aids. Each callback appends to one list, so a test sees both who was called and in what
 * order. A load finishes only while the fixture settles, so what runs between Request() and
 * Settle() meets an asset that is still loading.
 */
#include "tests/screens/screens_fixture.h"
#include "uikit/coroutine_runner.h"
#include "uikit/diagnostics/debug_console_access.h"

namespace keyfold {
namespace {

class AssetRegistryTest : public ScreensFixture {
protected:
    static constexpr const char* kLogo = "logo/light.svg";

    // Lets whatever the fixture has started finish first, so that CountLoading() counts only the
    // test's own loads.
    AssetRegistryTest() { Settle(); }

    void Request(const QString& who) {
        assets_.Load<Sprite>(kLogo, [this, who](const Sprite& sprite) { heard_ += who + sprite.Name(); });
    }

    AssetHandleRegistry& assets_ = presentation_.assets;
    QStringList heard_;
};

TEST_F(AssetRegistryTest, UsersShareOneLoadUntilTheLastReleasesIt) {
    Request("a:");
    Request("b:");
    EXPECT_EQ(assets_.CountLoading(), 1);
    EXPECT_TRUE(heard_.isEmpty());
    Settle();
    // The sprite is loaded by now, so this callback runs at once and needs no further Settle().
    Request("c:");
    EXPECT_EQ(heard_, QStringList({"a:light", "b:light", "c:light"}));

    assets_.Release<Sprite>(kLogo);
    assets_.Release<Sprite>(kLogo);
    // Three requests need three releases of the same type. This one names another type and leaves
    // the sprite's count at one.
    assets_.Release<SpriteAtlas>(kLogo);
    EXPECT_TRUE(assets_.IsLoaded<Sprite>(kLogo));
    assets_.Release<Sprite>(kLogo);
    EXPECT_FALSE(assets_.IsLoaded<Sprite>(kLogo));
}

TEST_F(AssetRegistryTest, AReleasedLoadCallsNobodyUnlessItIsAskedForAgain) {
    Request("a:");
    assets_.Release<Sprite>(kLogo);
    Settle();
    EXPECT_FALSE(assets_.IsLoaded<Sprite>(kLogo));

    // The release drops "b:" while the load is under way, and the new request keeps the load
    // wanted, so only "c:" is called.
    Request("b:");
    assets_.Release<Sprite>(kLogo);
    Request("c:");
    Settle();
    EXPECT_EQ(heard_, QStringList{"c:light"});
    EXPECT_TRUE(assets_.IsLoaded<Sprite>(kLogo));
}

TEST_F(AssetRegistryTest, ACallbackMayAskAgainAndRelease) {
    assets_.Load<Sprite>(kLogo, [&](const Sprite&) {
        // The outer load and this request make two users, so the two releases below drop the last
        // one while the callback is still running.
        Request("inner:");
        assets_.Release<Sprite>(kLogo);
        assets_.Release<Sprite>(kLogo);
    });
    Settle();
    EXPECT_EQ(heard_, QStringList{"inner:light"});
    EXPECT_FALSE(assets_.IsLoaded<Sprite>(kLogo));
}

TEST_F(AssetRegistryTest, LoadsAWholeFolder) {
    assets_.LoadAll<Sprite>("logo", [&](const std::vector<Sprite>& sprites) {
        for (const Sprite& sprite : sprites)
            heard_ += sprite.Name();
    });
    Settle();
    EXPECT_EQ(heard_, QStringList({"dark", "light"}));
}

TEST_F(AssetRegistryTest, TheDebugAidsMarkTheAtlasAndWaitTwoSeconds) {
    EXPECT_FALSE(assets_.IsMarked(SpriteAtlasRegistry::kAddress));
    assets_.MarkDefaults();
    EXPECT_TRUE(assets_.IsMarked(SpriteAtlasRegistry::kAddress));

    const Task<> delay = assets_.DelayAsync();
    // The delay is checked on both sides of its end: open at 1999 ms, done at 2000 ms.
    ui_.Advance(1999ms);
    EXPECT_FALSE(delay.IsDone());
    ui_.Advance(1ms);
    EXPECT_TRUE(delay.IsDone());
}

TEST_F(AssetRegistryTest, TheDumpListsEachRecordInTheDebugConsole) {
    const Node& console = Load("DebugConsoleScene {}");
    CoroutineRunner runner(stage_);
    assets_.StartDump(runner);
    DebugConsoleAccess(stage_).ShowCategory("Assets");
    ui_.Frames(3);
    const QString shown = console.property("logText").value<QQuickItem*>()->property("text").toString();
    EXPECT_TRUE(shown.contains("SpriteAtlas(1)")) << shown.toStdString();
}

}  // namespace
}  // namespace keyfold
