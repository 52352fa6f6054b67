/*
 * Fills two tables from the same list, one by a walk over it and one by single look-ups, and
 * expects them to agree on the places they note. A second test fills a table to its limit and asks
 * for one identifier more.
 */
#include "vault/merge/id_table.h"

#include <stdexcept>

#include <gmock/gmock.h>

namespace keyfold {
namespace {

/// Lists shorter and longer than the stretch that a walk fetches ahead, with repeats, entries without an
/// identifier, and empty places.
EntryList Mixed(std::size_t size) {
    EntryList entries;
    for (std::size_t i = 0; i < size; ++i) {
        if (i % 11 == 5) {
            entries.push_back(nullptr);
            continue;
        }
        // Place 3 gets an empty identifier, place 4 is "id-4" and place 6 is "id-3"; place 5 was
        // left null above.
        const std::string id = i % 7 == 3 ? "" : "id-" + std::to_string(i % 7 == 6 ? i / 2 : i);
        entries.push_back(DeepCopy(Entry{.id = id, .title = "t"}));
    }
    return entries;
}

TEST(IdTableTest, AWalkFindsTheSlotsThatLookUpsFindAndIndexKeepsTheFirstPlace) {
    for (const std::size_t size : {0, 1, 8, 31, 32, 33, 500}) {
        SCOPED_TRACE(size);
        const EntryList local = Mixed(size);
        // Starts with the same identifiers as `local` and goes 17 places further, so the walk
        // meets slots that Index has filled and identifiers that are new to the table.
        const EntryList incoming = Mixed(size + 17);
        IdTable walked(local.size() + incoming.size());
        IdTable looked_up(local.size() + incoming.size());

        walked.Index(local, &IdTable::Slot::local);
        for (std::size_t i = 0; i < local.size(); ++i) {
            if (local[i] == nullptr || local[i]->id.empty())
                continue;
            IdTable::Slot& slot = looked_up.At(local[i]->id);
            if (slot.local == IdTable::kNowhere)
                slot.local = static_cast<std::uint32_t>(i);
        }
        const std::vector<IdTable::Slot*> slots = walked.SlotsOf(incoming);

        ASSERT_EQ(slots.size(), incoming.size());
        for (std::size_t i = 0; i < incoming.size(); ++i) {
            SCOPED_TRACE(i);
            if (incoming[i] == nullptr || incoming[i]->id.empty()) {
                EXPECT_EQ(slots[i], nullptr);
                continue;
            }
            ASSERT_NE(slots[i], nullptr);
            // Compares addresses: a look-up after the walk must reach the very slot that the walk
            // returned.
            EXPECT_EQ(slots[i], &walked.At(incoming[i]->id));
            EXPECT_EQ(slots[i]->id, incoming[i]->id);
            EXPECT_EQ(slots[i]->local, looked_up.At(incoming[i]->id).local);
        }
    }
}

TEST(IdTableTest, MoreIdentifiersThanItWasMadeForAreRefused) {
    IdTable ids(2);
    ids.At("a");
    IdTable::Slot& kept = ids.At("b");
    kept.named = true;
    EXPECT_THROW(ids.At("c"), std::length_error);
    // The refusal must neither move nor clear a slot, since callers hold references to them.
    EXPECT_EQ(&ids.At("b"), &kept);
    EXPECT_TRUE(kept.named);
}

}  // namespace
}  // namespace keyfold
