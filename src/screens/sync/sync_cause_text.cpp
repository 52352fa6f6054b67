#include "screens/sync/sync_cause_text.h"

#include "screens/presentation/language/localization.h"
#include "screens/texts.h"

namespace keyfold {

QString CauseText(const Localization& localization, const SyncCause& cause) {
    using enum SyncCause::Kind;
    switch (cause.kind) {
    case NotReached:
        return localization.Translate(Texts::kCauseNotReached);
    case ServerRefused:
        return cause.http_status > 0
                   ? localization.Translate(Texts::kCauseServerRefused, {QString::number(cause.http_status)})
                   : localization.Translate(Texts::kCauseServerRefusedWithoutStatus);
    case SignInRefused:
        return localization.Translate(Texts::kCauseSignInRefused);
    case CopyUnreadable:
        return localization.Translate(Texts::kCauseCopyUnreadable);
    case NotBuilt:
        return localization.Translate(Texts::kCauseNotBuilt);
    case OtherVault:
        return localization.Translate(Texts::kCauseOtherVault);
    case OtherAccount:
        return localization.Translate(Texts::kCauseOtherAccount);
    case CopyGone:
        return localization.Translate(Texts::kCauseCopyGone);
    case BackupFailed:
        return localization.Translate(Texts::kCauseBackupFailed);
    case TooManyEntries:
        return localization.Translate(Texts::kCauseTooManyEntries);
    case Fault:
        break;
    }
    return localization.Translate(Texts::kCauseFault);
}

}  // namespace keyfold
