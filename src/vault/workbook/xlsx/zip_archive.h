#pragma once

#include <memory>

#include "platform/bytes.h"

struct zip;
struct zip_file;

namespace keyfold::Xlsx {

struct ZipMember {
    std::string name;
    std::string_view content;
    bool deflated = true;
};

/// An archive of the members. Throws `Error`.
[[nodiscard]] Bytes WriteZip(std::span<const ZipMember> members);

/// How much a `ZipReader` inflates from an archive of this size.
[[nodiscard]] std::size_t InflationAllowance(std::size_t archive_size, std::size_t ceiling);

/// Reads an archive that nobody vouches for. All that it inflates counts against one allowance, which grows
/// with the archive's size up to `ceiling`, so that a zip bomb ends early.
class ZipReader {
public:
    /// A member being inflated. It must not outlive its reader.
    class Stream {
    public:
        /// The number of bytes put into `buffer`, 0 at the end. Nothing when the member is damaged or the
        /// allowance is spent.
        [[nodiscard]] std::optional<std::size_t> Read(std::span<char> buffer);

    private:
        friend class ZipReader;
        Stream(zip_file* file, std::size_t& allowance);

        std::unique_ptr<zip_file, int (*)(zip_file*)> file_;
        std::size_t* allowance_;
    };

    /// `archive` must outlive the reader. Throws `Error`.
    ZipReader(ByteView archive, std::size_t ceiling);

    /// Throws `Error` when there is no such member.
    [[nodiscard]] Stream Open(const std::string& name);

private:
    std::unique_ptr<zip, void (*)(zip*)> archive_;
    std::size_t allowance_;
};

}  // namespace keyfold::Xlsx
