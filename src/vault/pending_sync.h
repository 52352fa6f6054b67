#pragma once

#include <cstdint>
#include <utility>

#include "vault/vault_stores.h"

namespace keyfold {

/// What waits to go to the sync target, and what has come from it and waits to be merged. Main thread only.
class PendingSync {
public:
    /// Tells a transfer that ends whether it has been overtaken since it began.
    using Ticket = std::uint64_t;

    [[nodiscard]] bool IsUploadPending() const { return upload_pending_; }
    [[nodiscard]] bool HasPendingUpload() const { return upload_pending_; }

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

    /// Whether the target's copy may hold changes that this device has not merged, so that an upload would
    /// replace them unseen. It holds from the start of a download until the copy is merged or known to be
    /// missing.
    [[nodiscard]] bool IsCopyUnread() const { return copy_unread_; }
    void SetCopyUnread(bool unread) { copy_unread_ = unread; }

    /// The stores of the latest download, or null.
    [[nodiscard]] const AppDataStore* PendingRemoteSettings() const {
        return remote_ ? &remote_->settings : nullptr;
    }
    [[nodiscard]] const EntryStore* PendingRemoteEntries() const {
        return remote_ ? &remote_->entries : nullptr;
    }

    /// Hands the downloaded stores over and forgets them. Merged at a later time, they would bring deleted
    /// entries back.
    [[nodiscard]] std::optional<VaultStores> TakeRemoteStores() {
        return std::exchange(remote_, std::nullopt);
    }

    /// Forgets the downloaded stores, and those of any download still under way.
    void ClearPending() {
        remote_.reset();
        ++download_ticket_;
    }

    [[nodiscard]] Ticket BeginDownload() {
        ClearPending();
        return download_ticket_;
    }

    /// Keeps the stores, unless they are no longer wanted.
    [[nodiscard]] bool FinishDownload(Ticket ticket, VaultStores stores) {
        if (ticket != download_ticket_)
            return false;
        remote_ = std::move(stores);
        return true;
    }

private:
    bool upload_pending_ = false;
    bool copy_unread_ = false;
    Ticket upload_ticket_ = 0;
    std::optional<VaultStores> remote_;
    Ticket download_ticket_ = 0;
};

}  // namespace keyfold
