#include "tests/sync/switch/vault_picture.h"

#include "tests/vault/sample_entries.h"

namespace keyfold {

VaultPicture::VaultPicture(VaultRig& device)
    : record(device.Record()),
      entries(ValuesOf(device.Entries())),
      stored_record(device.OnDisk().settings.Current()),
      stored_entries(ValuesOf(device.OnDisk().entries.entries)),
      upload_pending(device->pending.IsUploadPending()) {
    record.last_saved = stored_record.last_saved = kMinTimestamp;
}

Bytes SealedCopy(SealedBlob& sealer, AppRecord record, const EntryList& entries) {
    VaultStores stores{{.records = {std::move(record)}}, {.entries = entries}};
    return VaultFormat::BuildSaveBlob(std::move(stores), sealer).blob;
}

}  // namespace keyfold
