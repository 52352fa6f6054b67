#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vault/timestamp.h"

namespace keyfold {

class NetworkTime;

/// One custom pair of an entry; the place for a password.
struct EntryField {
    std::string label;
    std::string value;

    bool operator==(const EntryField&) const = default;
};

/// The times that a version brings from a clock far ahead.
struct AheadTimes {
    /// Set where this version came from a clock far ahead: the time that it came with. `modified` is then
    /// when this device took it in, so that what is changed here afterwards also looks later here.
    std::optional<Timestamp> taken_from;
    /// The time from a clock far ahead of the version that this one was made over. It beats that version
    /// wherever it is, also on the device whose clock it came from and which still sees that time as now.
    std::optional<Timestamp> follows;

    [[nodiscard]] bool IsEmpty() const { return !taken_from && !follows; }
    bool operator==(const AheadTimes&) const = default;
};

/// `AheadTimes` held apart, since few entries have any: an entry without them is no larger than one from
/// before they existed, which counts in a vault of many entries. It copies and compares as the times do.
class AheadSlot {
public:
    AheadSlot() = default;
    explicit AheadSlot(const AheadTimes& times) { Set(times); }
    AheadSlot(const AheadSlot& other) { Set(*other); }
    AheadSlot(AheadSlot&&) noexcept = default;
    AheadSlot& operator=(const AheadSlot& other) {
        Set(*other);
        return *this;
    }
    AheadSlot& operator=(AheadSlot&&) noexcept = default;
    ~AheadSlot() = default;

    [[nodiscard]] const AheadTimes& operator*() const { return times_ ? *times_ : kNone; }
    [[nodiscard]] const AheadTimes* operator->() const { return &**this; }
    void Set(const AheadTimes& times) {
        times_ = times.IsEmpty() ? nullptr : std::make_unique<AheadTimes>(times);
    }

    bool operator==(const AheadSlot& other) const { return **this == *other; }

private:
    static inline const AheadTimes kNone;

    std::unique_ptr<AheadTimes> times_;
};

/// One record of the user's secrets. Its texts are UTF-8.
struct Entry {
    /// A GUID; empty until the entry is first saved.
    std::string id;
    std::string title;
    std::string user_name;
    std::string url;
    std::string extra_text;
    std::vector<EntryField> fields;
    std::string memo;
    Timestamp modified = kMinTimestamp;
    AheadSlot ahead;

    void AssignNewId();
    void Touch(const NetworkTime& time);
    /// Stamps a change made at `now`: later than the entry's time, even where the clock has gone back.
    void Stamp(Timestamp now);

    /// Whether identifier, title and user name are all empty.
    [[nodiscard]] bool IsBlank() const;

    /// Whether this is what a deletion leaves: an identifier and a time, every other member empty.
    [[nodiscard]] bool IsMarker() const;

    bool operator==(const Entry&) const = default;
};

/// Entries are shared, because an editor can outlive an entry's place in the store. Never null in a list.
using EntryPtr = std::shared_ptr<Entry>;
using EntryList = std::vector<EntryPtr>;

/// Copies that share nothing with their source.
[[nodiscard]] EntryPtr DeepCopy(const Entry& source);
[[nodiscard]] EntryList DeepCopy(const EntryList& source);

/// What deleting `entry` at `now` leaves in its place.
[[nodiscard]] EntryPtr MarkerFor(const Entry& entry, Timestamp now);

/// Whether the two have the same texts and fields; identifier and time do not count.
[[nodiscard]] bool EntriesEqual(const Entry& a, const Entry& b);

}  // namespace keyfold
