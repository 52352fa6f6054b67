#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/file_descriptor.h"

namespace keyfold::Files {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

[[noreturn]] void Fail(const char* action, const fs::path& path, int error = errno) {
    throw fs::filesystem_error(action, path, std::error_code(error, std::generic_category()));
}

FileDescriptor Open(const fs::path& path, int flags) {
    FileDescriptor descriptor(::open(path.c_str(), flags | O_CLOEXEC, kFileMode));
    if (!descriptor)
        Fail("cannot open", path);
    return descriptor;
}

/// Without waiting for a writer or a reader at the other end of a pipe. The test comes after the open, so
/// that nothing can be swapped in between. Returns the file's size.
std::size_t OpenRegular(const fs::path& path, int flags, FileDescriptor& descriptor) {
    descriptor = Open(path, flags | O_NONBLOCK);
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0)
        Fail("cannot open", path);
    if (!S_ISREG(status.st_mode))
        Fail("cannot open what is not a regular file", path, S_ISDIR(status.st_mode) ? EISDIR : ENXIO);
    return status.st_size;
}

void WriteAll(const FileDescriptor& descriptor, ByteView content, const fs::path& path) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor.Get(), content.data(), content.size());
        if (written >= 0)
            content = content.subspan(written);
        else if (errno != EINTR)
            Fail("cannot write", path);
    }
}

fs::path FolderOf(const fs::path& file) {
    return fs::absolute(file).parent_path();
}

void FlushFolderOf(const fs::path& file) {
    // Some file systems cannot flush a folder and say so with EINVAL.
    if (::fsync(Open(FolderOf(file), O_RDONLY | O_DIRECTORY).Get()) != 0 && errno != EINVAL)
        Fail("cannot flush the folder of", file);
}

constexpr std::string_view kTemporaryMark = ".tmp-";
/// What `mkostemp` puts in place of its six X.
constexpr std::size_t kTemporaryTail = 6;

std::string TemporaryPrefix(const fs::path& file) {
    return "." + file.filename().string() + std::string(kTemporaryMark);
}

/// The name of the file to whose write `WriteBeside` gave the temporary file `name`; empty when it is none.
std::string_view WrittenFileOf(std::string_view name) {
    const std::size_t tail = name.size() - std::min(name.size(), kTemporaryTail);
    const bool temporary = name.size() > 1 + kTemporaryMark.size() + kTemporaryTail && name.front() == '.' &&
                           name.substr(0, tail).ends_with(kTemporaryMark) &&
                           std::ranges::all_of(name.substr(tail), [](char c) {
                               return std::isalnum(static_cast<unsigned char>(c));
                           });
    return temporary ? name.substr(1, tail - 1 - kTemporaryMark.size()) : std::string_view();
}

template <class Accept>
void RemoveTemporaries(const fs::path& folder, Accept accept) {
    std::error_code ignored;
    for (fs::directory_iterator item(folder, ignored), end; item != end; item.increment(ignored)) {
        const std::string name = item->path().filename();
        if (const std::string_view written = WrittenFileOf(name); !written.empty() && accept(written))
            fs::remove(item->path(), ignored);
    }
}

/// The rename would replace what the link leads to, whatever it is: as root, a device that the system needs.
void RefuseToReplaceThroughALink(const fs::path& file, const fs::path& target) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) ||
        ::stat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return;
    throw fs::filesystem_error(
        "cannot write through a link onto what is not a regular file", file, target,
        std::error_code(S_ISDIR(status.st_mode) ? EISDIR : ENXIO, std::generic_category()));
}

/// Writes and flushes a temporary file beside `file`, and hands its path to `publish`.
template <class Publish>
void WriteBeside(const fs::path& file, ByteView content, Publish publish) {
    std::string temporary = FolderOf(file) / (TemporaryPrefix(file) + "XXXXXX");
    FileDescriptor descriptor(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!descriptor)
        Fail("cannot create a file beside", file);
    try {
        WriteAll(descriptor, content, file);
        if (::fsync(descriptor.Get()) != 0 || ::close(descriptor.Release()) != 0)
            Fail("cannot flush", file);
        publish(temporary);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

}  // namespace

void CreateFolder(const fs::path& folder) {
    if (folder.empty() || fs::is_directory(folder))
        return;
    CreateFolder(folder.parent_path());
    if (::mkdir(folder.c_str(), kFolderMode) != 0 && (errno != EEXIST || !fs::is_directory(folder)))
        Fail("cannot create the folder", folder);
}

Bytes Read(const fs::path& file, std::size_t most_bytes) {
    constexpr std::size_t kSlack = 4096;
    FileDescriptor descriptor;
    const std::size_t expected = OpenRegular(file, O_RDONLY, descriptor);
    if (expected > most_bytes)
        Fail("cannot read", file, EFBIG);

    // One byte beyond the limit tells a file that grew past it.
    Bytes content(std::min(expected + kSlack, most_bytes + 1));
    std::size_t size = 0;
    while (const ssize_t count = ::read(descriptor.Get(), content.data() + size, content.size() - size)) {
        if (count > 0)
            size += count;
        else if (errno != EINTR)
            Fail("cannot read", file);
        if (size > most_bytes)
            Fail("cannot read", file, EFBIG);
        if (size == content.size())
            content.resize(std::min(2 * size, most_bytes + 1));
    }
    content.resize(size);
    return content;
}

void WriteAtomically(const fs::path& file, ByteView content) {
    const fs::path target = fs::weakly_canonical(file);
    RefuseToReplaceThroughALink(file, target);
    WriteBeside(target, content, [&](const fs::path& temporary) {
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            Fail("cannot replace", target);
        FlushFolderOf(target);
    });
}

void CreateAtomically(const fs::path& file, ByteView content) {
    WriteBeside(file, content, [&](const fs::path& temporary) { Move(temporary, file); });
}

void Append(const fs::path& file, ByteView content) {
    FileDescriptor descriptor;
    OpenRegular(file, O_WRONLY | O_CREAT | O_APPEND, descriptor);
    WriteAll(descriptor, content, file);
}

void Move(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // Network file systems lack the flag; a hard link refuses an existing name just as well.
        if (errno != EINVAL || ::link(from.c_str(), to.c_str()) != 0 || ::unlink(from.c_str()) != 0)
            Fail("cannot create", to);
    }
    FlushFolderOf(to);
}

void RemoveLeftovers(const fs::path& file) {
    std::error_code ignored;
    const fs::path target = fs::weakly_canonical(file, ignored);
    RemoveTemporaries(target.parent_path(),
                      [&](std::string_view written) { return written == target.filename().native(); });
}

void RemoveLeftoversIn(const fs::path& folder, const std::function<bool(std::string_view name)>& written) {
    RemoveTemporaries(folder, written);
    std::error_code ignored;
    for (fs::directory_iterator item(folder, ignored), end; item != end; item.increment(ignored)) {
        // Its writes went beside the file that it links to.
        if (written(item->path().filename().string()) && item->is_symlink(ignored))
            RemoveLeftovers(item->path());
    }
}

}  // namespace keyfold::Files
