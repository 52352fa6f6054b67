#include "sync/switch/checkpoint.h"

namespace keyfold {

Checkpoint::Checkpoint(AppState& state, PendingSync& pending)
    : state_(state),
      pending_(pending),
      record_(*state.GetRecord()),
      entries_(state.Entries()->entries),
      upload_pending_(pending.IsUploadPending()),
      copy_unread_(pending.IsCopyUnread()),
      downloaded_(pending.TakeRemoteStores()) {
    pending_.ClearPending();
}

Checkpoint::~Checkpoint() {
    AppRecord* record = state_.GetRecord();
    if (committed_ || record == nullptr)
        return;
    record_.CopyTokensFrom(*record);
    *record = std::move(record_);
    state_.Entries()->entries = std::move(entries_);
    pending_.SetPendingUpload(upload_pending_);
    pending_.SetCopyUnread(copy_unread_);
    if (downloaded_)
        std::ignore = pending_.FinishDownload(pending_.BeginDownload(), std::move(*downloaded_));
}

}  // namespace keyfold
