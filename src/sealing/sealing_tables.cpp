/*
 * Draws random tables and checks the sizes of those it is given. Draw makes only the two on which
 * stored data depends and leaves the triples empty; CompleteTables fills those in when a
 * SealedBlob is built.
 */
#include "sealing/sealing_tables.h"

#include <stdexcept>

#include "platform/random.h"

namespace keyfold {
namespace {

void RequireSize(const Bytes& table, std::size_t size) {
    if (table.size() != size)
        throw std::invalid_argument("a sealing table has the wrong size");
}

}  // namespace

SealingTables SealingTables::Draw() {
    return {.magic = Random::Draw(kMagicSize), .mask_table = Random::Draw(kMaskTableSize)};
}

SealingTables CompleteTables(SealingTables tables) {
    // An empty magic or mask table is refused rather than drawn, since a new one could not open
    // stored containers.
    RequireSize(tables.magic, SealingTables::kMagicSize);
    RequireSize(tables.mask_table, SealingTables::kMaskTableSize);
    for (Bytes* table : {&tables.extra_table, &tables.key_table, &tables.iv_table}) {
        if (table->empty())
            *table = Random::Draw(SealingTables::kTripleTableSize);
        RequireSize(*table, SealingTables::kTripleTableSize);
    }
    return tables;
}

}  // namespace keyfold
