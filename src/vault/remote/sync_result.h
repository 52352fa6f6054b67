#pragma once

#include <cstdint>
#include <string>

#include "platform/http_client.h"
#include "platform/task.h"
#include "vault/remote/async_result.h"
#include "vault/vault_status.h"

namespace keyfold {

/// Why an exchange with the sync target did not go through.
struct SyncCause {
    enum class Kind {
        /// No answer came.
        NotReached,
        /// The server answered, with a failure.
        ServerRefused,
        /// The target turned the credentials down.
        SignInRefused,
        /// A copy came that does not open. Nothing is uploaded over it.
        CopyUnreadable,
        /// This device could not build what it was to upload.
        NotBuilt,
        /// The copy belongs to another vault. Nothing is uploaded until an unlock settles which one goes on.
        OtherVault,
        /// The copy is another account's, though it lies under this one's name. Nothing is uploaded over it
        /// until another sync target is chosen.
        OtherAccount,
        /// The copy that this device had merged is gone. Nothing is uploaded until the target is chosen
        /// again.
        CopyGone,
        /// What a merge would have removed could not be backed up, so the copy was not merged.
        BackupFailed,
        /// The copy and this vault together hold more entries than a vault can.
        TooManyEntries,
        /// Something here broke off the work, or took the vault away meanwhile.
        Fault,
    };

    /// The cause of a failed request: what the server said, or that it said nothing.
    template <class T>
    [[nodiscard]] static SyncCause Of(const AsyncResult<T>& failed);
    /// The same, where a refusal of the request is one of the credentials.
    template <class T>
    [[nodiscard]] static SyncCause OfSignIn(const AsyncResult<T>& failed);

    /// For the log. It quotes nothing that the server said, for that may hold an address with credentials.
    [[nodiscard]] std::string Describe() const;

    bool operator==(const SyncCause&) const = default;

    Kind kind = Kind::Fault;
    /// With `ServerRefused` and `SignInRefused`: the HTTP status that the server gave, or 0 when it gave
    /// none, as after a redirect or a refusal of Keyfold's own.
    std::int64_t http_status = 0;
    /// With `CopyUnreadable` and `NotBuilt`: the stage of reading or building the blob that failed.
    VaultStatus stage = VaultStatus::Ok;
};

/// Whether retrying cannot help until the user acts.
[[nodiscard]] constexpr bool HoldsForGood(SyncCause::Kind kind) {
    return kind == SyncCause::Kind::OtherVault || kind == SyncCause::Kind::OtherAccount ||
           kind == SyncCause::Kind::CopyGone;
}

/// How an exchange with the sync target ended: well, without a copy to read, or failed at a stage and for a
/// cause. A failure cannot be made without its cause.
class SyncResult {
public:
    /// Went through.
    SyncResult() = default;
    /// Failed. `status` is the stage, as screens and stored states know it.
    SyncResult(VaultStatus status, SyncCause cause) : status_(status), cause_(cause) {}

    /// There is no copy on the target, which is no failure.
    [[nodiscard]] static SyncResult NoCopy() {
        SyncResult result;
        result.status_ = VaultStatus::RemoteNotFound;
        return result;
    }

    [[nodiscard]] VaultStatus Status() const { return status_; }
    [[nodiscard]] bool Failed() const {
        return status_ != VaultStatus::Ok && status_ != VaultStatus::RemoteNotFound;
    }
    /// Only of a failure.
    [[nodiscard]] const SyncCause& Cause() const { return cause_; }

    friend bool operator==(const SyncResult& result, VaultStatus status) { return result.status_ == status; }

private:
    VaultStatus status_ = VaultStatus::Ok;
    SyncCause cause_;
};

/// The status of `operation`, for a caller to whom the cause is no matter.
[[nodiscard]] inline Task<VaultStatus> StatusOf(Task<SyncResult> operation) {
    co_return (co_await operation).Status();
}

template <class T>
SyncCause SyncCause::Of(const AsyncResult<T>& failed) {
    const std::int64_t code = failed.ResponseCode();
    if (code == HttpStatus::kUnauthorized || code == HttpStatus::kForbidden)
        return {.kind = Kind::SignInRefused, .http_status = code};
    if (code > 0 || std::holds_alternative<ApiException>(failed.Error()))
        return {.kind = Kind::ServerRefused, .http_status = code};
    return {.kind = Kind::NotReached};
}

template <class T>
SyncCause SyncCause::OfSignIn(const AsyncResult<T>& failed) {
    // A sign-in that Keyfold itself refuses lacks credentials, as a remote folder without a user does.
    if (std::holds_alternative<ApiException>(failed.Error()))
        return {.kind = Kind::SignInRefused};
    return Of(failed);
}

}  // namespace keyfold
