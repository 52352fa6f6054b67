/*
 * Turns the cause of a failed exchange into a short English phrase for the log, adding the HTTP
 * status or the stage to the kinds that carry one.
 */
#include "vault/remote/sync_result.h"

namespace keyfold {
namespace {

// A status of 0 adds nothing: 403 gives "the sign-in was refused with HTTP 403", 0 just "the
// sign-in was refused".
std::string WithStatus(std::string text, std::int64_t http_status) {
    return http_status > 0 ? text + " with HTTP " + std::to_string(http_status) : text;
}

}  // namespace

std::string SyncCause::Describe() const {
    switch (kind) {
    case Kind::NotReached:
        return "the target was not reached";
    case Kind::ServerRefused:
        return WithStatus("the server refused it", http_status);
    case Kind::SignInRefused:
        return WithStatus("the sign-in was refused", http_status);
    case Kind::CopyUnreadable:
        return "the copy does not open (" + std::string(NameOf(stage)) + ")";
    case Kind::NotBuilt:
        return "the upload was not built (" + std::string(NameOf(stage)) + ")";
    case Kind::OtherVault:
        return "the copy belongs to another vault";
    case Kind::OtherAccount:
        return "the copy belongs to another account";
    case Kind::CopyGone:
        return "the copy that this device had merged is gone";
    case Kind::BackupFailed:
        return "what the merge would remove could not be backed up";
    case Kind::TooManyEntries:
        return "the copy and this vault together hold too many entries";
    case Kind::Fault:
        break;
    }
    // Stands after the switch, so that `Fault` and a value outside the enumeration get a text too.
    return "it broke off on this device";
}

}  // namespace keyfold
