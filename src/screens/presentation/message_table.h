#pragma once

#include <map>
#include <vector>

#include <QString>

#include "screens/presentation/message_id.h"

namespace keyfold {

class Localization;

struct MessageOption {
    static constexpr int kDefaultColor = 0x4EB5FE;
    static constexpr int kWarningColor = 0xFE604E;

    /// The button that shows the option.
    MessageChoice button;
    QString label;
    int color = kDefaultColor;

    [[nodiscard]] bool IsWarning() const { return color == kWarningColor; }
};

struct MessageEntry {
    /// Its first line is the headline.
    QString text;
    std::vector<MessageOption> options;
    /// The name of the icon above it.
    QString icon;
};

using MessageTable = std::map<MessageId, MessageEntry>;

/// Every message, in the current language.
[[nodiscard]] MessageTable MakeMessageTable(const Localization& localization);

}  // namespace keyfold
