/*
 * Identifies, stamps, compares and copies entries. `Touch` and `MarkerFor` both go through
 * `Stamp`, which dates a new version after the one it replaces, even where the clock lags behind.
 */
#include "vault/entry.h"

#include <algorithm>
#include <utility>

#include "platform/random.h"
#include "vault/network_time.h"

namespace keyfold {

void Entry::AssignNewId() {
    id = Random::Guid();
}

void Entry::Touch(const NetworkTime& time) {
    Stamp(time.Now());
}

void Entry::Stamp(Timestamp now) {
    AheadTimes times = *ahead;
    // The version being changed came from a clock far ahead, so its time there becomes the one to
    // beat.
    if (times.taken_from)
        times.follows = std::exchange(times.taken_from, std::nullopt);
    // Only the later of two versions travels, so a change must never look older than what it changes.
    modified = std::max(now, modified + Ticks(1));
    // Once `modified` is past that time, it wins alone. An entry at 100 changed at 90 gets 101: a
    // `follows` of 95 goes, one of 500 stays.
    if (times.follows && *times.follows < modified)
        times.follows.reset();
    ahead.Set(times);
}

bool Entry::IsBlank() const {
    return id.empty() && title.empty() && user_name.empty();
}

bool Entry::IsMarker() const {
    return !id.empty() && title.empty() && user_name.empty() && url.empty() && extra_text.empty() &&
           fields.empty() && memo.empty();
}

EntryPtr MarkerFor(const Entry& entry, Timestamp now) {
    // The entry's times go in first, so that `Stamp` can place the marker after them.
    auto marker =
        std::make_shared<Entry>(Entry{.id = entry.id, .modified = entry.modified, .ahead = entry.ahead});
    marker->Stamp(now);
    return marker;
}

EntryPtr DeepCopy(const Entry& source) {
    return std::make_shared<Entry>(source);
}

EntryList DeepCopy(const EntryList& source) {
    EntryList copy;
    copy.reserve(source.size());
    for (const EntryPtr& entry : source)
        copy.push_back(DeepCopy(*entry));
    return copy;
}

bool EntriesEqual(const Entry& a, const Entry& b) {
    // Fields in another order count as a difference.
    return a.title == b.title && a.user_name == b.user_name && a.url == b.url &&
           a.extra_text == b.extra_text && a.memo == b.memo && a.fields == b.fields;
}

}  // namespace keyfold
