/*
 * Writes and reads zip archives that lie wholly in memory, by means of libzip. Both directions
 * wrap the bytes in a source and open an archive on it; WriteZip then reads the finished archive
 * back out of its source, while ZipReader hands out streams that inflate a member piece by piece.
 * The streams of one reader draw on the same allowance, so opening a member again does not win
 * more of it. Failures throw `Error` through Require, except in Stream::Read, which returns
 * nothing.
 */
#include "vault/workbook/xlsx/zip_archive.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <zip.h>

#include "vault/workbook/xlsx/workbook.h"

namespace keyfold::Xlsx {
namespace {

constexpr zip_uint32_t kDeflateLevel = 6;

// Real sheets shrink 5 to 50 times, and 100,000 entries come to about 150 MiB of XML.
constexpr std::size_t kBaseAllowance = 32 << 20;
constexpr std::size_t kAllowancePerByte = 100;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

void Require(bool succeeded) {
    if (!succeeded)
        throw Error("the zip archive cannot be read or written");
}

// libzip does not copy `content`, and the 0 leaves its memory to the caller, so the bytes have to
// outlive the source.
Source MakeSource(ByteView content) {
    Source source(zip_source_buffer_create(content.data(), content.size(), 0, nullptr), zip_source_free);
    Require(source != nullptr);
    return source;
}

Archive OpenArchive(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    Require(archive != nullptr);
    // The archive has taken over one reference.
    zip_source_keep(source.get());
    return archive;
}

void AddMember(const Archive& archive, const ZipMember& member) {
    const Source content = MakeSource(AsBytes(member.content));
    const zip_int64_t index = zip_file_add(archive.get(), member.name.c_str(), content.get(), 0);
    Require(index >= 0);
    // A successful add takes over one reference, and `content` gives up another when it goes out
    // of scope.
    zip_source_keep(content.get());
    Require(zip_set_file_compression(archive.get(), index, member.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     member.deflated ? kDeflateLevel : 0) == 0);
}

Bytes ContentOf(const Source& source) {
    zip_stat_t status;
    Require(zip_source_stat(source.get(), &status) == 0 && zip_source_open(source.get()) == 0);
    Bytes content(status.size);
    Require(zip_source_read(source.get(), content.data(), content.size()) == std::ssize(content));
    return content;
}

}  // namespace

Bytes WriteZip(std::span<const ZipMember> members) {
    const Source output = MakeSource({});
    Archive archive = OpenArchive(output, ZIP_TRUNCATE);
    for (const ZipMember& member : members)
        AddMember(archive, member);
    // If closing fails, the archive stays open, so `archive` must still own it here in order to
    // discard it.
    Require(zip_close(archive.get()) == 0);
    // Closing has freed it.
    std::ignore = archive.release();
    // `output` still holds its own reference after the archive has given up the one it took.
    return ContentOf(output);
}

// An archive of 1 MiB gets 32 + 100 = 132 MiB, unless `ceiling` is lower.
std::size_t InflationAllowance(std::size_t archive_size, std::size_t ceiling) {
    return std::min(kBaseAllowance + kAllowancePerByte * archive_size, ceiling);
}

ZipReader::ZipReader(ByteView archive, std::size_t ceiling)
    : archive_(OpenArchive(MakeSource(archive), ZIP_RDONLY)),
      allowance_(InflationAllowance(archive.size(), ceiling)) {}

ZipReader::Stream ZipReader::Open(const std::string& name) {
    zip_file_t* file = zip_fopen(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    Require(file != nullptr);
    return {file, allowance_};
}

ZipReader::Stream::Stream(zip_file* file, std::size_t& allowance)
    : file_(file, zip_fclose), allowance_(&allowance) {}

std::optional<std::size_t> ZipReader::Stream::Read(std::span<char> buffer) {
    const zip_int64_t count = zip_fread(file_.get(), buffer.data(), buffer.size());
    // A read that takes exactly what is left still succeeds, and so does the read of 0 bytes at
    // the end after it.
    if (count < 0 || std::cmp_greater(count, *allowance_))
        return std::nullopt;
    *allowance_ -= count;
    return count;
}

}  // namespace keyfold::Xlsx
