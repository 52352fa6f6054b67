#include "vault/entry_store.h"

#include <algorithm>
#include <array>
#include <span>

#include <QCollator>

namespace keyfold {
namespace {

QString Decode(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text));
}

QCollator UserCollator() {
    // The C locale would put every capital before every small letter.
    const QLocale locale = QLocale().collation();
    return QCollator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
}

QString SortText(const Entry& entry) {
    return Decode(entry.title + entry.user_name);
}

/// Appends the form in which texts are searched: composed and in lower case.
void AppendFolded(std::string& folded, std::string_view text) {
    const std::size_t start = folded.size();
    folded += text;

    // Most texts are ASCII, and this loop is many times as fast as the general way.
    unsigned char all_bits = 0;
    for (char& character : std::span(folded).subspan(start)) {
        all_bits |= character;
        character =
            character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    }
    if (all_bits < 0x80)
        return;

    folded.resize(start);
    folded += Decode(text).normalized(QString::NormalizationForm_C).toCaseFolded().toStdString();
}

}  // namespace

void EntryStore::RefreshNoise() {
    leading_filler = DrawFiller();
    trailing_filler = DrawFiller();
}

std::size_t EntryStore::Delete(const EntryPtr& entry, Timestamp now) {
    const auto found = std::ranges::find(entries, entry);
    if (found == entries.end())
        return 0;
    if (!entry->id.empty())
        markers.push_back(MarkerFor(*entry, now));
    entries.erase(found);
    return TrimMarkers();
}

std::size_t EntryStore::TrimMarkers() {
    if (markers.size() <= kMostMarkers)
        return 0;
    const std::size_t extra = markers.size() - kMostMarkers;
    std::ranges::nth_element(markers, markers.begin() + static_cast<std::ptrdiff_t>(extra), {},
                             [](const EntryPtr& marker) { return marker->modified; });
    markers.erase(markers.begin(), markers.begin() + static_cast<std::ptrdiff_t>(extra));
    return extra;
}

EntryList EntryStore::Search(std::string_view query) const {
    constexpr std::array kSearchedTexts = {&Entry::title, &Entry::user_name, &Entry::url, &Entry::extra_text};
    constexpr char kSeparator = '\n';
    constexpr std::size_t kLookAhead = 4;

    std::string wanted;
    AppendFolded(wanted, Decode(query).trimmed().toStdString());
    if (wanted.empty())
        return entries;

    EntryList found;
    std::string searched;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // In a store that outgrows the caches, most of the time would go to waiting for memory.
        if (i + 2 * kLookAhead < entries.size()) {
            for (const auto text : kSearchedTexts) {
                __builtin_prefetch(&(*entries[i + 2 * kLookAhead].*text));
                __builtin_prefetch((*entries[i + kLookAhead].*text).data());
            }
        }
        searched.clear();
        for (const auto text : kSearchedTexts) {
            AppendFolded(searched, *entries[i].*text);
            searched += kSeparator;
        }
        if (searched.find(wanted) != std::string::npos)
            found.push_back(entries[i]);
    }
    return found;
}

void EntryStore::SortByTitle() {
    using Keyed = std::pair<QCollatorSortKey, EntryPtr>;
    const QCollator collator = UserCollator();
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (const EntryPtr& entry : entries)
        keyed.emplace_back(collator.sortKey(SortText(*entry)), entry);

    std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    std::ranges::transform(keyed, entries.begin(), &Keyed::second);
}

int EntryStore::CompareEntries(const Entry& a, const Entry& b) {
    return UserCollator().compare(SortText(a), SortText(b));
}

std::string EntryStore::ToLowerText(std::string_view text) {
    return QLocale().toLower(Decode(text)).toStdString();
}

}  // namespace keyfold
