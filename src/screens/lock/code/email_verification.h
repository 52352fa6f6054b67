#pragma once

#include <functional>

#include "scene/component.h"

namespace keyfold {

class AppState;
class Localization;
class MailSender;
struct MailResult;

/// Whether `typed` is the secret, found in constant time. An empty secret matches nothing.
[[nodiscard]] bool MatchesSecret(const QString& typed, std::string_view secret);

/// Mails a one-time code and recognises it, once, until its deadline. It needs no frames, so the code expires
/// whether or not its panel is on show.
class EmailVerification : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using SendCallback = std::function<void(const MailResult&)>;

    static constexpr int kCodeLength = 6;
    static constexpr Duration kLifetime = 60s;

    using Component::Component;

    /// False, and nothing happens, for an empty address or one for which a code is pending; a code for
    /// another address is replaced. `on_sent` is called from the event loop, unless the code has been used,
    /// withdrawn or replaced by then.
    bool SendCode(const QString& address, SendCallback on_sent);
    void Withdraw();

    /// A match of either kind uses up the code.
    bool Verify(const QString& text);
    /// Whether `text` is as long as a code, so that a failed `Verify` is worth a word to the user.
    [[nodiscard]] static bool IsCodeLength(const QString& text) { return text.size() == kCodeLength; }
    bool VerifyStoredSecret(const QString& text);

    /// The share of the countdown that is left, from 1 to 0.
    [[nodiscard]] double GetProgress() const;
    /// Zero when no code is pending.
    [[nodiscard]] Duration GetRemaining() const;
    /// Only ever shortens the countdown, which then starts full again.
    void SetRemaining(Duration remaining);

    /// Lets an impatient user ask again sooner: at once the first time, then after 10, 20 and 30 seconds.
    void AdvanceCooldown();
    void ResetCooldown() { cooldown_ = {}; }

private:
    struct SentCode {
        std::string text;
        QString address;
        Duration deadline;
        Duration total;
        SendCallback on_sent;
    };

    Task<> Deliver();

    Service<AppState> state_{this};
    Service<Localization> localization_{this};
    Service<MailSender> sender_{this};
    /// A delivery only watches it, and so learns that it has become stale.
    std::shared_ptr<SentCode> code_;
    Duration cooldown_{};
};

}  // namespace keyfold
