/*
 * Lays entries end to end in one growing buffer and rebuilds them from it. `Add` measures an
 * entry, makes room once and then writes texts and numbers without further checks. Nothing but
 * lengths and counts separates the parts, so `Unpack` must read in exactly the order that `Add`
 * writes.
 */
#include "vault/entry_pack.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace keyfold {
namespace {

/// Stands for an optional time that is not there; no stored time is this early.
constexpr Timestamp kNoTime = kMinTimestamp;

/// The texts of an entry besides its fields, in the order that a pack holds them.
template <class AnEntry>
auto TextsOf(AnEntry& entry) {
    // Both directions take their order from here: `Add` reads through these pointers and `Unpack`
    // writes through them.
    return std::array{&entry.id, &entry.title, &entry.user_name, &entry.url, &entry.extra_text, &entry.memo};
}

}  // namespace

void EntryPack::Add(const Entry& entry) {
    const auto texts = TextsOf(entry);
    // One number precedes each text, and four more hold the field count and three times. With one
    // field that is 6 + 2 + 4 = 12 numbers, or 96 bytes, before the texts.
    std::size_t size = (texts.size() + 2 * entry.fields.size() + 4) * sizeof(std::uint64_t);
    for (const std::string* text : texts)
        size += text->size();
    for (const EntryField& field : entry.fields)
        size += field.label.size() + field.value.size();
    if (used_ + size > capacity_)
        Reserve(std::max(2 * capacity_, used_ + size));

    for (const std::string* text : texts)
        Put(*text);
    PutNumber(entry.fields.size());
    for (const EntryField& field : entry.fields) {
        Put(field.label);
        Put(field.value);
    }
    PutTime(entry.modified);
    PutTime(entry.ahead->taken_from.value_or(kNoTime));
    PutTime(entry.ahead->follows.value_or(kNoTime));
    ++count_;
}

void EntryPack::Reserve(std::size_t bytes) {
    if (bytes <= capacity_)
        return;
    auto grown = std::make_unique_for_overwrite<char[]>(bytes);
    // Before the first entry there may be no buffer to copy from.
    if (used_ > 0)
        std::memcpy(grown.get(), bytes_.get(), used_);
    bytes_ = std::move(grown);
    capacity_ = bytes;
}

void EntryPack::PutNumber(std::uint64_t number) {
    // Texts of any length come before, so the position may be unaligned and the number is copied
    // bytewise.
    std::memcpy(bytes_.get() + used_, &number, sizeof number);
    used_ += sizeof number;
}

void EntryPack::PutTime(Timestamp time) {
    PutNumber(static_cast<std::uint64_t>(time.time_since_epoch().count()));
}

void EntryPack::Put(std::string_view text) {
    PutNumber(text.size());
    std::memcpy(bytes_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

// Leaves the pack as it is. The lambdas share `at`, so each call moves on to the next value.
EntryList EntryPack::Unpack() const {
    std::size_t at = 0;
    const auto number = [&] {
        std::uint64_t value = 0;
        std::memcpy(&value, bytes_.get() + at, sizeof value);
        at += sizeof value;
        return value;
    };
    const auto text = [&] {
        const std::size_t size = number();
        std::string value(bytes_.get() + at, size);
        at += size;
        return value;
    };
    const auto time = [&] { return Timestamp(Ticks(static_cast<Ticks::rep>(number()))); };
    EntryList entries;
    entries.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) {
        auto entry = std::make_shared<Entry>();
        for (std::string* member : TextsOf(*entry))
            *member = text();
        entry->fields.resize(number());
        for (EntryField& field : entry->fields) {
            field.label = text();
            field.value = text();
        }
        entry->modified = time();
        AheadTimes ahead;
        if (const Timestamp taken_from = time(); taken_from != kNoTime)
            ahead.taken_from = taken_from;
        if (const Timestamp follows = time(); follows != kNoTime)
            ahead.follows = follows;
        // With neither time present, this allocates nothing.
        entry->ahead.Set(ahead);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace keyfold
