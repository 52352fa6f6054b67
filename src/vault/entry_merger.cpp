#include "vault/entry_merger.h"

namespace keyfold {

EntryMerger::EntryMerger(const std::filesystem::path& data_folder, const NetworkTime& time, FileLog& log)
    : backup_(data_folder, log), time_(time), log_(log) {}

void KeepMarkersBounded(EntryStore& store, FileLog& log) {
    NoteMarkersLetGo(log, store.TrimMarkers());
}

void NoteMarkersLetGo(FileLog& log, std::size_t count) {
    if (count > 0)
        log.Write("Markers of the oldest deletions let go: " + std::to_string(count));
}

bool IsLessThanHalf(const EntryStore* a, const EntryStore* b) {
    const auto count = [](const EntryStore* store) { return store != nullptr ? store->entries.size() : 0; };
    return 2 * count(b) < count(a);
}

void SortEntries(EntryStore* store) {
    if (store != nullptr)
        store->SortByTitle();
}

}  // namespace keyfold
