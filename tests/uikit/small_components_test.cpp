/*
 * Checks small helpers one by one: the runner and handles that host endless routines, the graphic
 * that hides its parent's colour, and the file storage that stays idle until enabled. The routine
 * tests count frames, so each count tells how long its routine lived.
 */
#include "scene/graphic.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"
#include "uikit/coroutine_runner.h"
#include "uikit/file_storage.h"
#include "uikit/ui_extensions.h"

namespace keyfold {
namespace {

using SmallComponentsTest = SceneFixture;

Routine CountFrames(Stage* stage, int* count) {
    // The increment runs after the awaited frame has come, so the count is that of the frames
    // passed. The loop has no end of its own and the counter must outlive it.
    for (;; ++*count)
        co_await stage->NextFrame();
}

TEST_F(SmallComponentsTest, TheRunnerHostsRoutinesUntilTheyOrItsHostEnd) {
    CoroutineRunner runner(stage_);
    std::array<int, 3> counts{};
    RoutineHandle first = runner.Run(CountFrames(&stage_, &counts[0]));
    runner.Run(CountFrames(&stage_, &counts[1]));
    ui_.Frames();
    CoroutineRunner::StopAndClear(first);
    ui_.Frames();
    // Ends the second routine after two frames. The first was stopped after one, and the third
    // starts on a runner that has to work again after this.
    runner.DestroyInstance();
    runner.Run(CountFrames(&stage_, &counts[2]));
    ui_.Frames(3);
    EXPECT_EQ(counts, (std::array{1, 2, 3}));
}

TEST_F(SmallComponentsTest, AHandleHoldsOneRoutineAtATime) {
    CoroutineRunner runner(stage_);
    std::array<int, 2> counts{};
    RoutineHandle handle;
    for (int& count : counts) {
        // Restarting stops the routine already in the handle, so the first count stays at 1 while
        // the second runs.
        UiExtensions::RestartCoroutine(runner.Instance(), handle, CountFrames(&stage_, &count));
        ui_.Frames();
    }
    UiExtensions::StopCoroutineHandle(handle);
    ui_.Frames();
    EXPECT_EQ(counts, (std::array{1, 1}));
}

TEST_F(SmallComponentsTest, AnInvisibleGraphicLosesOnlyItsAlpha) {
    Node& box = ui_.Load("import Keyfold.UiKit\nBox { color: '#102030'; InvisibleGraphic {} }");
    ui_.Frames();
    EXPECT_EQ(box.Get<Graphic>()->Color(), QColor(0x10, 0x20, 0x30, 0));
}

TEST(FileStorageTest, TouchesFilesOnlyOnceEnabled) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "note";
    constexpr std::size_t kLargestNote = 16;
    FileStorage storage;
    storage.WriteAllText(file, "lost");
    // While disabled, a write is dropped and a read gives nothing, both without an error.
    EXPECT_EQ(storage.ReadAllBytes(file, kLargestNote), std::nullopt);

    storage.Enable();
    // Shows that the earlier write left no file. A missing file is an empty result for text but an
    // exception for bytes.
    EXPECT_EQ(storage.ReadAllText(file, kLargestNote), std::nullopt);
    EXPECT_THROW((void)storage.ReadAllBytes(file, kLargestNote), std::filesystem::filesystem_error);
    storage.WriteAllText(file, "é");
    EXPECT_EQ(ReadBytes(file), (Bytes{0xC3, 0xA9}));
    for (const Bytes& marked : {Bytes{0xEF, 0xBB, 0xBF, 0xC3, 0xA9}, Bytes{0xFF, 0xFE, 0xE9, 0x00}}) {
        storage.WriteAllBytes(file, marked);
        EXPECT_EQ(storage.ReadAllText(file, kLargestNote), "é");
    }
    // The file still holds the four bytes of the last pass. Over the limit, the result is nothing
    // rather than a shortened text.
    EXPECT_EQ(storage.ReadAllText(file, 1), std::nullopt);
}

}  // namespace
}  // namespace keyfold
