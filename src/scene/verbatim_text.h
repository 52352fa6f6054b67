#pragma once

#include <string>

#include <QString>

namespace keyfold {

/// Keeps a text as it was given while the user edits it in a text document, which turns every kind of line
/// break, CR LF too, into one paragraph separator.
class VerbatimText {
public:
    VerbatimText() = default;
    /// `shown` is the raw text of a document that was given `text`.
    VerbatimText(const QString& text, const QString& shown);

    /// Makes the change that led to the document's new raw text, and returns the whole text.
    [[nodiscard]] QString Follow(const QString& shown);

private:
    struct Version {
        QString shown;
        /// For each place in `shown`, the UTF-16 unit that it stands for, or a mark for CR LF.
        std::u32string units;
    };

    Version given_;
    Version current_;
};

}  // namespace keyfold
