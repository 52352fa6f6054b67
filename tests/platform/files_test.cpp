/*
 * Checks `Files` against real files, in a temporary folder that each test makes for itself. A
 * write is judged by what it leaves behind as much as by its content: the permissions, the links
 * still in place, and a count of items that would give away a stray temporary file. Refusals are
 * expected as `fs::filesystem_error`.
 */
#include "platform/files.h"

#include <set>

#include <gmock/gmock.h>

#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

std::ptrdiff_t CountFiles(const fs::path& folder) {
    // Counts the direct items only, links and folders included. The `{}` becomes an end iterator.
    return std::distance(fs::directory_iterator(folder), {});
}

TEST(FilesTest, EverythingCreatedIsForTheOwnerOnly) {
    const TempFolder root;
    Files::CreateFolder(root / "a/b/");
    Files::WriteAtomically(root / "a/b/written", AsBytes("x"));
    Files::Append(root / "a/b/appended", AsBytes("x"));
    // Covers the folders "a" and "a/b" as well as the files. A mode of 0600 leaves nothing once
    // the owner's bits are masked out, while 0640 leaves 0040 and fails.
    for (const auto& item : fs::recursive_directory_iterator(root.Path()))
        EXPECT_EQ(item.status().permissions() & ~fs::perms::owner_all, fs::perms::none) << item;
}

TEST(FilesTest, WritingThroughALinkKeepsTheLink) {
    const TempFolder root;
    Files::WriteAtomically(root / "real", AsBytes("old"));
    fs::create_symlink(root / "real", root / "link");
    // Renaming a new file onto the path as given would replace the link itself and leave "old" in
    // the real file.
    Files::WriteAtomically(root / "link", AsBytes("new"));
    EXPECT_TRUE(fs::is_symlink(root / "link"));
    EXPECT_EQ(ReadText(root / "real"), "new");
}

TEST(FilesTest, WritingThroughALinkGoesOntoARegularFileOnly) {
    const TempFolder root;
    MakePipe(root / "pipe");
    Files::CreateFolder(root / "folder");
    const bool device = MakeDevice(root / "device");
    for (const std::string name : {"pipe", "folder", "device"}) {
        if (name == "device" && !device)
            continue;
        SCOPED_TRACE(name);
        const fs::path link = root / ("link to " + name);
        fs::create_symlink(root / name, link);
        // `fs::status` follows the link, so this is the kind of the target, compared again below
        // to show that the target was not replaced.
        const fs::file_type kind = fs::status(link).type();
        try {
            Files::WriteAtomically(link, AsBytes("x"));
            ADD_FAILURE() << "written";
        } catch (const fs::filesystem_error& error) {
            // The error names the path that the caller passed, not the one that the link leads to.
            EXPECT_EQ(error.path1(), link);
            EXPECT_THAT(error.what(), testing::HasSubstr("not a regular file"));
        }
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::status(link).type(), kind);
    }
    // Three targets and their three links make 6, or 4 without the device. One more would be a
    // temporary file left by a refused write.
    EXPECT_EQ(CountFiles(root.Path()), device ? 6 : 4);
    if (!device)
        GTEST_SKIP() << "Links to a pipe and a folder were tried; only root may make a device to link to";
}

TEST(FilesTest, CreatingNeverReplacesAndLeavesNothingBehind) {
    const TempFolder root;
    Files::CreateAtomically(root / "file", AsBytes("first"));
    EXPECT_THROW(Files::CreateAtomically(root / "file", AsBytes("second")), fs::filesystem_error);
    EXPECT_EQ(ReadText(root / "file"), "first");
    EXPECT_EQ(CountFiles(root.Path()), 1);
}

TEST(FilesTest, OnlyLeftoversOfTheNamedFileAreRemoved) {
    const TempFolder root;
    // A leftover is named with a dot, the file's name, ".tmp-" and six characters. Of these three
    // only the second fits "file", so 2 remain.
    for (const char* name : {"file", ".file.tmp-AbC123", ".other.tmp-AbC123"})
        Files::Append(root / name, AsBytes("x"));
    Files::RemoveLeftovers(root / "file");
    EXPECT_FALSE(fs::exists(root / ".file.tmp-AbC123"));
    EXPECT_EQ(CountFiles(root.Path()), 2);
}

TEST(FilesTest, LeftoversGoOnlyForTheNamedFilesAndAlsoBesideWhatTheirLinksLeadTo) {
    const TempFolder root;
    Files::CreateFolder(root / "here");
    Files::CreateFolder(root / "there");
    Files::Append(root / "there/real", AsBytes("x"));
    fs::create_symlink(root / "there/real", root / "here/linked");
    // The first three are to go. "there/.real.tmp-AbC123" goes because "here/linked" leads to
    // "there/real", although the predicate never accepts "real". "here/.file.tmp-AbC" stays, as
    // its ending has three characters instead of six.
    for (const char* name : {"here/.file.tmp-AbC123", "here/.linked.tmp-AbC123", "there/.real.tmp-AbC123",
                             "here/.other.tmp-AbC123", "here/.file.tmp-AbC", "there/.other.tmp-AbC123"})
        Files::Append(root / name, AsBytes("x"));

    Files::RemoveLeftoversIn(root / "here",
                             [](std::string_view name) { return name == "file" || name == "linked"; });

    std::set<fs::path> left;
    for (const auto& item : fs::recursive_directory_iterator(root.Path()))
        left.insert(item.path().lexically_relative(root.Path()));
    EXPECT_THAT(left, testing::ElementsAre("here", "here/.file.tmp-AbC", "here/.other.tmp-AbC123",
                                           "here/linked", "there", "there/.other.tmp-AbC123", "there/real"));
}

TEST(FilesTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    const TempFolder root;
    MakePipe(root / "pipe");
    fs::create_symlink(root / "pipe", root / "link to a pipe");
    fs::create_symlink("/dev/zero", root / "zeros");
    Files::CreateFolder(root / "folder");
    // Opening a pipe with nobody at its other end can block, and "/dev/zero" has no end, so
    // without a check of the file's kind this test would hang instead of failing.
    for (const char* name : {"pipe", "link to a pipe", "zeros", "folder"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)ReadBytes(root / name), fs::filesystem_error);
        EXPECT_THROW(Files::Append(root / name, AsBytes("x")), fs::filesystem_error);
    }
}

TEST(FilesTest, ReadingStopsAtItsLimit) {
    const TempFolder root;
    Files::WriteAtomically(root / "file", AsBytes("0123456789"));
    // The limit is inclusive: ten bytes pass a limit of 10, and a limit of 9 raises an error
    // instead of giving the first nine.
    EXPECT_EQ(Files::Read(root / "file", 10).size(), 10);
    try {
        (void)Files::Read(root / "file", 9);
        ADD_FAILURE();
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::file_too_large);
    }
}

}  // namespace
}  // namespace keyfold
