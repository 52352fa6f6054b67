#include <algorithm>
#include <memory>

#include "tests/fuzz/fuzz.h"
#include "vault/format/payload.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

constexpr std::size_t kMostPieceSizes = 32;

std::optional<std::string> Written(const std::optional<VaultStores>& stores) {
    if (!stores)
        return std::nullopt;
    return VaultJson::Write(stores->entries) + VaultJson::Write(stores->settings);
}

}  // namespace

/// The first byte says how many piece sizes follow (up to 32), each a byte that is used in turn, 0 for all
/// that is left; the rest is the payload. Read in those pieces it must give what it gives when read whole.
void Fuzz(ByteView input) {
    if (input.empty())
        return;
    const std::size_t count = std::min<std::size_t>(input[0] % (kMostPieceSizes + 1), input.size() - 1);
    const ByteView sizes = input.subspan(1, count);
    const ByteView payload = input.subspan(1 + count);

    std::size_t offset = 0;
    std::size_t turn = 0;
    // Each piece lives in memory of its own, freed at the next call, so that a reader that keeps a piece
    // too long reads freed memory.
    std::unique_ptr<std::uint8_t[]> piece;
    const VaultFormat::PayloadPieces pieces = [&]() -> ByteView {
        const std::size_t left = payload.size() - offset;
        const std::uint8_t chosen = sizes.empty() ? 0 : sizes[turn++ % sizes.size()];
        const std::size_t size = chosen == 0 ? left : std::min<std::size_t>(chosen, left);
        piece = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        std::copy_n(payload.begin() + static_cast<std::ptrdiff_t>(offset), size, piece.get());
        offset += size;
        return {piece.get(), size};
    };

    const std::optional<std::string> whole = Written(VaultFormat::DeserializeStores(payload));
    const std::optional<std::string> pieced = Written(VaultFormat::DeserializeStores(pieces));
    Check(whole == pieced, "a payload read in pieces gives what it gives when read whole");
}

}  // namespace keyfold
