#include "vault/entry.h"

#include "platform/random.h"
#include "vault/network_time.h"

namespace keyfold {

void Entry::AssignNewId() {
    id = Random::Guid();
}

void Entry::Touch(const NetworkTime& time) {
    modified = time.Now();
}

bool Entry::IsBlank() const {
    return id.empty() && title.empty() && user_name.empty();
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
    return a.title == b.title && a.user_name == b.user_name && a.url == b.url &&
           a.extra_text == b.extra_text && a.memo == b.memo && a.fields == b.fields;
}

}  // namespace keyfold
