#pragma once

#include <cstdint>
#include <utility>

#include "vault/remote/owed_upload.h"
#include "vault/remote/sync_result.h"
#include "vault/vault_stores.h"

namespace keyfold {

/// What waits to go to the sync target, what this device owes it, and what has come from it and waits to
/// be merged. Main thread only.
///
/// An upload is owed until a read of the copy shows that it holds everything of this device's: a successful
/// upload does not settle it, since another device's upload may have replaced it unseen.
class PendingSync {
public:
    /// Tells a transfer that ends whether it has been overtaken since it began.
    using Ticket = std::uint64_t;

    /// Whether an upload is to be tried.
    [[nodiscard]] bool IsUploadPending() const { return upload_pending_; }

    void SetPendingUpload(bool pending) {
        upload_pending_ = pending;
        ++upload_ticket_;
    }

    [[nodiscard]] Ticket BeginUpload() const { return upload_ticket_; }

    /// The upload is no longer pending, unless a save has come since it began.
    void FinishUpload(Ticket ticket) {
        if (ticket == upload_ticket_)
            upload_pending_ = false;
    }

    /// What is owed, as the owed-upload file is to hold it.
    [[nodiscard]] const OwedUpload& Owed() const { return owed_; }
    /// Takes over what the file said, for `target`: owed to another target, it is owed to none.
    void RestoreOwed(OwedUpload owed, const std::string& target) {
        owed_ = owed.target == target ? std::move(owed) : OwedUpload{.target = target};
        upload_pending_ = owed_.owed;
        etag_.clear();
        uploaded_stamp_.reset();
    }
    /// A change here that the copy lacks.
    void Owe(const std::string& target) {
        if (owed_.target != target)
            owed_ = {.target = target};
        owed_.owed = true;
    }
    /// After a read of the copy on `target`; `merged` unless there was none.
    void SetOwed(const std::string& target, bool owed, bool merged) {
        owed_ = {.target = target, .owed = owed, .merged = merged};
    }

    /// What keeps every upload back until the user acts, as the latest read found it: a cause for which
    /// `HoldsForGood` holds, or nothing.
    [[nodiscard]] const std::optional<SyncCause>& Standstill() const { return standstill_; }
    void SetStandstill(std::optional<SyncCause> cause) { standstill_ = cause; }

    /// The strong validator of the bytes that this device last merged from the active target, while it can
    /// still stand for the copy there: any upload makes it void.
    [[nodiscard]] const std::string& MergedEtag() const { return etag_; }
    void SetMergedEtag(std::string etag) { etag_ = std::move(etag); }

    /// When the blob that this device last uploaded to the active target was built, as its record says.
    [[nodiscard]] std::optional<Timestamp> UploadedStamp() const { return uploaded_stamp_; }
    void SetUploadedStamp(std::optional<Timestamp> stamp) { uploaded_stamp_ = stamp; }

    /// The stores of the latest download, or null.
    [[nodiscard]] const AppDataStore* PendingRemoteSettings() const {
        return remote_ ? &remote_->settings : nullptr;
    }
    [[nodiscard]] const EntryStore* PendingRemoteEntries() const {
        return remote_ ? &remote_->entries : nullptr;
    }
    /// The strong validator that came with them, or empty.
    [[nodiscard]] const std::string& PendingRemoteEtag() const { return remote_etag_; }

    /// Hands the downloaded stores over and forgets them. Merged at a later time, they would bring deleted
    /// entries back.
    [[nodiscard]] std::optional<VaultStores> TakeRemoteStores() {
        return std::exchange(remote_, std::nullopt);
    }

    /// Forgets the downloaded stores, and those of any download still under way.
    void ClearPending() {
        remote_.reset();
        remote_etag_.clear();
        ++download_ticket_;
    }

    [[nodiscard]] Ticket BeginDownload() {
        ClearPending();
        return download_ticket_;
    }

    /// Keeps the stores, unless they are no longer wanted.
    [[nodiscard]] bool FinishDownload(Ticket ticket, VaultStores stores, std::string etag) {
        if (ticket != download_ticket_)
            return false;
        remote_ = std::move(stores);
        remote_etag_ = std::move(etag);
        return true;
    }

    /// Owes nothing to any target, and forgets what it knew of one.
    void Forget() {
        ClearPending();
        SetPendingUpload(false);
        owed_ = {};
        standstill_.reset();
        etag_.clear();
        uploaded_stamp_.reset();
    }

private:
    bool upload_pending_ = false;
    Ticket upload_ticket_ = 0;
    OwedUpload owed_;
    std::optional<SyncCause> standstill_;
    std::string etag_;
    std::optional<Timestamp> uploaded_stamp_;
    std::optional<VaultStores> remote_;
    std::string remote_etag_;
    Ticket download_ticket_ = 0;
};

}  // namespace keyfold
