#pragma once

#include <cstddef>

#include "platform/bytes.h"

namespace keyfold {

/// One installation's tables. Stored data depends on `magic` and `mask_table` alone.
struct SealingTables {
    static constexpr std::size_t kMagicSize = 4;
    static constexpr int kMaskCount = 25;
    static constexpr std::size_t kMaskEntrySize = 4;
    static constexpr std::size_t kMaskTableSize = kMaskCount * kMaskEntrySize;
    static constexpr int kTripleCount = 1024;
    static constexpr std::size_t kTripleEntrySize = 16;
    static constexpr std::size_t kTripleTableSize = kTripleCount * kTripleEntrySize;

    /// A fresh magic and mask table.
    [[nodiscard]] static SealingTables Draw();

    Bytes magic;
    /// Little-endian 32-bit integers, of which only the low bytes count.
    Bytes mask_table;

    /// The three tables of key triples. One that is empty is drawn anew for each run, as it should be: two
    /// containers sealed under the same triple give the mask table away.
    Bytes extra_table;
    Bytes key_table;
    Bytes iv_table;
};

/// Draws the triple tables that are empty. Throws `std::invalid_argument` when a table has the wrong size.
[[nodiscard]] SealingTables CompleteTables(SealingTables tables);

}  // namespace keyfold
