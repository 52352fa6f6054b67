#include "vault/entry_merger.h"

namespace keyfold {

EntryMerger::EntryMerger(const std::filesystem::path& data_folder, const NetworkTime& time, FileLog& log)
    : backup_(data_folder, log), time_(time), log_(log) {}

bool IsLessThanHalf(const EntryStore* a, const EntryStore* b) {
    const auto count = [](const EntryStore* store) { return store != nullptr ? store->entries.size() : 0; };
    return 2 * count(b) < count(a);
}

void SortEntries(EntryStore* store) {
    if (store != nullptr)
        store->SortByTitle();
}

}  // namespace keyfold
