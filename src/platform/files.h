#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/bytes.h"

/// Files that only their owner can read and that survive a crash. Safe on any thread. Every failure is thrown
/// as a `std::filesystem::filesystem_error` that names the path and the reason.
///
/// Reading and appending take regular files only, followed through links: anything else at the path (a
/// folder, a pipe, a device, a socket) fails at once rather than block or never end.
namespace keyfold::Files {

/// Creates the folder and any missing parent with mode 0700.
void CreateFolder(const std::filesystem::path& folder);

/// Fails with `std::errc::file_too_large` rather than take more than `most_bytes`, which is the most that the
/// file can hold: one that is larger is damaged.
[[nodiscard]] Bytes Read(const std::filesystem::path& file, std::size_t most_bytes);

/// After a crash or a failure at any moment, `file` is the whole old content or the whole new one.
/// A symbolic link is followed, not replaced, onto a regular file or where nothing is yet; a link to anything
/// else (a folder, a pipe, a device, a socket) fails the write, which would replace that.
void WriteAtomically(const std::filesystem::path& file, ByteView content);

/// Like `WriteAtomically`, but fails with `std::errc::file_exists` rather than replace anything.
void CreateAtomically(const std::filesystem::path& file, ByteView content);

/// Appends, creating the file when it is missing. Does not wait for the disk.
void Append(const std::filesystem::path& file, ByteView content);

/// Renames within one file system and waits for the disk. Fails rather than replace `to`.
void Move(const std::filesystem::path& from, const std::filesystem::path& to);

/// Deletes the temporary files that writes of `file` left behind when their process was killed, beside the
/// file that it links to when it is a link. Must not run beside such a write. Never fails.
void RemoveLeftovers(const std::filesystem::path& file);
/// The same in `folder` for the writes of each file whose name `written` accepts, there or not, and beside
/// the file that each of them links to as well. Temporary files of any other name stay.
void RemoveLeftoversIn(const std::filesystem::path& folder,
                       const std::function<bool(std::string_view name)>& written);

}  // namespace keyfold::Files
