#include "sync/switch/checkpoint.h"

namespace keyfold {

Checkpoint::Checkpoint(AppState& state, PendingSync& pending)
    : state_(state),
      pending_(pending),
      record_(*state.GetRecord()),
      entries_(state.Entries()->entries),
      markers_(state.Entries()->markers),
      upload_pending_(pending.IsUploadPending()),
      owed_(pending.Owed()),
      standstill_(pending.Standstill()),
      etag_(pending.MergedEtag()),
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
    state_.Entries()->markers = std::move(markers_);
    pending_.SetPendingUpload(upload_pending_);
    pending_.SetOwed(owed_.target, owed_.owed, owed_.merged);
    pending_.SetStandstill(standstill_);
    pending_.SetMergedEtag(std::move(etag_));
    if (downloaded_)
        std::ignore = pending_.FinishDownload(pending_.BeginDownload(), std::move(*downloaded_), {});
}

}  // namespace keyfold
